"""The browser package in headless Chromium, held against headless runs of the same programs: every screen
checked here must be the very pixels the headless runtime draws.

    browser_test.py PACKAGE_DIR BIN_DIR

Exits 77 (skipped) where Chromium cannot start or the package has not been built."""
import functools
import html.parser
import http.server
import json
import os
import re
import shutil
import sys
import tempfile
import threading
import time
import unittest
import urllib.parse

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from browser import (Browser, Unavailable, WebKit, canvas_rgb, differences, headless_caption,  # noqa: E402
                     headless_snaps, press, read_png)

PACKAGE = BIN = None
# Quick ticks: the lessons' animations end soon; the headless references run on a virtual clock anyway.
QUERY = "?ORRIS_TICK_MS=1"
LAUNCHER_SCRIPT = "snap start\nkey DOWN\nsnap down\nkey UP\nkey HOME\nkey ENTER\nsnap back\n"
PNEUMO_SCRIPT = "snap p1\nkey 1\nsnap p2\nkey 1\nsnap p3\nkey 1\nsnap p4\n"
# Tile 1's face, in screen pixels.
TILE_1 = (100, 60)
# Kana, kanji, Japanese punctuation and full-width forms: none of them on an English page.
JAPANESE = re.compile(r"[\u3000-\u303f\u3040-\u30ff\u3400-\u9fff\uff01-\uffef]")
# The texts a page shows of its own (text, titles, labels), outside the parts in a language of their own.
PAGE_TEXTS = """(() => {
  const texts = [];
  const walker = document.createTreeWalker(document.body, NodeFilter.SHOW_ELEMENT | NodeFilter.SHOW_TEXT);
  for (let node = walker.currentNode; node; node = walker.nextNode()) {
    const element = node.nodeType === Node.TEXT_NODE ? node.parentElement : node;
    if (element.closest("script, textarea, body [lang]")) continue;
    if (node.nodeType === Node.TEXT_NODE) texts.push(node.nodeValue.trim());
    else for (const name of ["title", "aria-label"]) if (node.hasAttribute(name)) texts.push(node.getAttribute(name));
  }
  return texts.filter(Boolean);
})()"""


def package_programs():
    """The programs the package's module holds, as its list names them."""
    with open(os.path.join(PACKAGE, "orris-programs.js")) as f:
        return re.findall(r'"([a-z0-9_-]+)"', f.read().split("=", 1)[1])


def shows(browser, picture, context=None, timeout=20):
    """Waits until the canvas shows `picture` exactly; fails with the first difference otherwise."""
    deadline = time.monotonic() + timeout
    while True:
        count, first = differences(canvas_rgb(browser, context), picture)
        if count == 0:
            return
        if time.monotonic() > deadline:
            raise AssertionError(f"{count} pixels differ; the first at (x, y, shown, expected) {first}")
        time.sleep(0.1)


