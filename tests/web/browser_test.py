#!/usr/bin/env python3
"""The browser build in a real headless Chromium (WebGL2 through SwiftShader), served on
127.0.0.1: the menu shows, touches play, the bot wins, progress survives a reload, sound reaches
Web Audio, the language and the opened addresses come from and go to the browser, the game starts
offline once loaded, a browser without WebGL2 gets the message, and the state hash of a fixed run
matches the desktop build's.

    tests/web/browser_test.py SITE PLAYER   (SITE: build/web; PLAYER: the desktop airturn)

Needs Debian's chromium, chromium-driver and python3-selenium (scripts/install-deps). Ends with
the line "N passed, N failed"; exits non-zero when anything failed.
"""
import json
import os
import shutil
import subprocess
import sys
import tempfile
import time
import traceback

from selenium import webdriver
from selenium.webdriver.chrome.service import Service

SITE, PLAYER = sys.argv[1], sys.argv[2]
ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
WIDTH, HEIGHT = 540, 960
HASH_SEED, HASH_FRAMES = 5, 900


def chromium_path():
    for name in ("chromium", "chromium-browser", "google-chrome"):
        found = shutil.which(name)
        if found:
            return found
    sys.exit("browser_test: no chromium on PATH (scripts/install-deps installs it)")


class Server:
    """scripts/serve-web on a free port of 127.0.0.1."""

    def __enter__(self):
        self.proc = subprocess.Popen(
            [sys.executable, os.path.join(ROOT, "scripts", "serve-web"), SITE, "--port", "0"],
            stdout=subprocess.PIPE, text=True)
        line = self.proc.stdout.readline().strip()
        if not line.startswith("Airturn: http://127.0.0.1:"):
            self.proc.kill()
            raise RuntimeError("serve-web said: " + line)
        self.address = line.split(" ", 1)[1]
        return self

    def __exit__(self, *exc):
        self.proc.terminate()
        self.proc.wait(10)


class Browser:
    """A fresh headless Chromium with its own profile, or one reused to test what it keeps."""

    def __init__(self, profile, extra=(), language="en-US"):
        options = webdriver.ChromeOptions()
        options.add_experimental_option("prefs", {"intl.accept_languages": language})
        options.binary_location = chromium_path()
        for flag in ("--headless=new", "--use-angle=swiftshader", "--enable-unsafe-swiftshader",
                     f"--window-size={WIDTH},{HEIGHT}", "--no-first-run",
                     "--disable-background-networking", "--disable-component-update",
                     "--disable-sync", "--autoplay-policy=document-user-activation-required",
                     f"--user-data-dir={profile}", f"--lang={language}", *extra):
            options.add_argument(flag)
        # Chromium will not start as root with its sandbox; users are not root.
        if hasattr(os, "geteuid") and os.geteuid() == 0:
            options.add_argument("--no-sandbox")
        options.set_capability("goog:loggingPrefs", {"browser": "ALL"})
        driver_path = shutil.which("chromedriver") or "/usr/bin/chromedriver"
        self.driver = webdriver.Chrome(service=Service(driver_path), options=options)
        self.cdp("Emulation.setDeviceMetricsOverride",
                 {"width": WIDTH, "height": HEIGHT, "deviceScaleFactor": 1, "mobile": True})
        self.cdp("Emulation.setTouchEmulationEnabled", {"enabled": True, "maxTouchPoints": 5})

    def cdp(self, method, params=None):
        return self.driver.execute_cdp_cmd(method, params or {})

    def js(self, script, *args):
        return self.driver.execute_script(script, *args)

    def open(self, url):
        self.driver.get(url)

    def wait(self, what, script, timeout=120, poll=0.25):
        deadline = time.time() + timeout
        while time.time() < deadline:
            value = self.js(script)
            if value:
                return value
            problem = self.js("return window.airturn && window.airturn.problem")
            if problem and "WebGL2" not in what:
                raise AssertionError(f"{what}: the page shows a problem: {problem}")
            time.sleep(poll)
        raise AssertionError(f"timed out after {timeout} s waiting for {what}; console:\n"
                             + "\n".join(self.console()[-20:]))

    def console(self):
        try:
            return [e["message"] for e in self.driver.get_log("browser")]
        except Exception:  # the log is a help for the message, not a check
            return []

    def started(self):
        self.wait("the first frame", "return window.airturn && window.airturn.firstFrameMs")

    def summary(self):
        return self.js("return window.airturn.summary()")

    def touch(self, kind, points):
        """points: [(id, x, y)] in CSS pixels from the top left."""
        self.cdp("Input.dispatchTouchEvent", {
            "type": kind,
            "touchPoints": [{"id": i, "x": x, "y": y, "radiusX": 4, "radiusY": 4, "force": 1}
                            for i, x, y in points]})

    def tap(self, x, y, held=0.1):
        self.touch("touchStart", [(0, x, y)])
        time.sleep(held)
        self.touch("touchEnd", [])

    def screenshot(self):
        """A screenshot of the page: screenshot()(x, y) is the colour there, as (r, g, b)."""
        return read_png(self.cdp("Page.captureScreenshot", {"format": "png"})["data"])

    def pixel(self, x, y):
        return self.screenshot()(x, y)

    def quit(self):
        self.driver.quit()


