"""Headless Chromium driven through its DevTools protocol, and what the tests need around it: the browser
package, headless runs of the same programs for reference, and PNG decoding."""
import base64
import glob
import json
import os
import re
import shutil
import socket
import struct
import subprocess
import tempfile
import time
import urllib.error
import urllib.request
import zlib

import websocket

CHROMIUM_FLAGS = [
    "--headless", "--no-sandbox", "--disable-gpu", "--disable-quic", "--no-first-run",
    "--disable-background-networking", "--disable-component-update", "--disable-sync",
    "--remote-debugging-port=0", "--remote-allow-origins=*",
]

# The runtime's palette, as its snapshots carry it; read from a snapshot rather than repeated here.
WIDTH, HEIGHT = 640, 480


class Unavailable(Exception):
    """Chromium is not installed or cannot start here."""


def find_chromium():
    for name in ("chromium", "chromium-browser", "google-chrome"):
        path = shutil.which(name)
        if path:
            return path
    return None


class Browser:
    """One headless Chromium with one page, driven over the DevTools protocol. The browser's languages are
    `languages` (Japanese, as in a Japanese school, unless a test says otherwise)."""

    def __init__(self, width=800, height=640, languages="ja"):
        chromium = find_chromium()
        if not chromium:
            raise Unavailable("chromium is not installed")
        self.profile = tempfile.mkdtemp(prefix="orris-chromium-")
        self.process = subprocess.Popen(
            [chromium, *CHROMIUM_FLAGS, f"--accept-lang={languages}", f"--user-data-dir={self.profile}",
             "about:blank"],
            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, start_new_session=True)
        port_file = os.path.join(self.profile, "DevToolsActivePort")
        deadline = time.monotonic() + 30
        while not os.path.exists(port_file) or os.path.getsize(port_file) == 0:
            if self.process.poll() is not None or time.monotonic() > deadline:
                self.close()
                raise Unavailable("chromium did not start")
            time.sleep(0.05)
        with open(port_file) as f:
            port = int(f.readline())
        targets = json.load(urllib.request.urlopen(f"http://127.0.0.1:{port}/json/list"))
        page = next(t for t in targets if t["type"] == "page")
        self.socket = websocket.create_connection(page["webSocketDebuggerUrl"], timeout=60)
        self.next_id = 0
        self.events = []
        self.call("Page.enable")
        self.call("Runtime.enable")
        self.call("Emulation.setDeviceMetricsOverride", width=width, height=height, deviceScaleFactor=1,
                  mobile=False)

    def set_languages(self, languages):
        """The languages the page's browser says it prefers, as "en-US,en"; from the next page on."""
        self.call("Emulation.setUserAgentOverride", userAgent=self.evaluate("navigator.userAgent"),
                  acceptLanguage=languages)

    def close(self):
        if getattr(self, "socket", None):
            self.socket.close()
        if self.process.poll() is None:
            self.process.terminate()
            try:
                self.process.wait(10)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait()
        shutil.rmtree(self.profile, ignore_errors=True)

    def pids(self):
        """Chromium's processes: the browser and every process under it."""
        parents = {}
        for entry in os.listdir("/proc"):
            if entry.isdigit():
                try:
                    with open(f"/proc/{entry}/stat") as f:
                        fields = f.read().rsplit(")", 1)[1].split()
                    parents[int(entry)] = int(fields[1])
                except OSError:
                    pass
        tree = {self.process.pid}
        grew = True
        while grew:
            grew = False
            for pid, parent in parents.items():
                if parent in tree and pid not in tree:
                    tree.add(pid)
                    grew = True
        return tree

    def call(self, method, **params):
        self.next_id += 1
        mine = self.next_id
        self.socket.send(json.dumps({"id": mine, "method": method, "params": params}))
        while True:
            message = json.loads(self.socket.recv())
            if message.get("id") == mine:
                if "error" in message:
                    raise RuntimeError(f"{method}: {message['error']}")
                return message.get("result", {})
            self.events.append(message)

    def evaluate(self, expression, context=None):
        """The value of `expression` on the page, or in a frame's context."""
        params = {"expression": expression, "returnByValue": True, "awaitPromise": True}
        if context is not None:
            params["contextId"] = context
        result = self.call("Runtime.evaluate", **params)
        if "exceptionDetails" in result:
            raise RuntimeError(f"{expression}: {result['exceptionDetails']}")
        return result["result"].get("value")

    def navigate(self, url):
        self.call("Page.navigate", url=url)

    def wait_for(self, expression, timeout=20, context=None):
        deadline = time.monotonic() + timeout
        while True:
            try:
                value = self.evaluate(expression, context)
            except RuntimeError:
                value = None
            if value:
                return value
            if time.monotonic() > deadline:
                raise AssertionError(f"timed out waiting for {expression}")
            time.sleep(0.05)

    def frame_context(self, page_name, timeout=20):
        """The context of the page of that program in a frame (a page started over this one), once it runs."""
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            frames = self.call("Page.getFrameTree")["frameTree"].get("childFrames", [])
            ids = {f["frame"]["id"] for f in frames if re.split("[?#]", f["frame"]["url"])[0].endswith("/" + page_name)}
            for event in reversed(self.events):
                if event.get("method") == "Runtime.executionContextCreated":
                    context = event["params"]["context"]
                    aux = context.get("auxData", {})
                    if aux.get("frameId") in ids and aux.get("isDefault"):
                        return context["id"]
            time.sleep(0.05)
        raise AssertionError(f"no frame shows {page_name}")

    def key(self, key, code=None, vk=0, text=None):
        """A real key press as the page's keyboard delivers it."""
        params = {"key": key, "code": code or key, "windowsVirtualKeyCode": vk, "nativeVirtualKeyCode": vk}
        if text is not None:
            self.call("Input.dispatchKeyEvent", type="keyDown", text=text, unmodifiedText=text, **params)
        else:
            self.call("Input.dispatchKeyEvent", type="rawKeyDown", **params)
        self.call("Input.dispatchKeyEvent", type="keyUp", **params)

    def click_element(self, selector, context=None):
        """A real click in the middle of the element `selector` (of the frame's page, whose frame covers the
        page from its corner)."""
        x, y = self.evaluate(f"(() => {{ const r = document.querySelector({json.dumps(selector)})"
                             ".getBoundingClientRect(); return [r.x + r.width / 2, r.y + r.height / 2]; })()",
                             context)
        self.click(x, y)

    def click(self, x, y):
        for kind in ("mousePressed", "mouseReleased"):
            self.call("Input.dispatchMouseEvent", type=kind, x=x, y=y, button="left", clickCount=1)