class Launcher(unittest.TestCase):
    """The launcher's page from disk, as a USB stick holds it, and pneumo started from it."""

    @classmethod
    def setUpClass(cls):
        cls.launcher = headless_snaps(BIN, "launcher", LAUNCHER_SCRIPT)
        cls.pneumo = headless_snaps(BIN, "pneumo", PNEUMO_SCRIPT)
        cls.browser = Browser()
        cls.downloads = tempfile.mkdtemp(prefix="orris-downloads-")
        cls.browser.call("Browser.setDownloadBehavior", behavior="allow", downloadPath=cls.downloads)

    @classmethod
    def tearDownClass(cls):
        cls.browser.close()
        shutil.rmtree(cls.downloads, ignore_errors=True)

    def open_launcher(self):
        self.browser.navigate(f"file://{PACKAGE}/index.html{QUERY}")
        self.browser.wait_for("typeof OrrisPage !== 'undefined' && OrrisPage.state.frames > 0")

    def test_keys_and_clicks_start_a_lesson_and_come_back_to_the_launcher(self):
        b = self.browser
        self.open_launcher()
        shows(b, self.launcher["start"])
        self.assertEqual(b.evaluate("OrrisPage.state.keys"), "Up Down Left Right Enter Tab Del")

        press(b, "ArrowDown")
        shows(b, self.launcher["down"])

        # Home changes the background: the launcher that comes back is the one that kept running.
        b.key("ArrowUp", vk=38)
        b.key("Home", vk=36)
        press(b, "Enter")
        lesson = b.frame_context("pneumo.html")
        b.wait_for("typeof OrrisPage !== 'undefined' && OrrisPage.state.frames > 0", context=lesson)
        shows(b, self.pneumo["p1"], lesson)
        self.assertEqual(b.evaluate("OrrisPage.state.keys", lesson), "1")

        press(b, "1")
        shows(b, self.pneumo["p2"], lesson)

        # F11 in the lesson makes the launcher's page fullscreen, which stays so as lessons come and go.
        b.key("F11", vk=122)
        b.wait_for("!!document.fullscreenElement")

        # The strip of keys, as a device without a keyboard shows it, turns the page too.
        b.click_element("[data-tool=keys]", lesson)
        strip = b.evaluate("document.getElementById('keys').getBoundingClientRect().top", lesson)
        screen = b.evaluate("document.getElementById('screen').getBoundingClientRect().bottom", lesson)
        self.assertGreaterEqual(strip, screen, "the strip lies under the screen, never over it")
        b.click_element('#keys [data-key="1"]', lesson)
        shows(b, self.pneumo["p3"], lesson)
        # A Japanese input method composing: the kana keyboard's "ぬ" is the "1" key in kana mode.
        b.call("Input.imeSetComposition", text="ぬ", selectionStart=1, selectionEnd=1)
        shows(b, self.pneumo["p4"], lesson)

        press(b, "Escape")
        b.wait_for("document.querySelectorAll('iframe').length === 0")
        shows(b, self.launcher["back"])

        # A click on a tile starts it as well.
        box = b.evaluate("(() => { const r = document.getElementById('screen').getBoundingClientRect();"
                         " return [r.x, r.y]; })()")
        b.click(box[0] + TILE_1[0], box[1] + TILE_1[1])
        lesson = b.frame_context("pneumo.html")
        b.wait_for("typeof OrrisPage !== 'undefined' && OrrisPage.state.frames > 0", context=lesson)
        shows(b, self.pneumo["p1"], lesson)

        # F12 keeps the screen as a PNG download, the very picture shown.
        press(b, "F12")
        deadline = time.monotonic() + 20
        while not [f for f in os.listdir(self.downloads) if f.endswith(".png")]:
            self.assertLess(time.monotonic(), deadline, "no hard copy was downloaded")
            time.sleep(0.1)
        name = [f for f in os.listdir(self.downloads) if f.endswith(".png")][0]
        self.assertRegex(name, r"^pneumo-\d{8}-\d{6}\.png$")
        with open(os.path.join(self.downloads, name), "rb") as f:
            width, height, rows = read_png(f.read())
        self.assertEqual((width, height), (640, 480))
        self.assertEqual(differences(rows, self.pneumo["p1"])[0], 0)

        # Half-width kana as an input method's direct mode types them.
        b.key("ﾇ", code="Digit1", vk=49, text="ﾇ")
        shows(b, self.pneumo["p2"], lesson)

    def test_a_lesson_over_the_launcher_is_a_page_of_its_own(self):
        b = self.browser
        self.open_launcher()
        shows(b, self.launcher["start"])
        launcher_title = b.evaluate("document.title")
        press(b, "Enter")
        lesson = b.frame_context("pneumo.html")
        b.wait_for("typeof OrrisPage !== 'undefined' && OrrisPage.state.keys === '1'", context=lesson)
        # The tab names the lesson shown, and the address names it too.
        lesson_title = b.evaluate("document.title", lesson)
        self.assertNotEqual(lesson_title, launcher_title)
        b.wait_for(f"document.title === {lesson_title!r}")
        self.assertEqual(b.evaluate("location.hash"), "#program=pneumo")
        press(b, "1")
        shows(b, self.pneumo["p2"], lesson)

        # The browser's Back closes the lesson: the launcher as it was, on the same tile, its title again.
        entries = b.call("Page.getNavigationHistory")
        b.call("Page.navigateToHistoryEntry", entryId=entries["entries"][entries["currentIndex"] - 1]["id"])
        b.wait_for("document.querySelectorAll('iframe').length === 0")
        shows(b, self.launcher["start"])
        b.wait_for(f"document.title === {launcher_title!r}")
        self.assertEqual(b.evaluate("location.hash"), "")

        # The address while the lesson ran, bookmarked, opens the lesson.
        b.navigate(f"file://{PACKAGE}/index.html{QUERY}#program=pneumo")
        b.wait_for("location.pathname.endsWith('/pneumo.html') && OrrisPage.state.frames > 0")
        shows(b, self.pneumo["p1"])
        self.assertEqual(b.evaluate("location.search"), QUERY)

    def test_the_sound_sleeps_between_beeps(self):
        b = self.browser
        b.navigate(f"file://{PACKAGE}/pneumo.html{QUERY}")
        b.wait_for("typeof OrrisPage !== 'undefined' && OrrisPage.state.keys === '1'")
        self.assertEqual(b.evaluate("OrrisPage.state.sound"), "none", "no sound before the learner acts")
        press(b, "1")
        shows(b, self.pneumo["p2"])
        b.wait_for("OrrisPage.state.sound === 'suspended'")
        b.evaluate("OrrisPage.beep()")
        b.wait_for("OrrisPage.state.beeps === 1")
        b.wait_for("OrrisPage.state.sound === 'suspended'")

    def test_a_teachers_own_menu_is_kept_until_reset(self):
        b = self.browser
        self.open_launcher()
        shows(b, self.launcher["start"])
        folder = tempfile.mkdtemp(prefix="orris-menu-")
        try:
            with open(os.path.join(PACKAGE, "LAUNCHER.MNU"), "rb") as f:
                menu = f.read().decode("cp932")
            own = os.path.join(folder, "LAUNCHER.MNU")
            # As a teacher's editor on a school device saves it: UTF-8.
            with open(own, "w", encoding="utf-8") as f:
                f.write(menu.replace("形質転換の発見", "肺炎双球菌と形質転換"))
            expected = headless_snaps(BIN, "launcher", "snap start\n", workdir=folder)["start"]
            self.assertNotEqual(differences(expected, self.launcher["start"])[0], 0)

            document = b.call("DOM.getDocument")["root"]["nodeId"]
            picker = b.call("DOM.querySelector", nodeId=document, selector="#menu-file")["nodeId"]
            b.call("DOM.setFileInputFiles", files=[own], nodeId=picker)
            b.wait_for("!document.querySelector('[data-tool=menu-reset]').hidden && OrrisPage.state.frames > 0")
            shows(b, expected)
            # Kept in the browser: the launcher opened again reads it.
            self.open_launcher()
            shows(b, expected)

            b.click_element("[data-tool=menu-reset]")
            b.wait_for("document.querySelector('[data-tool=menu-reset]').hidden && OrrisPage.state.frames > 0")
            shows(b, self.launcher["start"])
        finally:
            b.evaluate("localStorage.clear()")
            shutil.rmtree(folder, ignore_errors=True)

    def test_a_related_lesson_key_replaces_the_lesson(self):
        b = self.browser
        b.navigate(f"file://{PACKAGE}/pneumo.html{QUERY}")
        b.wait_for("typeof OrrisPage !== 'undefined' && OrrisPage.state.keys === '1'")
        for page in ("p2", "p3", "p4"):
            press(b, "1")
            shows(b, self.pneumo[page])
        b.key("3", code="Digit3", vk=51, text="3")
        if "extract" in package_programs():
            b.wait_for("location.pathname.endsWith('/extract.html') && OrrisPage.state.frames > 0")
        else:
            # Not built into this package: a note over the page says so, and after it the lesson goes on there.
            deadline = time.monotonic() + 20
            while differences(canvas_rgb(b), self.pneumo["p4"])[0] == 0:
                self.assertLess(time.monotonic(), deadline, "no note over the page")
                time.sleep(0.1)
            press(b, "Enter")
            shows(b, self.pneumo["p4"])
            self.assertTrue(b.evaluate("location.pathname.endsWith('/pneumo.html')"))
        self.assertEqual(b.evaluate("location.search"), QUERY, "the settings go on to the next page")

    def test_teacher_keys_and_buttons_pause_and_pace_the_lesson(self):
        b = self.browser
        # The normal pace: pneumo's first page takes seconds to draw, long enough to pause it midway.
        b.navigate(f"file://{PACKAGE}/pneumo.html")
        b.wait_for("typeof OrrisPage !== 'undefined' && OrrisPage.state.frames > 2")
        b.key("F9", vk=120)
        b.wait_for("!document.getElementById('paused').hidden")
        time.sleep(0.3)
        still = canvas_rgb(b)
        time.sleep(1)
        self.assertEqual(differences(canvas_rgb(b), still)[0], 0, "nothing moves while paused")
        b.click_element("[data-tool=pause]")
        b.wait_for("document.getElementById('paused').hidden")
        b.wait_for("OrrisPage.state.keys === '1'", timeout=60)
        self.assertNotEqual(differences(canvas_rgb(b), still)[0], 0)

        b.click_element("[data-tool=fullscreen]")
        b.wait_for("!!document.fullscreenElement")
        b.key("F11", vk=122)
        b.wait_for("!document.fullscreenElement")

        b.key("F7", vk=118)
        self.assertEqual(b.wait_for("document.getElementById('note').textContent"), "速さ 67%")
        b.click_element("[data-tool=faster]")
        b.wait_for("document.getElementById('note').textContent === '速さ 100%'")

    def test_the_teachers_pen_draws_with_a_touch_and_the_next_page_clears_it(self):
        b = self.browser
        stroke = [(100, 300), (160, 320), (240, 310), (300, 340)]
        script = "snap p1\nkey F6\nmove 100 300\npress left\n" + "".join(
            f"move {x} {y}\n" for x, y in stroke[1:]) + "release left\nsnap pen\n"
        drawn = headless_snaps(BIN, "pneumo", script)["pen"]
        self.assertGreater(differences(drawn, self.pneumo["p1"])[0], 500, "the headless stroke shows")

        b.call("Emulation.setTouchEmulationEnabled", enabled=True, maxTouchPoints=1)
        try:
            b.navigate(f"file://{PACKAGE}/pneumo.html{QUERY}")
            b.wait_for("typeof OrrisPage !== 'undefined' && OrrisPage.state.keys === '1'")
            shows(b, self.pneumo["p1"])
            b.click_element("[data-tool=pen]")
            b.wait_for("!document.getElementById('pen').hidden")
            box = b.evaluate("(() => { const r = document.getElementById('screen').getBoundingClientRect();"
                             " return [r.x, r.y, r.width / 640]; })()")

            def touch(kind, x=None, y=None):
                points = [] if x is None else [{"x": box[0] + (x + 0.5) * box[2], "y": box[1] + (y + 0.5) * box[2]}]
                b.call("Input.dispatchTouchEvent", type=kind, touchPoints=points)

            touch("touchStart", *stroke[0])
            for x, y in stroke[1:]:
                touch("touchMove", x, y)
            touch("touchEnd")
            shows(b, drawn)

            # Held still on the stroke, a touch erases it.
            touch("touchStart", 160, 320)
            time.sleep(0.8)
            touch("touchEnd")
            shows(b, self.pneumo["p1"])

            # Keys still reach the lesson, and its next page starts clean.
            touch("touchStart", *stroke[0])
            touch("touchMove", *stroke[1])
            touch("touchEnd")
            press(b, "1")
            shows(b, self.pneumo["p2"])
        finally:
            b.call("Emulation.setTouchEmulationEnabled", enabled=False)

    def test_a_document_opens_in_a_new_tab_with_its_text(self):
        b = self.browser
        self.open_launcher()
        shows(b, self.launcher["start"])
        for _ in range(4):
            press(b, "Tab")
        press(b, "Enter")
        b.wait_for("OrrisPage.state.documents.length > 0")
        deadline = time.monotonic() + 20
        while True:
            tabs = [t for t in b.call("Target.getTargets")["targetInfos"]
                    if "orris-document.html?file=teacher-guide.txt" in t["url"]]
            if tabs:
                break
            self.assertLess(time.monotonic(), deadline, "no tab opened with the document")
            time.sleep(0.1)
        # The launcher's page comes to the front again, where it draws.
        b.call("Target.closeTarget", targetId=tabs[0]["targetId"])
        b.call("Page.bringToFront")
        # The viewer reads the package's copy where the page comes from disk.
        b.navigate(f"file://{PACKAGE}/orris-document.html?file=teacher-guide.txt")
        text = b.wait_for("document.getElementById('text').textContent")
        with open(os.path.join(PACKAGE, "teacher-guide.txt"), encoding="utf-8") as f:
            self.assertEqual(text, f.read())