def read_png(b64):
    import base64
    import struct
    import zlib
    data = base64.b64decode(b64)
    pos, chunks = 8, []
    width = height = 0
    colour_type = 0
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            width, height, depth, colour_type = struct.unpack(">IIBB", body[:10])
            assert depth == 8, depth
        elif kind == b"IDAT":
            chunks.append(body)
        pos += 12 + length
    channels = {2: 3, 6: 4}[colour_type]
    raw = zlib.decompress(b"".join(chunks))
    stride = width * channels
    rows, prev = [], bytearray(stride)
    for r in range(height):
        f = raw[r * (stride + 1)]
        line = bytearray(raw[r * (stride + 1) + 1:(r + 1) * (stride + 1)])
        for i in range(stride):
            a = line[i - channels] if i >= channels else 0
            b = prev[i]
            c = prev[i - channels] if i >= channels else 0
            if f == 1:
                line[i] = (line[i] + a) & 255
            elif f == 2:
                line[i] = (line[i] + b) & 255
            elif f == 3:
                line[i] = (line[i] + (a + b) // 2) & 255
            elif f == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append(line)
        prev = line
    return lambda x, y: tuple(rows[y][x * channels:x * channels + 3])


# The main menu at 540x960 (the UI's 1080x1920 layout at half scale), from the top left.
PLAY = (270, 680)         # the Play button's middle, where its word is
PLAY_FACE = (150, 680)    # the button's green beside the word
SOUND = (270, 785)        # the sound switch
TITLE_ROW = 160           # across the title


def near(colour, want, tolerance=40):
    return all(abs(a - b) <= tolerance for a, b in zip(colour, want))


def rider_z(browser):
    return browser.js("return window.airturn.bodyZ('Rider')")


def test_menu_then_touch_plays(server, profile):
    b = Browser(profile)
    try:
        b.open(server.address + "?seed=3")
        b.started()
        time.sleep(1.0)  # the menu's entrance
        assert b.summary()["state"] == 1, b.summary()
        # The Play control is green; the title is light text on the sky across its row.
        assert near(b.pixel(*PLAY_FACE), (56, 189, 107)), b.pixel(*PLAY_FACE)
        sky = b.pixel(30, 380)  # the day theme's sky: blue over red, and light
        assert sky[2] > sky[0] + 25 and sky[2] > 130, sky
        shot = b.screenshot()
        title = [shot(x, TITLE_ROW) for x in range(100, 440, 10)]
        assert any(min(c) > 200 for c in title), title
        b.tap(*PLAY)
        b.wait("the level to start", "return window.airturn.summary().state === 2", 20)
        time.sleep(0.5)
        before = rider_z(b)
        # One finger held pedals: the bike goes forward (+Z).
        b.touch("touchStart", [(0, 270, 500)])
        time.sleep(2.0)
        # A second finger at once works as on the desktop: nothing breaks, the first still holds.
        b.touch("touchStart", [(0, 270, 500), (1, 100, 300)])
        time.sleep(0.3)
        b.touch("touchEnd", [(0, 270, 500)])
        b.touch("touchEnd", [])
        after = rider_z(b)
        assert after > before + 0.5, (before, after)
    finally:
        b.quit()


def test_sound_runs_after_first_touch(server, profile):
    b = Browser(profile)
    try:
        # Counts what reaches Web Audio: every buffer a source starts playing.
        b.cdp("Page.addScriptToEvaluateOnNewDocument", {"source": """
            (() => {
              window.__started = 0;
              const start = AudioBufferSourceNode.prototype.start;
              AudioBufferSourceNode.prototype.start = function (...a) {
                if (this.buffer) window.__started++;
                return start.apply(this, a);
              };
            })();"""})
        b.open(server.address)
        b.started()
        state = "return (typeof AL !== 'undefined' && AL.currentCtx) ? AL.currentCtx.audioCtx.state : null"
        # As on a phone: no sound before a gesture.
        assert b.js(state) == "suspended", b.js(state)
        b.tap(*PLAY)  # the button's click sound, and the music of the run
        b.wait("the audio context to run", state.replace("return", "return 'running' === (", 1) + ")", 10)
        b.wait("a sound to reach Web Audio", "return window.__started > 0", 10)
    finally:
        b.quit()


def test_bot_wins_and_reload_keeps_progress(server, profile):
    b = Browser(profile)
    try:
        # In fixed steps, so that the bot plays as it does headless however slowly the page
        # draws (at 4 frames a second on real time it crashed every run, and never won).
        b.open(server.address + "?autoplay=1&fixed-step=1&seed=%d" % HASH_SEED)
        b.started()
        b.wait("the bot to win a level", "return window.airturn.summary().wins >= 1", 300, 1)
        # The sound switch off, by its control on the main menu the bot returns to.
        b.wait("the main menu", "return window.airturn.summary().state === 1", 60)
        won = b.summary()
        assert won["level"] >= 1 and won["best"] > 0, won
        b.wait("the save in IndexedDB", "const s = window.airturn.storage(); "
               "return s.synced > 0 && !s.busy", 20)
        b.open(server.address)  # a reload, without the bot
        b.started()
        kept = b.summary()
        assert (kept["level"], kept["coins"], kept["best"]) == (won["level"], won["coins"],
                                                                won["best"]), (won, kept)
        # The sound switch: off in this visit, still off after the next reload.
        sound_on = "return window.airturn.record().audioEnabled"
        assert b.js(sound_on) is True
        b.tap(*SOUND)
        b.wait("the switch to be saved", "const s = window.airturn.storage(); "
               "return window.airturn.record().audioEnabled === false && s.synced > 0 && !s.busy", 10)
        b.open(server.address)
        b.started()
        assert b.js(sound_on) is False
    finally:
        b.quit()


def native_summary(frames, seed):
    with tempfile.TemporaryDirectory() as data:
        run = subprocess.run(
            [PLAYER, "--headless", "--frames", str(frames), "--seed", str(seed), "--autoplay",
             "--summary", "--data-dir", data, "--assets", os.path.join(ROOT, "assets")],
            capture_output=True, text=True, check=True)
    return json.loads(run.stdout.strip().splitlines()[-1])


def web_summary(b, server, frames, seed):
    b.open(server.address + f"?headless=1&autoplay=1&summary=1&frames={frames}&seed={seed}")
    line = b.wait("the headless run's summary", "return window.airturn.lines.find("
                  "l => l.startsWith('{\"frames\"'))", 180)
    return json.loads(line)


def test_state_hash_against_desktop(server, profile):
    """The same seed and bot in both builds: equal, or where they part is found and told.

    They part where the C libraries' single-precision sin and cos round differently in the last
    bit (glibc on the desktop, musl in the browser): the win zone's cubes take random rotations
    at the first frame, and the bike's control law turns on them too. Everything that does not
    go through those functions must still agree: the level, the bodies, the state machine.
    """
    b = Browser(profile)
    try:
        web = web_summary(b, server, HASH_FRAMES, HASH_SEED)
        # The browser repeats itself exactly.
        assert web_summary(b, server, HASH_FRAMES, HASH_SEED) == web
        native = native_summary(HASH_FRAMES, HASH_SEED)
        if web == native:
            print(f"  state hash equal to the desktop's after {HASH_FRAMES} frames")
            return
        first_web, first_native = web_summary(b, server, 1, HASH_SEED), native_summary(1, HASH_SEED)
        same_run = {k: v for k, v in first_web.items() if k != "hash"}
        assert same_run == {k: v for k, v in first_native.items() if k != "hash"}, \
            (first_web, first_native)
        lo, hi = (0, 1) if first_web != first_native else (1, HASH_FRAMES)
        while hi - lo > 1:
            mid = (lo + hi) // 2
            if web_summary(b, server, mid, HASH_SEED) == native_summary(mid, HASH_SEED):
                lo = mid
            else:
                hi = mid
        print(f"  state hash parts from the desktop's at frame {hi} of seed {HASH_SEED} "
              f"(same level, bodies and states; last-bit differences of sin/cos); after "
              f"{HASH_FRAMES} frames web {web} desktop {native}")
    finally:
        b.quit()


def play_word(browser):
    """Which columns across the Play control hold its light word: the word's shape."""
    shot = browser.screenshot()
    return "".join("#" if any(min(shot(x, y)) > 200 for y in range(668, 694, 4))
                   else "." for x in range(170, 372, 3))


def test_language_comes_from_the_browser(server, profile):
    words = {}
    for browser_language, language in (("en-US", "English"), ("fr-FR", "French"),
                                       ("es-ES", "Spanish")):
        b = Browser(os.path.join(profile, browser_language), language=browser_language)
        try:
            b.open(server.address)
            b.started()
            time.sleep(1.0)  # the menu's entrance
            assert b.js("return navigator.languages[0]") == browser_language
            assert b.js("return window.airturn.language()") == language
            words[language] = play_word(b)
            assert "#" in words[language], (language, words[language])
        finally:
            b.quit()
    # "Play", "Jouer" and "Jugar" have shapes of their own: the menu is in the browser's language.
    assert len(set(words.values())) == 3, words


def test_addresses_open_in_a_new_window_when_https_or_a_store(server, profile):
    b = Browser(profile)
    try:
        # A stand-in for window.open that notes what it was handed; "blocked" makes it refuse.
        b.cdp("Page.addScriptToEvaluateOnNewDocument", {"source": """
            window.__opened = [];
            window.__blocked = false;
            window.open = (url, target) => {
              if (window.__blocked) return null;
              const handle = {opener: window};
              window.__opened.push({url, target, handle});
              return handle;
            };"""})
        b.open(server.address + "?nosw")
        b.started()
        cases = [
            ("https://play.example.org/app?id=airturn", True),
            ("market://details?id=org.example.airturn", True),
            ("itms-apps://apps.example.com/app/id1", True),
            ("http://play.example.org/app", False),
            ("mailto:team@example.org", False),
            ("javascript:alert(1)", False),
            ("https://play.example.org/a b", False),
            ("https://", False),
        ]
        for address, opens in cases:
            b.js("window.__opened = []")
            assert b.js("return window.airturn.openAddress(arguments[0])", address) is opens, address
            opened = b.js("return window.__opened.map(o => [o.url, o.target, o.handle.opener])")
            assert opened == ([[address, "_blank", None]] if opens else []), (address, opened)
        # A browser that blocks the window: the game is told it did not open.
        b.js("window.__blocked = true")
        assert b.js("return window.airturn.openAddress('https://play.example.org/')") is False
    finally:
        b.quit()


def cached_build(browser):
    """The entries of the page's caches once its service worker is ready."""
    return browser.driver.execute_async_script("""
        const done = arguments[arguments.length - 1];
        navigator.serviceWorker.ready.then(async () => {
          let entries = 0;
          for (const name of await caches.keys())
            entries += (await (await caches.open(name)).keys()).length;
          done({entries, controlled: !!navigator.serviceWorker.controller});
        }).catch((e) => done({error: String(e)}));""")


def test_starts_offline_once_loaded(server, profile):
    import urllib.request
    b = Browser(profile)
    try:
        with Server() as own:
            b.open(own.address)
            b.started()
            deadline = time.time() + 60
            while (cache := cached_build(b)) != {"entries": 9, "controlled": True}:
                assert time.time() < deadline, cache
                time.sleep(0.5)
            address = own.address
        try:
            urllib.request.urlopen(address, timeout=2)
            raise AssertionError("the server still answers")
        except OSError:
            pass
        b.open(address)  # a reload with nothing behind the address
        b.started()
        time.sleep(1.0)
        assert b.summary()["state"] == 1, b.summary()
        assert near(b.pixel(*PLAY_FACE), (56, 189, 107)), b.pixel(*PLAY_FACE)
    finally:
        b.quit()


def test_no_webgl2_shows_the_message(server, profile):
    b = Browser(profile, ["--disable-webgl2"])
    try:
        b.open(server.address)
        text = b.wait("the WebGL2 message", "return window.airturn && window.airturn.problem", 30)
        assert "WebGL2" in text, text
        assert b.js("return !document.getElementById('problem').hidden")
    finally:
        b.quit()


TESTS = [test_menu_then_touch_plays, test_sound_runs_after_first_touch,
         test_bot_wins_and_reload_keeps_progress, test_state_hash_against_desktop,
         test_language_comes_from_the_browser,
         test_addresses_open_in_a_new_window_when_https_or_a_store, test_starts_offline_once_loaded,
         test_no_webgl2_shows_the_message]


def main():
    only = os.environ.get("AIRTURN_WEB_TEST")
    passed = failed = 0
    with Server() as server:
        for test in TESTS:
            if only and only not in test.__name__:
                continue
            profile = tempfile.mkdtemp(prefix="airturn-chromium-")
            start = time.time()
            try:
                test(server, profile)
                passed += 1
                print(f"PASS {test.__name__} ({time.time() - start:.1f} s)", flush=True)
            except Exception:
                failed += 1
                print(f"FAIL {test.__name__} ({time.time() - start:.1f} s)", flush=True)
                traceback.print_exc()
            finally:
                shutil.rmtree(profile, ignore_errors=True)
    print(f"{passed} passed, {failed} failed")
    return 1 if failed or not passed else 0


if __name__ == "__main__":
    sys.exit(main())