class WebKit:
    """WebKit, the engine of iPad browsers: its MiniBrowser on a virtual X display, driven through
    WebKitWebDriver (W3C WebDriver). Offers what the tests use of Browser: evaluate, navigate, wait_for,
    key presses, clicks and taps; `frame` enters a program's page over this one, `frame(None)` leaves it."""

    ELEMENT = "element-6066-11e4-a52f-4a6ccf7f6b3b"
    KEYS = {"ArrowDown": "\ue015", "Enter": "\ue007", "Escape": "\ue00c", "Tab": "\ue004", "1": "1"}

    def __init__(self, width=800, height=640):
        driver = shutil.which("WebKitWebDriver")
        binaries = glob.glob("/usr/lib/*/webkit2gtk-4.*/MiniBrowser")
        if not driver or not binaries or not shutil.which("xvfb-run"):
            raise Unavailable("WebKitWebDriver, its MiniBrowser or xvfb-run is not installed")
        with socket.socket() as probe:
            probe.bind(("127.0.0.1", 0))
            self.port = probe.getsockname()[1]
        self.process = subprocess.Popen(
            ["xvfb-run", "-a", "-s", "-screen 0 1024x768x24", driver, f"--port={self.port}"],
            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, start_new_session=True)
        deadline = time.monotonic() + 30
        while True:
            try:
                self.request("GET", "/status")
                break
            except OSError:
                if self.process.poll() is not None or time.monotonic() > deadline:
                    self.close()
                    raise Unavailable("WebKitWebDriver did not start")
                time.sleep(0.2)
        options = {"binary": binaries[0], "args": ["--automation", f"--geometry={width}x{height}"]}
        try:
            session = self.request("POST", "/session", {"capabilities": {"alwaysMatch": {
                "webkitgtk:browserOptions": options}}})
        except (OSError, RuntimeError) as e:
            self.close()
            raise Unavailable(f"WebKit did not start: {e}")
        self.session = f"/session/{session['sessionId']}"

    def request(self, method, path, body=None):
        data = json.dumps(body).encode() if body is not None else None
        request = urllib.request.Request(f"http://127.0.0.1:{self.port}{path}", data=data, method=method,
                                         headers={"Content-Type": "application/json"})
        try:
            with urllib.request.urlopen(request, timeout=60) as response:
                return json.load(response)["value"]
        except urllib.error.HTTPError as e:
            raise RuntimeError(f"{method} {path}: {e.read()[:300]}")

    def close(self):
        if getattr(self, "session", None):
            try:
                self.request("DELETE", self.session)
            except (OSError, RuntimeError):
                pass
            self.session = None
        if self.process.poll() is None:
            os.killpg(self.process.pid, 15)
            try:
                self.process.wait(10)
            except subprocess.TimeoutExpired:
                os.killpg(self.process.pid, 9)
                self.process.wait()

    def evaluate(self, expression, context=None):
        return self.request("POST", f"{self.session}/execute/sync",
                            {"script": f"return ({expression});", "args": []})

    def navigate(self, url):
        self.request("POST", f"{self.session}/url", {"url": url})

    wait_for = Browser.wait_for

    def frame(self, selector):
        """Into the page in the frame `selector` of the current page; None: back to the outermost page."""
        if selector is None:
            self.request("POST", f"{self.session}/frame", {"id": None})
            return
        element = self.request("POST", f"{self.session}/element", {"using": "css selector", "value": selector})
        self.request("POST", f"{self.session}/frame", {"id": element})

    def press(self, name):
        key = self.KEYS[name]
        self.request("POST", f"{self.session}/actions", {"actions": [{"type": "key", "id": "keyboard", "actions": [
            {"type": "keyDown", "value": key}, {"type": "keyUp", "value": key}]}]})

    def tap(self, x, y, kind="touch"):
        """A touch (or a mouse click) at (x, y) of the window."""
        self.request("POST", f"{self.session}/actions", {"actions": [{
            "type": "pointer", "id": kind, "parameters": {"pointerType": kind}, "actions": [
                {"type": "pointerMove", "x": int(x), "y": int(y), "origin": "viewport"},
                {"type": "pointerDown", "button": 0}, {"type": "pointerUp", "button": 0}]}]})
        self.request("DELETE", f"{self.session}/actions")