class StaticTexts(html.parser.HTMLParser):
    """The texts a page file holds in its body: text, titles and labels."""

    def __init__(self, path):
        super().__init__()
        self.texts, self.inside, self.skipping = [], False, False
        with open(path, encoding="utf-8") as f:
            self.feed(f.read())

    def handle_starttag(self, tag, attrs):
        self.inside = self.inside or tag == "body"
        self.skipping = tag in ("script", "textarea")
        if self.inside:
            self.texts += [value for name, value in attrs if name in ("title", "aria-label") and value]

    def handle_data(self, data):
        if self.inside and not self.skipping and data.strip():
            self.texts.append(data.strip())


def open_page(browser, address, language):
    """Opens `address` and waits until its program draws and the page speaks `language`."""
    browser.navigate("about:blank")
    browser.navigate(address)
    browser.wait_for("typeof OrrisPage !== 'undefined' && OrrisPage.state.frames > 0 && "
                     f"document.documentElement.lang === {language!r}")


class Languages(unittest.TestCase):
    """The pages speak the browser's language (English for an English browser, Japanese otherwise), or the
    one chosen on the launcher's switch, or the one the address names; the program in the page speaks it too,
    and a lesson started from the launcher speaks the launcher's."""

    @classmethod
    def setUpClass(cls):
        cls.launcher = {language: headless_snaps(BIN, "launcher", "snap start\n", language=language)["start"]
                        for language in ("ja", "en")}
        cls.pneumo = headless_snaps(BIN, "pneumo", "snap p1\n", language="en")["p1"]
        cls.japanese_texts = StaticTexts(os.path.join(PACKAGE, "index.html")).texts
        cls.browser = Browser()

    @classmethod
    def tearDownClass(cls):
        cls.browser.close()

    def tearDown(self):
        self.remember(None)
        self.browser.set_languages("ja")

    def remember(self, language):
        """The language chosen on the switch (None: none), kept in the storage of the package's folder."""
        b = self.browser
        b.navigate(f"file://{PACKAGE}/copyright.txt")
        b.wait_for("location.pathname.endsWith('/copyright.txt') && document.readyState === 'complete'")
        b.evaluate("localStorage.clear()" if language is None else f"localStorage.setItem('orris-language', {language!r})")

    def speaks(self, language, context=None, program="launcher"):
        """The page, its program and what the program draws are all in `language`."""
        b = self.browser
        self.assertEqual(b.evaluate("OrrisPage.state.language", context), language)
        self.assertEqual(b.evaluate("OrrisPage.setting('ORRIS_LANG', false)", context), language)
        # The program reads the catalogue of a language other than Japanese, and draws what it draws headless.
        self.assertEqual("orris-en.mo" in b.evaluate("OrrisPage.state.read", context), language == "en")
        if program == "launcher":
            shows(b, self.launcher[language], context)
            # The strip of keys reads the legends in either language.
            self.assertEqual(b.evaluate("OrrisPage.state.keys", context), "Up Down Left Right Enter Tab Del")
        else:
            shows(b, self.pneumo, context)
        texts = b.evaluate(PAGE_TEXTS, context)
        if language == "ja":
            # The Japanese page as it stands in the page file, every text unchanged.
            for text in self.japanese_texts:
                self.assertIn(text, texts)
        else:
            self.assertEqual([t for t in texts if JAPANESE.search(t)], [], "Japanese left on the English page")

    def test_the_browsers_language_or_the_address_chooses(self):
        b = self.browser
        cases = [
            # the browser's languages, the address's ORRIS_LANG, the language spoken
            ("en-US,en", None, "en"),
            ("fr,en-GB", None, "en"),
            ("fr,de", None, "ja"),
            ("ja,en", None, "ja"),
            ("en-US", "ja", "ja"),
            ("ja", "en", "en"),
            ("en-US", "xx", "en"),
        ]
        for languages, asked, language in cases:
            with self.subTest(languages=languages, asked=asked):
                b.set_languages(languages)
                open_page(b, f"file://{PACKAGE}/index.html{QUERY}" + (f"&ORRIS_LANG={asked}" if asked else ""),
                          language)
                self.assertEqual(b.evaluate("OrrisPage.state.language"), language)
                self.assertEqual(b.evaluate("OrrisPage.setting('ORRIS_LANG', false)"), language)
        # In full for the first two languages of the table.
        for languages, language in (("en-US,en", "en"), ("ja", "ja")):
            with self.subTest(languages=languages):
                b.set_languages(languages)
                open_page(b, f"file://{PACKAGE}/index.html{QUERY}", language)
                self.speaks(language)

    def test_the_launchers_switch_changes_the_language_and_is_remembered(self):
        b = self.browser
        b.set_languages("en-US,en")
        open_page(b, f"file://{PACKAGE}/index.html{QUERY}", "en")
        self.assertEqual(b.evaluate("document.querySelector('[data-tool=language]').textContent"), "日本語")
        b.click_element("[data-tool=language]")
        b.wait_for("document.documentElement.lang === 'ja' && OrrisPage.state.frames > 0")
        self.speaks("ja")
        self.assertEqual(b.evaluate("document.querySelector('[data-tool=language]').textContent"), "English")
        # Opened again in the English browser: the choice holds.
        open_page(b, f"file://{PACKAGE}/index.html{QUERY}", "ja")

        b.click_element("[data-tool=language]")
        b.wait_for("document.documentElement.lang === 'en' && OrrisPage.state.frames > 0")
        b.set_languages("ja")
        open_page(b, f"file://{PACKAGE}/index.html{QUERY}", "en")
        self.speaks("en")
        self.assertEqual(b.evaluate("location.search"), QUERY)

        # An address naming a language wins over the choice; the switch then leaves the address without it.
        open_page(b, f"file://{PACKAGE}/index.html{QUERY}&ORRIS_LANG=ja", "ja")
        b.click_element("[data-tool=language]")
        b.wait_for("document.documentElement.lang === 'en' && OrrisPage.state.frames > 0")
        self.assertEqual(b.evaluate("location.search"), QUERY)

    def test_a_lesson_started_from_the_launcher_speaks_its_language(self):
        b = self.browser
        self.remember("en")
        open_page(b, f"file://{PACKAGE}/index.html{QUERY}", "en")
        # Japanese chosen since, in another tab: the lesson still speaks the launcher's language.
        b.evaluate("localStorage.setItem('orris-language', 'ja')")
        press(b, "Enter")
        lesson = b.frame_context("pneumo.html")
        b.wait_for("typeof OrrisPage !== 'undefined' && OrrisPage.state.keys === '1' && "
                   "document.documentElement.lang === 'en'", context=lesson)
        self.speaks("en", lesson, program="pneumo")
        # The page's notes too.
        b.key("F7", vk=118)
        self.assertEqual(b.wait_for("document.getElementById('note').textContent", context=lesson), "Speed 67%")
        b.key("F9", vk=120)
        b.wait_for("!document.getElementById('paused').hidden", context=lesson)
        self.assertEqual(b.evaluate("document.getElementById('paused').textContent", lesson), "Paused  F9 resumes")
        self.assertEqual(b.evaluate("document.querySelector('[data-tool=pause]').textContent", lesson), "Resume")


