// The language of the package's pages. Japanese is the source of every text; another language is the
// catalogue orris-<code>.mo beside the page (gettext's form, built from po/), keyed by the Japanese. The
// program reads the same catalogue itself; this is for the page's own texts (its tool bar, notes and
// messages), from the entries every program shares (those without a program's name).
"use strict";

const OrrisLanguage = (() => {
  const kRememberedKey = "orris-language";
  const kMoMagic = 0x950412de;

  // "ja" or "en" for a language tag or setting ("en-GB", "en_US.UTF-8", "ja"); null for any other.
  function codeOf(value) {
    const tag = String(value || "").trim().toLowerCase();
    if (/^en([-_.@]|$)/.test(tag)) return "en";
    if (/^ja([-_.@]|$)/.test(tag)) return "ja";
    return null;
  }

  function remembered() {
    try {
      return codeOf(localStorage.getItem(kRememberedKey));
    } catch (e) {
      return null;  // storage refused (a private window)
    }
  }
  // False where the browser keeps nothing.
  function remember(code) {
    try {
      localStorage.setItem(kRememberedKey, code);
      return true;
    } catch (e) {
      return false;
    }
  }

  // The page's language: the address's ORRIS_LANG, else the language of the page that opened this one,
  // else the one chosen on the launcher's switch, else the first of the browser's languages the package has
  // (none of them: Japanese). An ORRIS_LANG naming no language of the package is passed over, with a word on
  // the console.
  function choose(asked, handed) {
    if (asked && !codeOf(asked)) console.warn(`ORRIS_LANG=${asked} is no language of Orris (ja, en)`);
    const browser = navigator.languages && navigator.languages.length ? navigator.languages : [navigator.language];
    for (const candidate of [asked, handed, remembered(), ...browser]) {
      const code = codeOf(candidate);
      if (code) return code;
    }
    return "ja";
  }

  // The entries of a .mo catalogue that every program shares, as a Map from the Japanese; null where the bytes
  // are no catalogue.
  function readMo(bytes) {
    if (bytes.length < 28) return null;
    const view = new DataView(bytes.buffer, bytes.byteOffset, bytes.byteLength);
    const little = view.getUint32(0, true) === kMoMagic;
    if (!little && view.getUint32(0, false) !== kMoMagic) return null;
    const word = (at) => view.getUint32(at, little);
    if (word(4) >> 16 > 1) return null;
    const count = word(8), originals = word(12), translations = word(16);
    if (originals + 8 * count > bytes.length || translations + 8 * count > bytes.length) return null;
    const decoder = new TextDecoder("utf-8");
    const text = (table, i) => {
      const size = word(table + 8 * i), at = word(table + 8 * i + 4);
      if (at + size > bytes.length) throw new RangeError("a text past the end of the catalogue");
      // Plural forms follow the first after a zero byte: the page has none.
      return decoder.decode(bytes.subarray(at, at + size)).split("\0")[0];
    };
    const entries = new Map();
    try {
      for (let i = 0; i < count; ++i) {
        const original = text(originals, i);
        // The header, and entries under a program's name (its name and \x04 before the Japanese).
        if (original === "" || original.includes("\x04")) continue;
        entries.set(original, text(translations, i));
      }
    } catch (e) {
      return null;
    }
    return entries;
  }

  function fromHex(hex) {
    const bytes = new Uint8Array(hex.length / 2);
    for (let i = 0; i < bytes.length; ++i) bytes[i] = parseInt(hex.substr(2 * i, 2), 16);
    return bytes;
  }

  // The catalogue of `code` beside the page (a page opened from disk: the package's copy of it); null for
  // Japanese, or where there is none.
  async function load(code) {
    if (code === "ja") return null;
    const file = `orris-${code}.mo`;
    let bytes = null;
    if (location.protocol === "file:") {
      const copy = (window.OrrisFiles || {})[file];
      if (copy !== undefined) bytes = fromHex(copy);
    } else {
      try {
        const response = await fetch(new URL(file, location.href), { cache: "no-cache" });
        if (response.ok) bytes = new Uint8Array(await response.arrayBuffer());
      } catch (e) {
        // not there: the page stays in Japanese, as the program does
      }
    }
    const entries = bytes && readMo(bytes);
    if (!entries) console.warn(`${file} cannot be read; the page speaks Japanese`);
    return entries;
  }

  let entries = null;
  // Reads the catalogue of `code` for tr; false where the texts stay Japanese.
  async function use(code) {
    entries = await load(code);
    return entries !== null;
  }
  // `japanese` in the page's language (itself until the catalogue has come, and in Japanese).
  function tr(japanese) {
    return (entries && entries.get(japanese)) || japanese;
  }
  // `pattern` with %1 … %9 replaced by `values` (%% is a percent sign), as the programs fill theirs.
  function withValues(pattern, values) {
    return pattern.replace(/%([%1-9])/g, (all, what) =>
      what === "%" ? "%" : Number(what) <= values.length ? String(values[Number(what) - 1]) : "");
  }

  // Reads the catalogue of `code` and puts the page's texts (text, titles, labels) into that language: the
  // document's language says when they are. Japanese leaves the page as it is.
  async function translatePage(code) {
    if (!(await use(code))) return;
    // An element with a language of its own (the switch naming each language in itself) keeps its texts.
    const ownLanguage = (element) => element.closest("[lang]") !== document.documentElement;
    const walker = document.createTreeWalker(document.body, NodeFilter.SHOW_ELEMENT | NodeFilter.SHOW_TEXT);
    for (let node = walker.currentNode; node; node = walker.nextNode()) {
      if (node.nodeType === Node.TEXT_NODE) {
        if (!ownLanguage(node.parentElement) && tr(node.nodeValue) !== node.nodeValue) node.nodeValue = tr(node.nodeValue);
      } else if (!ownLanguage(node)) {
        for (const name of ["title", "aria-label"])
          if (node.hasAttribute(name)) node.setAttribute(name, tr(node.getAttribute(name)));
      }
    }
    document.documentElement.lang = code;
  }

  return { codeOf, choose, remember, readMo, use, tr, withValues, translatePage };
})();