KEYS = {
    "Enter": dict(key="Enter", vk=13, text="\r"),
    "Escape": dict(key="Escape", vk=27),
    "ArrowDown": dict(key="ArrowDown", vk=40),
    "ArrowRight": dict(key="ArrowRight", vk=39),
    "Tab": dict(key="Tab", vk=9),
    "F12": dict(key="F12", vk=123),
    "1": dict(key="1", code="Digit1", vk=49, text="1"),
}


def press(browser, name):
    event = dict(KEYS[name])
    browser.key(event.pop("key"), code=event.pop("code", None), **event)


# ---------------------------------------------------------------------- pictures

def read_png(data):
    """Width, height and rows of RGB triples of a PNG: 8-bit palette, RGB or RGBA, any filter."""
    assert data[:8] == b"\x89PNG\r\n\x1a\n", "not a PNG"
    pos, idat, palette = 8, b"", None
    while pos < len(data):
        size, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + size]
        pos += 12 + size
        if kind == b"IHDR":
            width, height, depth, colour = struct.unpack(">IIBB", body[:10])
            assert depth == 8, "only 8-bit PNGs"
        elif kind == b"PLTE":
            palette = [tuple(body[i:i + 3]) for i in range(0, len(body), 3)]
        elif kind == b"IDAT":
            idat += body
    channels = {3: 1, 2: 3, 6: 4}[colour]
    raw = zlib.decompress(idat)
    stride = width * channels
    rows, previous = [], bytearray(stride)
    for y in range(height):
        kind = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            left = line[i - channels] if i >= channels else 0
            up = previous[i]
            corner = previous[i - channels] if i >= channels else 0
            if kind == 1:
                line[i] = (line[i] + left) & 255
            elif kind == 2:
                line[i] = (line[i] + up) & 255
            elif kind == 3:
                line[i] = (line[i] + (left + up) // 2) & 255
            elif kind == 4:
                p = left + up - corner
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - corner)
                line[i] = (line[i] + (left if pa <= pb and pa <= pc else up if pb <= pc else corner)) & 255
        previous = line
        if colour == 3:
            rows.append([palette[b] for b in line])
        else:
            rows.append([tuple(line[i:i + 3]) for i in range(0, stride, channels)])
    return width, height, rows