class QuietHandler(http.server.SimpleHTTPRequestHandler):
    def log_message(self, *args):
        pass


class ServedMenu(unittest.TestCase):
    """From a web server, the launcher reads the menu file in its folder: a school changes it without
    rebuilding. The menu is Shift-JIS, as the launcher reads it on the desktop."""

    def test_a_changed_menu_file_shows_at_once(self):
        folder = tempfile.mkdtemp(prefix="orris-served-")
        server = None
        browser = None
        try:
            site = os.path.join(folder, "orris")
            shutil.copytree(PACKAGE, site)
            with open(os.path.join(site, "LAUNCHER.MNU"), "rb") as f:
                menu = f.read().decode("cp932")
            self.assertIn("形質転換の発見", menu)
            with open(os.path.join(site, "LAUNCHER.MNU"), "wb") as f:
                f.write(menu.replace("形質転換の発見", "肺炎双球菌と形質転換").encode("cp932"))
            expected = headless_snaps(BIN, "launcher", "snap start\n", workdir=site)["start"]

            handler = functools.partial(QuietHandler, directory=site)
            server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
            threading.Thread(target=server.serve_forever, daemon=True).start()
            browser = Browser()
            browser.navigate(f"http://127.0.0.1:{server.server_address[1]}/index.html{QUERY}")
            browser.wait_for("typeof OrrisPage !== 'undefined' && OrrisPage.state.frames > 0")
            shows(browser, expected)
        finally:
            if browser:
                browser.close()
            if server:
                server.shutdown()
                server.server_close()
            shutil.rmtree(folder, ignore_errors=True)


