// The page around one program of the package: shows its screen on the canvas, queues the learner's keys,
// clicks and touches for it, and carries out what its host asks (other programs' pages, files, downloads).
// The program itself (NAME.js, loaded after this) calls in through the global OrrisPage.
"use strict";

const OrrisPage = (() => {
  const kWidth = 640, kHeight = 480;
  const program = document.body.dataset.program;
  const canvas = document.getElementById("screen");
  const context = canvas.getContext("2d", { alpha: false });
  const image = context.createImageData(kWidth, kHeight);
  const shown = new Uint32Array(image.data.buffer);
  const frame = new Uint8Array(kWidth * kHeight);
  // The sixteen colours, then the inks of the teacher's pen.
  const colours = new Uint32Array(32);
  const ime = document.getElementById("ime");
  const keysStrip = document.getElementById("keys");
  const coarse = window.matchMedia("(pointer: coarse)").matches;
  const inFrame = window.parent !== window;

  // What the tests and the benchmark read.
  const state = {
    frames: 0, firstFrameAt: null, keys: "", ended: null, documents: [], read: [], sound: "none", beeps: 0,
    language: "ja",
  };
  const { tr, withValues } = OrrisLanguage;

  // ------------------------------------------------------------------ the screen

  let painting = false;
  function setPalette(rgb) {
    for (let i = 0; i < rgb.length / 3; ++i)
      colours[i] = 0xff000000 | (rgb[3 * i + 2] << 16) | (rgb[3 * i + 1] << 8) | rgb[3 * i];
  }
  function present(pixels) {
    frame.set(pixels);
    if (!painting) {
      painting = true;
      requestAnimationFrame(paint);
    }
  }
  function paint() {
    painting = false;
    for (let i = 0; i < frame.length; ++i) shown[i] = colours[frame[i] & 31];
    context.putImageData(image, 0, 0);
    state.frames += 1;
    if (state.firstFrameAt === null) state.firstFrameAt = performance.now();
  }

  // Whole multiples of the screen in device pixels, so that every pixel stays sharp; smaller than the screen
  // only where the screen does not fit at all.
  function fit() {
    const ratio = window.devicePixelRatio || 1;
    const below = keysStrip.offsetHeight + document.getElementById("tools").offsetHeight;
    const width = window.innerWidth, height = Math.max(window.innerHeight - below, 1);
    const whole = Math.floor(Math.min((width * ratio) / kWidth, (height * ratio) / kHeight));
    const scale = whole >= 1 ? whole / ratio : Math.min(width / kWidth, height / kHeight);
    canvas.style.width = kWidth * scale + "px";
    canvas.style.height = kHeight * scale + "px";
  }

  // ------------------------------------------------------------------ input for the program

  // Kinds as the backend reads them (runtime/web/src/web_backend.cpp).
  const Input = {
    Key: 1, FunctionKey: 2, Move: 3, Button: 4, Slower: 5, Faster: 6, Pause: 7, HardCopy: 8, Pen: 9, PenInk: 10,
    PenClear: 11,
  };
  const queue = [];
  let wake = null;
  function send(kind, a = 0, b = 0, text = "") {
    queue.push({ kind, a, b, text });
    if (wake) wake();
  }
  function nextInput() {
    return queue.shift() || null;
  }
  // Resolves when input comes or `ms` have passed (only input when `ms` is negative). While a program started from this one covers the page,
  // only input ends the wait: this program goes on behind it without using the processor.
  // A wait of no time still lets the browser draw and take input, without the few milliseconds a chain of
  // timers of no delay is held back.
  const yielder = new MessageChannel();
  yielder.port1.onmessage = () => wake && wake();
  function waitForInput(ms) {
    if (queue.length) return Promise.resolve();
    return new Promise((resolve) => {
      let timer = null;
      wake = () => {
        wake = null;
        clearTimeout(timer);
        resolve();
      };
      if (children.length > 0 || ms < 0) return;  // a negative wait: until input comes
      if (ms > 0) timer = setTimeout(wake, ms);
      else yielder.port2.postMessage(0);
    });
  }

  const controlKeys = {
    Enter: "\r", Escape: "\x1b", Tab: "\t", Home: "\x0b", Delete: "\x7f", Backspace: "\x7f",
    ArrowRight: "\x1c", ArrowLeft: "\x1d", ArrowUp: "\x1e", ArrowDown: "\x1f",
  };
  const teacherKeys = {
    F6: "pen", F7: "slower", F8: "faster", F9: "pause", Pause: "pause", F11: "fullscreen", F12: "hardcopy",
  };
  const teacherInputs = {
    slower: Input.Slower, faster: Input.Faster, pause: Input.Pause, hardcopy: Input.HardCopy, pen: Input.Pen,
    penink: Input.PenInk, penclear: Input.PenClear,
  };

  function teacher(tool) {
    if (tool === "fullscreen") toggleFullscreen();
    else send(teacherInputs[tool]);
  }

  function onKeyDown(e) {
    // A key pressed: there is a keyboard, and the strip of keys can go.
    if (!keysForced) showKeys(false);
    unlockSound();
    // The input method is composing: its composition events carry the key.
    if (e.isComposing || e.key === "Process" || e.keyCode === 229) return;
    if (e.ctrlKey || e.metaKey) return;  // the browser's own shortcuts
    let handled = true;
    const fn = /^F([0-9]+)$/.exec(e.key);
    if (e.altKey && e.key === "Enter") {
      if (!e.repeat) toggleFullscreen();
    } else if (teacherKeys[e.key]) {
      if (!e.repeat) teacher(e.key === "F6" && e.shiftKey ? "penink" : teacherKeys[e.key]);
    } else if (fn) {
      send(Input.FunctionKey, Number(fn[1]));
    } else if (controlKeys[e.key]) {
      send(Input.Key, 0, 0, controlKeys[e.key]);
    } else if ([...e.key].length === 1 && !e.altKey) {
      send(Input.Key, 0, 0, e.key);
    } else {
      handled = false;
    }
    if (handled) e.preventDefault();
  }

  // Half-width forms of ぁ (U+3041) … ゔ (U+3094); katakana use the same table.
  const halfKana = ("ｧ ｱ ｨ ｲ ｩ ｳ ｪ ｴ ｫ ｵ ｶ ｶﾞ ｷ ｷﾞ ｸ ｸﾞ ｹ ｹﾞ ｺ ｺﾞ ｻ ｻﾞ ｼ ｼﾞ ｽ ｽﾞ ｾ ｾﾞ ｿ ｿﾞ ﾀ ﾀﾞ ﾁ ﾁﾞ ｯ ﾂ ﾂﾞ ﾃ ﾃﾞ ﾄ ﾄﾞ " +
    "ﾅ ﾆ ﾇ ﾈ ﾉ ﾊ ﾊﾞ ﾊﾟ ﾋ ﾋﾞ ﾋﾟ ﾌ ﾌﾞ ﾌﾟ ﾍ ﾍﾞ ﾍﾟ ﾎ ﾎﾞ ﾎﾟ ﾏ ﾐ ﾑ ﾒ ﾓ ｬ ﾔ ｭ ﾕ ｮ ﾖ ﾗ ﾘ ﾙ ﾚ ﾛ ﾜ ﾜ ｲ ｴ ｦ ﾝ ｳﾞ").split(" ");
  const halfPunctuation = { "　": " ", "。": "｡", "「": "｢", "」": "｣", "、": "､", "・": "･", "ー": "ｰ", "゛": "ﾞ", "゜": "ﾟ" };
  // What an input method composes, as the keys pressed: full-width letters and digits as ASCII, kana as
  // half-width kana (the kana keyboard's "ぬ" is the "ﾇ" of kana mode).
  function fold(text) {
    let out = "";
    for (const ch of text) {
      const cp = ch.codePointAt(0);
      if (cp >= 0xff01 && cp <= 0xff5e) out += String.fromCodePoint(cp - 0xfee0);
      else if (cp >= 0x3041 && cp < 0x3041 + halfKana.length) out += halfKana[cp - 0x3041];
      else if (cp >= 0x30a1 && cp < 0x30a1 + halfKana.length) out += halfKana[cp - 0x30a1];
      else out += halfPunctuation[ch] || ch;
    }
    return out;
  }
  function typeText(text) {
    for (const ch of text) send(Input.Key, 0, 0, ch);
  }
  // A composition is taken as the keys pressed the moment it starts showing them, then dropped, so that a
  // lesson waiting for "1" is not kept waiting for a conversion that never comes.
  let composed = "";
  function onComposition(e) {
    const text = e.data || "";
    if (e.type === "compositionstart") composed = "";
    if (e.type === "compositionupdate" && text) {
      const added = text.startsWith(composed) ? text.slice(composed.length) : text;
      composed = text;
      typeText(fold(added));
      setTimeout(() => {
        ime.blur();
        ime.value = "";
        ime.focus();
      });
    }
    if (e.type === "compositionend") {
      composed = "";
      ime.value = "";
    }
  }
  // Keyboards that name no key on key-down (some on-screen ones) still type into the field.
  function onInput(e) {
    if (!e.isComposing && e.inputType === "insertText" && e.data) typeText(e.data);
    if (!e.isComposing) ime.value = "";
  }

  function toScreen(e) {
    const box = canvas.getBoundingClientRect();
    const x = Math.floor(((e.clientX - box.left) * kWidth) / box.width);
    const y = Math.floor(((e.clientY - box.top) * kHeight) / box.height);
    return [Math.min(Math.max(x, 0), kWidth - 1), Math.min(Math.max(y, 0), kHeight - 1)];
  }
  // A touch is a left click; held half a second it is a right click. With the teacher's pen on, a touch draws
  // at once, and held half a second without moving it erases the stroke under it.
  const kLongPressMs = 500;
  const kStillPixels = 6;
  let touchTimer = null, touchRight = false, touchFrom = null;
  let penOn = false;
  // A stylus's eraser end is its right button.
  const buttonOf = (e) => (e.button === 2 || e.button === 5 ? 1 : e.button === 0 ? 0 : -1);
  function onPointerDown(e) {
    unlockSound();
    focusInput();
    const [x, y] = toScreen(e);
    send(Input.Move, x, y);
    if (e.pointerType === "touch" && penOn) {
      touchRight = false;
      touchFrom = [x, y];
      send(Input.Button, 0, 1);
      clearTimeout(touchTimer);
      touchTimer = setTimeout(() => {
        touchRight = true;
        send(Input.Button, 0, 0);
        send(Input.Button, 1, 1);
      }, kLongPressMs);
    } else if (e.pointerType === "touch") {
      touchRight = false;
      clearTimeout(touchTimer);
      touchTimer = setTimeout(() => {
        touchRight = true;
        send(Input.Button, 1, 1);
      }, kLongPressMs);
    } else if (buttonOf(e) >= 0) {
      send(Input.Button, buttonOf(e), 1);
    }
    e.preventDefault();
  }
  function onPointerUp(e) {
    const [x, y] = toScreen(e);
    send(Input.Move, x, y);
    if (e.pointerType === "touch") {
      clearTimeout(touchTimer);
      if (touchRight) {
        send(Input.Button, 1, 0);
      } else {
        if (!penOn) send(Input.Button, 0, 1);
        send(Input.Button, 0, 0);
      }
    } else if (buttonOf(e) >= 0) {
      send(Input.Button, buttonOf(e), 0);
    }
    e.preventDefault();
  }
  function onPointerMove(e) {
    if (e.pointerType === "touch" && !penOn) return;
    const [x, y] = toScreen(e);
    if (e.pointerType === "touch" && touchFrom && Math.hypot(x - touchFrom[0], y - touchFrom[1]) > kStillPixels) {
      clearTimeout(touchTimer);  // a stroke, not a long press
      touchFrom = null;
    }
    send(Input.Move, x, y);
  }

  // The keyboard's focus: the input method's field where there is a keyboard; on touch devices the canvas,
  // so that no on-screen keyboard opens over the lesson.
  function focusInput() {
    if (coarse) canvas.focus({ preventScroll: true });
    else ime.focus({ preventScroll: true });
  }

  // ------------------------------------------------------------------ the strip of keys

  const keyFaces = {
    Up: ["↑", "\x1e"], Down: ["↓", "\x1f"], Left: ["←", "\x1d"], Right: ["→", "\x1c"], Enter: ["Enter", "\r"],
    Space: ["スペース", " "], Tab: ["TAB", "\t"], Del: ["DEL", "\x7f"], Esc: ["ESC", "\x1b"],
  };
  let keysForced = false;
  function offerKeys(list) {
    state.keys = list;
    keysStrip.replaceChildren();
    for (const name of list.split(" ").filter(Boolean)) {
      const button = document.createElement("button");
      button.type = "button";
      button.dataset.key = name;
      const fn = /^F([0-9]+)$/.exec(name);
      const face = keyFaces[name] || [name, name];
      button.textContent = tr(face[0]);
      button.addEventListener("pointerdown", (e) => {
        e.preventDefault();
        unlockSound();
        if (fn) send(Input.FunctionKey, Number(fn[1]));
        else send(Input.Key, 0, 0, face[1]);
      });
      keysStrip.append(button);
    }
    fit();
  }
  function showKeys(on, forced = false) {
    keysForced = forced || (on && keysForced);
    document.body.classList.toggle("touch-keys", on);
    document.querySelector('[data-tool="keys"]').setAttribute("aria-pressed", on ? "true" : "false");
    fit();
  }

  // ------------------------------------------------------------------ notes, pause, sound, caption

  let noteTimer = null;
  // The program's notes come in Japanese, as it prints its texts.
  function note(text) {
    const box = document.getElementById("note");
    box.textContent = tr(text);
    box.hidden = false;
    clearTimeout(noteTimer);
    noteTimer = setTimeout(() => (box.hidden = true), 1500);
  }
  function showPace(pace) {
    note(withValues(tr("速さ %1%"), [Math.round(100 / pace)]));
  }
  function setPaused(paused) {
    document.getElementById("paused").hidden = !paused;
    const button = document.querySelector('[data-tool="pause"]');
    button.textContent = tr(paused ? "再開" : "一時停止");
    button.setAttribute("aria-pressed", paused ? "true" : "false");
  }
  const inks = ["#ee3300", "#1f7ae0", "#1e9a34"];
  function setPen(on, ink) {
    penOn = on;
    document.body.classList.toggle("pen-on", on);
    const mark = document.getElementById("pen");
    mark.hidden = !on;
    mark.style.background = inks[ink] || inks[0];
    document.querySelector('[data-tool="pen"]').setAttribute("aria-pressed", on ? "true" : "false");
  }
  // The tab's title is the caption of the program in front: this page's own, or that of the page over it.
  let caption = "Orris";
  function setCaption(text) {
    caption = text.trim() || "Orris";
    showTitle();
  }
  function showTitle() {
    const top = children[children.length - 1];
    document.title = (top && top.dataset.caption) || caption;
    if (inFrame) window.parent.postMessage({ orris: "caption", text: document.title, program }, "*");
  }

  // Browsers let a page sound only after the learner has done something on it. Between beeps the sound is
  // suspended: a running context keeps the processor busy even in silence.
  let audio = null, allowed = false, sounding = 0, lastBeep = -Infinity;
  function unlockSound() {
    const Context = window.AudioContext || window.webkitAudioContext;
    if (!audio && Context) {
      audio = new Context();
      audio.onstatechange = () => {
        state.sound = audio.state;
        if (audio.state !== "running") return;
        allowed = true;
        quiet();
      };
    }
    if (audio && !allowed) audio.resume().catch(() => {});
  }
  function quiet() {
    if (sounding === 0 && audio.state === "running") audio.suspend().catch(() => {});
  }
  function beep() {
    if (!audio || !allowed) return;
    const at = performance.now();
    if (at < lastBeep + 80) return;  // a beep still sounding swallows the next one
    lastBeep = at;
    sounding += 1;
    audio.resume().then(() => {
      const now = audio.currentTime;
      const tone = audio.createOscillator(), volume = audio.createGain();
      tone.frequency.value = 880;
      volume.gain.setValueAtTime(0, now);
      volume.gain.linearRampToValueAtTime(0.25, now + 0.005);
      volume.gain.setValueAtTime(0.25, now + 0.095);
      volume.gain.linearRampToValueAtTime(0, now + 0.1);
      tone.connect(volume).connect(audio.destination);
      tone.onended = () => {
        state.beeps += 1;
        sounding -= 1;
        quiet();
      };
      tone.start(now);
      tone.stop(now + 0.1);
    }, () => (sounding -= 1));
  }

  // ------------------------------------------------------------------ fullscreen

  // The outermost page of the package goes fullscreen, so that it stays so while programs come and go in it.
  function toggleFullscreen() {
    if (inFrame) {
      window.parent.postMessage({ orris: "fullscreen" }, "*");
      return;
    }
    const root = document.documentElement;
    const current = document.fullscreenElement || document.webkitFullscreenElement;
    if (current) (document.exitFullscreen || document.webkitExitFullscreen).call(document);
    else {
      const request = root.requestFullscreen || root.webkitRequestFullscreen;
      // ESC ends lessons: where the browser allows, it reaches them in fullscreen too (holding it leaves).
      if (request)
        Promise.resolve(request.call(root))
          .then(() => navigator.keyboard && navigator.keyboard.lock(["Escape"]))
          .catch(() => {});
    }
  }

  // ------------------------------------------------------------------ the host: settings, programs, files

  // Settings of the whole run are the page's query parameters, of those a class may set; what the program
  // before handed over is in the fragment, taken once. The harness's settings (headless runs, scripts,
  // traces) never come from an address, which anyone can send a learner.
  const kPageSettings = ["ORRIS_TICK_MS", "ORRIS_LANG"];
  const settings = new URLSearchParams();
  for (const [name, value] of new URLSearchParams(location.search))
    if (kPageSettings.includes(name)) settings.set(name, value);
  const query = settings.toString() ? "?" + settings.toString() : "";
  const handedOver = new URLSearchParams(location.hash.slice(1));
  // The program speaks the page's language; a program started from this one is handed it, so that it speaks
  // the language of the page it came from whatever was chosen since.
  const language = OrrisLanguage.choose(settings.get("ORRIS_LANG"), handedOver.get("ORRIS_LANG"));
  handedOver.delete("ORRIS_LANG");
  state.language = language;
  // The launcher's address while a lesson runs over it (index.html#program=NAME), bookmarked or reloaded,
  // opens that lesson's own page.
  function openBookmarked(fragment) {
    const name = new URLSearchParams(fragment.slice(1)).get("program");
    if (!inFrame && program === "launcher" && name && name !== "launcher" && hasProgram(name))
      location.replace(pageOf(name, ""));
  }
  openBookmarked(location.hash);
  window.addEventListener("hashchange", () => openBookmarked(location.hash));
  if (location.hash) history.replaceState(null, "", location.pathname + location.search);
  function setting(name, handed) {
    if (!handed && name === "ORRIS_LANG") return language;
    if (!handed) return settings.get(name) || "";
    const value = handedOver.get(name) || "";
    handedOver.delete(name);
    return value;
  }
  function hasProgram(name) {
    return (window.OrrisPrograms || []).includes(name);
  }
  function pageOf(name, handOver) {
    const fragment = new URLSearchParams();
    for (const line of handOver.split("\n")) {
      const at = line.indexOf("=");
      if (at > 0) fragment.append(line.slice(0, at), line.slice(at + 1));
    }
    if (!fragment.has("ORRIS_LANG")) fragment.set("ORRIS_LANG", language);
    const page = name === "launcher" ? "index.html" : name + ".html";
    const hand = fragment.toString();
    return page + query + (hand ? "#" + hand : "");
  }

  // Programs started from this one, each a page over this one; the last covers the rest. The outermost page
  // gives each its own entry in the browser's history, at an address naming it: Back closes it and shows
  // this program as it was.
  const children = [];
  function startProgram(name, handOver) {
    if (!inFrame) history.pushState({ orris: name }, "", "#program=" + encodeURIComponent(name));
    const page = document.createElement("iframe");
    page.className = "program";
    page.allow = "fullscreen; autoplay";
    page.src = pageOf(name, handOver);
    document.body.append(page);
    children.push(page);
    page.addEventListener("load", () => page.focus());
    page.focus();
    return true;
  }
  function replaceProgram(name, handOver) {
    location.replace(pageOf(name, handOver));
  }
  function closeChild(child) {
    children.splice(children.indexOf(child), 1);
    child.remove();
    showTitle();
    if (wake) wake();
    focusInput();
  }
  window.addEventListener("message", (e) => {
    const data = e.data || {};
    const child = children.find((f) => f.contentWindow === e.source);
    if (!child) return;
    if (data.orris === "ended") {
      closeChild(child);
      // Its history entry goes with it.
      if (!inFrame && history.state && history.state.orris) history.back();
    } else if (data.orris === "fullscreen") {
      toggleFullscreen();
    } else if (data.orris === "caption") {
      child.dataset.caption = String(data.text);
      showTitle();
      // A lesson that made way for another: the address names the one now shown.
      if (!inFrame && child === children[0] && hasProgram(data.program) && history.state && history.state.orris !== data.program)
        history.replaceState({ orris: data.program }, "", "#program=" + encodeURIComponent(data.program));
    }
  });
  // Back (or a history entry left behind): the pages over this one go.
  window.addEventListener("popstate", () => {
    if (inFrame) return;
    const wanted = history.state && history.state.orris ? 1 : 0;
    while (children.length > wanted) closeChild(children[children.length - 1]);
  });

  // A file beside the page; where the page may not read it (opened from disk), the package's copy of it.
  function fromHex(hex) {
    const bytes = new Uint8Array(hex.length / 2);
    for (let i = 0; i < bytes.length; ++i) bytes[i] = parseInt(hex.substr(2 * i, 2), 16);
    return bytes;
  }
  // What readFile answers: the bytes, or why there are none.
  const kMissing = "missing", kUnreadable = "unreadable", kTooLarge = "too-large";
  // The package's copy serves only a page opened from disk: on a server, the menu there is the one that counts,
  // and a menu that is not there is an error, never an old copy shown in its place. Nothing past `limit`
  // bytes is read.
  async function readFile(path, limit) {
    state.read.push(path);
    if (path.replace(/^\.\//, "") === kMenuFile) {
      const own = ownMenu();  // the teacher's own, chosen on this device
      if (own) return own.length > limit ? { error: kTooLarge } : { bytes: own };
    }
    const url = new URL(path, location.href);
    if (url.protocol === "file:") {
      const copy = (window.OrrisFiles || {})[path.replace(/^\.\//, "")];
      if (copy === undefined) return { error: kMissing };
      return copy.length / 2 > limit ? { error: kTooLarge } : { bytes: fromHex(copy) };
    }
    let response;
    try {
      response = await fetch(url, { cache: "no-cache" });
    } catch (e) {
      return { error: kUnreadable };
    }
    if (response.status === 404 || response.status === 410) return { error: kMissing };
    if (!response.ok || !response.body) return { error: kUnreadable };
    if (Number(response.headers.get("Content-Length")) > limit) {
      response.body.cancel().catch(() => {});
      return { error: kTooLarge };
    }
    const reader = response.body.getReader();
    const parts = [];
    let size = 0;
    try {
      for (;;) {
        const { done, value } = await reader.read();
        if (done) break;
        size += value.length;
        if (size > limit) {
          reader.cancel().catch(() => {});
          return { error: kTooLarge };
        }
        parts.push(value);
      }
    } catch (e) {
      return { error: kUnreadable };
    }
    const bytes = new Uint8Array(size);
    let at = 0;
    for (const part of parts) {
      bytes.set(part, at);
      at += part.length;
    }
    return { bytes };
  }

  // A document of the menu: a plain relative name of a file in this page's folder or below it. No address,
  // no "..", no escapes (%2e%2e is ".." to the browser), no query or fragment.
  function packageFile(name) {
    if (!name || /[%?#\\:]/.test(name) || name.startsWith("/")) return null;
    const folder = new URL(".", location.href);
    const url = new URL(name, folder);
    if (url.origin !== folder.origin || url.protocol !== folder.protocol) return null;
    if (!url.pathname.startsWith(folder.pathname) || url.pathname === folder.pathname) return null;
    return decodeURIComponent(url.pathname.slice(folder.pathname.length));
  }

  // A document opens in a new tab, in the package's viewer, which reads Shift-JIS as well as UTF-8.
  function openDocument(name) {
    const file = packageFile(name);
    if (file === null) return false;
    const viewer = "orris-document.html?file=" + encodeURIComponent(file) + "&ORRIS_LANG=" + language;
    state.documents.push(file);
    if (window.open(viewer, "_blank")) return true;
    // The browser kept the tab from opening: the learner opens it.
    const status = document.getElementById("status");
    status.replaceChildren();
    const link = document.createElement("a");
    link.href = viewer;
    link.target = "_blank";
    link.textContent = withValues(tr("%1 を開く"), [file]);
    link.addEventListener("click", () => (status.hidden = true));
    status.append(link);
    status.hidden = false;
    return true;
  }

  function download(name, bytes) {
    const url = URL.createObjectURL(new Blob([bytes], { type: "image/png" }));
    const link = document.createElement("a");
    link.href = url;
    link.download = name;
    document.body.append(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(url), 10000);
    return true;
  }

  // ------------------------------------------------------------------ a teacher's own menu

  // On the launcher's page a teacher opens a menu file from the device. It is kept in this browser and read
  // in place of the package's, by the launcher's own reader, until the teacher goes back to the package's.
  const kMenuFile = "LAUNCHER.MNU", kOwnMenuKey = "orris-own-menu";
  function ownMenu() {
    try {
      const kept = localStorage.getItem(kOwnMenuKey);
      return kept === null ? null : Uint8Array.from(atob(kept), (c) => c.charCodeAt(0));
    } catch (e) {
      return null;  // storage refused (a private window): the package's menu
    }
  }
  function keepMenu(bytes) {
    try {
      if (bytes === null) localStorage.removeItem(kOwnMenuKey);
      else localStorage.setItem(kOwnMenuKey, btoa(Array.from(bytes, (b) => String.fromCharCode(b)).join("")));
      return true;
    } catch (e) {
      return false;
    }
  }
  function offerOwnMenu() {
    const tools = document.getElementById("tools");
    const picker = document.createElement("input");
    picker.type = "file";
    picker.id = "menu-file";
    picker.accept = ".mnu,.MNU,.txt,text/plain";
    picker.hidden = true;
    const open = document.createElement("button");
    open.type = "button";
    open.dataset.tool = "menu";
    open.title = tr("先生のメニューファイル（LAUNCHER.MNU）を開く");
    open.textContent = tr("メニューを開く");
    const reset = document.createElement("button");
    reset.type = "button";
    reset.dataset.tool = "menu-reset";
    reset.title = tr("パッケージのメニューに戻す");
    reset.textContent = tr("元のメニュー");
    reset.hidden = ownMenu() === null;
    open.addEventListener("click", () => picker.click());
    picker.addEventListener("change", async () => {
      const file = picker.files[0];
      if (!file) return;
      if (keepMenu(new Uint8Array(await file.arrayBuffer()))) location.reload();
      else note("このメニューファイルはブラウザーに保存できません");
    });
    reset.addEventListener("click", () => {
      keepMenu(null);
      location.reload();
    });
    tools.append(open, reset, picker);
  }

  // ------------------------------------------------------------------ the launcher's language switch

  // Names the other language in that language. The choice is kept in this browser and the launcher starts
  // again in it; an address that named a language names it no more (where the browser keeps nothing, the
  // address carries the choice instead).
  function offerLanguageSwitch() {
    const other = language === "en" ? "ja" : "en";
    const button = document.createElement("button");
    button.type = "button";
    button.dataset.tool = "language";
    button.lang = other;
    button.textContent = other === "en" ? "English" : "日本語";
    button.title = other === "en" ? "Show Orris in English" : "日本語で表示";
    button.addEventListener("click", () => {
      const address = new URL(location.href);
      address.hash = "";
      address.searchParams.delete("ORRIS_LANG");
      if (!OrrisLanguage.remember(other)) address.searchParams.set("ORRIS_LANG", other);
      location.replace(address.href);
    });
    document.getElementById("tools").append(button);
  }

  // ------------------------------------------------------------------ the program's end

  // A program started from another page goes back to it; a lesson opened on its own goes to the launcher;
  // the launcher says it has ended.
  function ended(status) {
    if (state.ended !== null) return;
    state.ended = status;
    if (inFrame) window.parent.postMessage({ orris: "ended", status }, "*");
    else if (program !== "launcher") location.replace("index.html" + query);
    else showStatus(tr("Orrisは終了しました。"), tr("もう一度始める"), "index.html" + query);
  }
  function failed(what) {
    state.ended = "failed";
    showStatus(tr("このプログラムを動かせませんでした。"), tr("やり直す"), location.href);
    console.error(what);
  }
  function showStatus(text, linkText, href) {
    const status = document.getElementById("status");
    const link = document.createElement("a");
    link.href = href;
    link.textContent = linkText;
    const line = document.createElement("div");
    line.textContent = text;
    status.replaceChildren(line, link);
    status.hidden = false;
  }

  // ------------------------------------------------------------------ wiring

  document.body.classList.toggle("coarse", coarse);
  window.addEventListener("keydown", onKeyDown);
  ime.addEventListener("compositionstart", onComposition);
  ime.addEventListener("compositionupdate", onComposition);
  ime.addEventListener("compositionend", onComposition);
  ime.addEventListener("input", onInput);
  canvas.addEventListener("pointerdown", onPointerDown);
  canvas.addEventListener("pointerup", onPointerUp);
  canvas.addEventListener("pointermove", onPointerMove);
  canvas.addEventListener("contextmenu", (e) => e.preventDefault());
  for (const button of document.querySelectorAll("#tools button")) {
    button.addEventListener("click", () => {
      unlockSound();
      if (button.dataset.tool === "keys") showKeys(!document.body.classList.contains("touch-keys"), true);
      else teacher(button.dataset.tool);
      focusInput();
    });
  }
  window.addEventListener("resize", fit);
  document.addEventListener("fullscreenchange", fit);
  window.addEventListener("focus", focusInput);
  if (program === "launcher" && !inFrame) {
    offerOwnMenu();
    offerLanguageSwitch();
  }
  // Until its texts are in the page's language, the tool bar is not shown in Japanese.
  document.documentElement.classList.toggle("translating", language !== "ja");
  OrrisLanguage.translatePage(language).finally(() => document.documentElement.classList.remove("translating"));
  showKeys(coarse);
  focusInput();
  // From a server the package installs as an app and keeps itself for use offline.
  if (!inFrame && "serviceWorker" in navigator && location.protocol.startsWith("http"))
    navigator.serviceWorker.register("orris-sw.js").catch((e) => console.warn(e));

  window.Module = {
    thisProgram: program,
    arguments: [],
    print: (text) => console.log(text),
    printErr: (text) => console.warn(text),
    onAbort: failed,
  };

  return {
    state, setPalette, present, nextInput, waitForInput, setCaption, beep, note, showPace, setPaused, setPen, offerKeys,
    setting, hasProgram, startProgram, replaceProgram, readFile, packageFile, openDocument, download, ended,
  };
})();