def canvas_rgb(browser, context=None):
    """What the page's canvas shows, as rows of RGB triples."""
    encoded = browser.evaluate(
        "(() => { const d = document.getElementById('screen').getContext('2d')"
        ".getImageData(0, 0, 640, 480).data; let s = '';"
        " for (let i = 0; i < d.length; i += 8192) s += String.fromCharCode.apply(null, d.subarray(i, i + 8192));"
        " return btoa(s); })()", context)
    data = base64.b64decode(encoded)
    return [[tuple(data[(y * WIDTH + x) * 4:(y * WIDTH + x) * 4 + 3]) for x in range(WIDTH)] for y in range(HEIGHT)]


def differences(a, b):
    """How many pixels differ, and the first of them."""
    count, first = 0, None
    for y, (row_a, row_b) in enumerate(zip(a, b)):
        if row_a != row_b:
            for x, (p, q) in enumerate(zip(row_a, row_b)):
                if p != q:
                    count += 1
                    first = first or (x, y, p, q)
    return count, first


# ---------------------------------------------------------------------- headless reference runs

def headless_snaps(bin_dir, program, script, workdir=None, language="ja"):
    """Runs `program` headless in `language` through `script` (snap steps included) and returns
    {name: rows of RGB}."""
    snaps = tempfile.mkdtemp(prefix="orris-snaps-")
    try:
        script_file = os.path.join(snaps, "script.txt")
        with open(script_file, "w") as f:
            f.write(script)
        env = dict(os.environ, ORRIS_HEADLESS="1", ORRIS_SCRIPT=script_file, ORRIS_SNAP_DIR=snaps, ORRIS_LANG=language)
        subprocess.run([os.path.join(bin_dir, program)], cwd=workdir or bin_dir, env=env, check=True,
                       stdout=subprocess.DEVNULL, timeout=120)
        result = {}
        for name in os.listdir(snaps):
            if name.endswith(".png"):
                with open(os.path.join(snaps, name), "rb") as f:
                    result[name[:-4]] = read_png(f.read())[2]
        return result
    finally:
        shutil.rmtree(snaps, ignore_errors=True)


def headless_caption(bin_dir, program, workdir, language="ja"):
    """The caption `program` sets on its first screen, headless in `language`, as the page's title shows it."""
    folder = tempfile.mkdtemp(prefix="orris-trace-")
    try:
        script, trace = os.path.join(folder, "script.txt"), os.path.join(folder, "trace.txt")
        with open(script, "w") as f:
            f.write("snap first\n")
        env = dict(os.environ, ORRIS_HEADLESS="1", ORRIS_SCRIPT=script, ORRIS_SNAP_DIR=folder, ORRIS_TRACE=trace,
                   ORRIS_LANG=language)
        subprocess.run([os.path.join(bin_dir, program)], cwd=workdir, env=env, check=True,
                       stdout=subprocess.DEVNULL, timeout=120)
        caption = ""
        with open(trace, encoding="utf-8") as f:
            for line in f:
                event = json.loads(line)
                if event["ev"] == "caption":
                    caption = event["text"]
                if event["ev"] == "snap":
                    break
        # As a document's title keeps it: runs of ASCII white space as one space.
        return re.sub(r"[\t\n\f\r ]+", " ", caption).strip(" \t\n\f\r\u3000")
    finally:
        shutil.rmtree(folder, ignore_errors=True)