class ServedSite:
    """A copy of the package served over HTTP, inside a folder that holds a file the package must not reach."""

    def __init__(self):
        self.folder = tempfile.mkdtemp(prefix="orris-served-")
        self.site = os.path.join(self.folder, "orris")
        shutil.copytree(PACKAGE, self.site)
        with open(os.path.join(self.folder, "secret.txt"), "w") as f:
            f.write("secret")
        handler = functools.partial(QuietHandler, directory=self.folder)
        self.server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
        threading.Thread(target=self.server.serve_forever, daemon=True).start()
        self.url = f"http://127.0.0.1:{self.server.server_address[1]}/orris/"
        self.browser = Browser()

    def close(self):
        self.browser.close()
        self.server.shutdown()
        self.server.server_close()
        shutil.rmtree(self.folder, ignore_errors=True)


class ServedPackage(unittest.TestCase):
    """What an address or a menu on a server can and cannot make the package do."""

    def setUp(self):
        self.served = ServedSite()
        self.addCleanup(self.served.close)

    def open_launcher(self, query=QUERY):
        b = self.served.browser
        b.navigate(self.served.url + "index.html" + query)
        b.wait_for("typeof OrrisPage !== 'undefined' && OrrisPage.state.frames > 0")
        return b

    def test_a_menu_missing_or_too_large_on_the_server_is_an_error_not_the_packaged_copy(self):
        menu = os.path.join(self.served.site, "LAUNCHER.MNU")
        for case, contents in (("missing", None), ("2 MiB", b"1\r\nA\r\nb\r\n" * (2 << 18))):
            with self.subTest(case):
                if os.path.exists(menu):
                    os.remove(menu)
                if contents is not None:
                    with open(menu, "wb") as f:
                        f.write(contents)
                b = self.open_launcher()
                time.sleep(0.5)
                self.assertIsNone(b.evaluate("OrrisPage.state.ended"), "the error waits for the learner")
                press(b, "Enter")
                self.assertEqual(b.wait_for("OrrisPage.state.ended"), 1, "ended as a runtime error")

    def test_a_catalogue_missing_or_broken_leaves_the_page_and_the_program_in_japanese(self):
        japanese = headless_snaps(BIN, "launcher", "snap start\n")["start"]
        catalogue = os.path.join(self.served.site, "orris-en.mo")
        with open(catalogue, "rb") as f:
            whole = f.read()
        for case, contents in (("cut short", whole[:len(whole) // 2]), ("not a catalogue", b"<html>" * 20),
                               ("missing", None)):
            with self.subTest(case):
                os.remove(catalogue)
                if contents is not None:
                    with open(catalogue, "wb") as f:
                        f.write(contents)
                self.served.browser.navigate("about:blank")
                b = self.open_launcher(QUERY + "&ORRIS_LANG=en")
                shows(b, japanese)
                self.assertIn("orris-en.mo", b.evaluate("OrrisPage.state.read"))
                self.assertEqual(b.evaluate("document.documentElement.lang"), "ja")
                self.assertEqual(b.evaluate("document.querySelector('[data-tool=slower]').textContent"), "遅く")
                self.assertIsNone(b.evaluate("OrrisPage.state.ended"), "the launcher goes on")

    def test_an_address_sets_no_harness_setting(self):
        b = self.open_launcher("?ORRIS_HEADLESS=1&ORRIS_FOLLOW=1&ORRIS_SCRIPT=x&ORRIS_TICK_MS=1")
        self.assertEqual(b.evaluate("OrrisPage.setting('ORRIS_HEADLESS', false)"), "")
        self.assertEqual(b.evaluate("OrrisPage.setting('ORRIS_SCRIPT', false)"), "")
        self.assertEqual(b.evaluate("OrrisPage.setting('ORRIS_TICK_MS', false)"), "1")
        time.sleep(0.5)
        self.assertIsNone(b.evaluate("OrrisPage.state.ended"), "the launcher goes on")

    def test_documents_only_from_the_package_folder(self):
        b = self.open_launcher()
        cases = {
            "teacher-guide.txt": "teacher-guide.txt",
            "./teacher-guide.txt": "teacher-guide.txt",
            "../secret.txt": None,
            "/secret.txt": None,
            "%2e%2e/secret.txt": None,
            "sub/%2e%2e/%2e%2e/secret.txt": None,
            "https://example.org/x.txt": None,
            "file:///etc/passwd#.txt": None,
            "guide.txt?x=1": None,
        }
        for name, expected in cases.items():
            with self.subTest(name):
                self.assertEqual(b.evaluate(f"OrrisPage.packageFile({json.dumps(name)})"), expected)
        self.assertFalse(b.evaluate("OrrisPage.openDocument('%2e%2e/secret.txt')"))
        # The viewer's own address is anyone's to write.
        for name in ("../secret.txt", "%2e%2e/secret.txt", "/secret.txt"):
            with self.subTest(viewer=name):
                b.navigate(self.served.url + "orris-document.html?file=" + urllib.parse.quote(name, safe=""))
                text = b.wait_for("document.getElementById('text').textContent")
                self.assertNotIn("secret", text.replace("secret.txt", ""))
                self.assertIn("を読めません", text)
        # Its word in English, from the catalogue served beside it.
        b.navigate(self.served.url + "orris-document.html?file=missing.txt&ORRIS_LANG=en")
        b.wait_for("document.documentElement.lang === 'en'")
        self.assertEqual(b.evaluate("document.getElementById('text').textContent"), "Cannot read missing.txt.")


class EveryProgram(unittest.TestCase):
    """Every page of the one module starts its own program: the tab shows the caption the same program sets
    headless (each program built natively beside the tests; `scripts/web.sh launcher pneumo` holds two)."""

    def test_every_page_starts_its_own_program(self):
        checked = [p for p in package_programs() if os.path.exists(os.path.join(BIN, p))]
        self.assertIn("pneumo", checked)
        browser = Browser()
        try:
            for program in checked:
                with self.subTest(program=program):
                    caption = headless_caption(BIN, program, PACKAGE)
                    self.assertTrue(caption)
                    page = "index" if program == "launcher" else program
                    browser.navigate(f"file://{PACKAGE}/{page}.html{QUERY}")
                    browser.wait_for(f"location.pathname.endsWith('/{page}.html') && typeof OrrisPage !== "
                                     f"'undefined' && document.title === {caption!r}", timeout=30)
        finally:
            browser.close()


class OnWebKit(unittest.TestCase):
    """The same pages in WebKit, the engine of iPad browsers, against the same headless snapshots: the
    launcher's first screen, a key, a tap on a tile opening a lesson over the launcher, the lesson's page
    turned."""

    def test_launcher_key_tap_and_a_lesson(self):
        try:
            browser = WebKit()
        except Unavailable as e:
            self.skipTest(str(e))
        try:
            launcher = headless_snaps(BIN, "launcher", LAUNCHER_SCRIPT)
            pneumo = headless_snaps(BIN, "pneumo", PNEUMO_SCRIPT)
            # Whatever the engine's languages here, the address keeps the pages Japanese.
            browser.navigate(f"file://{PACKAGE}/index.html{QUERY}&ORRIS_LANG=ja")
            browser.wait_for("typeof OrrisPage !== 'undefined' && OrrisPage.state.frames > 0", timeout=60)
            shows(browser, launcher["start"])
            browser.press("ArrowDown")
            shows(browser, launcher["down"])

            box = browser.evaluate("(() => { const r = document.getElementById('screen').getBoundingClientRect();"
                                   " return [r.x, r.y]; })()")
            browser.tap(box[0] + TILE_1[0], box[1] + TILE_1[1])
            browser.wait_for("document.querySelectorAll('iframe').length === 1")
            browser.frame("iframe")
            browser.wait_for("typeof OrrisPage !== 'undefined' && OrrisPage.state.keys === '1'", timeout=60)
            shows(browser, pneumo["p1"])
            browser.press("1")
            shows(browser, pneumo["p2"])

            # In English, and back to Japanese on the launcher's switch.
            browser.frame(None)
            browser.navigate(f"file://{PACKAGE}/index.html{QUERY}&ORRIS_LANG=en")
            browser.wait_for("typeof OrrisPage !== 'undefined' && OrrisPage.state.frames > 0 && "
                             "document.documentElement.lang === 'en'", timeout=60)
            self.assertEqual(browser.evaluate("document.querySelector('[data-tool=slower]').textContent"), "Slower")
            shows(browser, headless_snaps(BIN, "launcher", "snap start\n", language="en")["start"])
            switch = browser.evaluate("(() => { const r = document.querySelector('[data-tool=language]')"
                                      ".getBoundingClientRect(); return [r.x + r.width / 2, r.y + r.height / 2]; })()")
            browser.tap(*switch, kind="mouse")
            browser.wait_for("typeof OrrisPage !== 'undefined' && OrrisPage.state.frames > 0 && "
                             "document.documentElement.lang === 'ja' && !location.search.includes('ORRIS_LANG=en')",
                             timeout=60)
            shows(browser, launcher["start"])
        finally:
            browser.close()


class Offline(unittest.TestCase):
    """Served once, the package keeps itself: with the server gone and the network off, the launcher and a
    lesson never opened before still start, showing what the headless runtime draws."""

    def test_after_one_visit_the_package_runs_offline(self):
        launcher = headless_snaps(BIN, "launcher", "snap start\n")["start"]
        pneumo = headless_snaps(BIN, "pneumo", "snap p1\n")["p1"]
        english = headless_snaps(BIN, "pneumo", "snap p1\n", language="en")["p1"]
        server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), functools.partial(QuietHandler, directory=PACKAGE))
        threading.Thread(target=server.serve_forever, daemon=True).start()
        site = f"http://127.0.0.1:{server.server_address[1]}"
        browser = Browser()
        try:
            browser.navigate(f"{site}/index.html{QUERY}")
            browser.wait_for("typeof OrrisPage !== 'undefined' && OrrisPage.state.frames > 0")
            # The worker takes the page once it keeps every file.
            browser.wait_for("navigator.serviceWorker.controller !== null", timeout=60)
            # The browser offers to install it as an app.
            self.assertEqual(browser.call("Page.getAppManifest")["errors"], [])
            self.assertEqual(browser.call("Page.getInstallabilityErrors")["installabilityErrors"], [])
            server.shutdown()
            server.server_close()
            server = None
            browser.call("Network.enable")
            browser.call("Network.emulateNetworkConditions", offline=True, latency=0, downloadThroughput=-1,
                         uploadThroughput=-1)

            browser.navigate(f"{site}/pneumo.html{QUERY}")
            browser.wait_for("location.pathname === '/pneumo.html' && typeof OrrisPage !== 'undefined' "
                             "&& OrrisPage.state.frames > 0")
            shows(browser, pneumo)
            # The English catalogue is kept too: the program and the page speak English.
            browser.navigate(f"{site}/pneumo.html{QUERY}&ORRIS_LANG=en")
            browser.wait_for("location.search.includes('ORRIS_LANG=en') && typeof OrrisPage !== 'undefined' "
                             "&& OrrisPage.state.frames > 0 && document.documentElement.lang === 'en'")
            self.assertIn("orris-en.mo", browser.evaluate("OrrisPage.state.read"))
            shows(browser, english)
            browser.navigate(f"{site}/index.html{QUERY}")
            browser.wait_for("location.pathname === '/index.html' && typeof OrrisPage !== 'undefined' "
                             "&& OrrisPage.state.frames > 0")
            shows(browser, launcher)
        finally:
            browser.close()
            if server:
                server.shutdown()
                server.server_close()


def main():
    global PACKAGE, BIN
    PACKAGE, BIN = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    if not os.path.exists(os.path.join(PACKAGE, "pneumo.html")):
        print(f"SKIPPED: no browser package with pneumo in {PACKAGE}; build it with scripts/web.sh")
        return 77
    try:
        Browser().close()
    except Unavailable as e:
        print(f"SKIPPED: {e}; the browser test needs Debian's chromium (scripts/setup.sh installs it)")
        return 77
    result = unittest.main(argv=[sys.argv[0], "-v"], exit=False).result
    return 0 if result.wasSuccessful() else 1


if __name__ == "__main__":
    sys.exit(main())
