#!/usr/bin/python3
"""The HTML form of a chart in a real browser: Debian's chromium, headless.

    browser_test.py BUILD_DIR

For each birth of a small table the page that `horoscope --format html` writes is loaded; the
browser must report nothing on its console (the page's content security policy turns any load
from outside the page into a console message), and the text of the rendered DOM must hold the
querent's name as given and the four pillars with their Chinese characters, as the JSON form
of the same chart gives them, and the five stages of the wheel. A copy of one page with an
outside image added must be reported, so the console check is known to see what it looks for.

Then each page is laid out by the browser, driven through the DevTools protocol on a pipe
(--remote-debugging-pipe), at 1000 and at 390 pixels wide (a phone): nothing is wider than the
window or cut (no table, drawing or block of text reaching past it, the page never scrolling
sideways), the Wheel's text is at least 12 pixels high and inside its boxes; the cells of the
tables of the solar terms hold the pillars, ten gods, na yin, hidden stems and the eight
decades the JSON form gives, and the compatibility chart's cells those of the text form's
chart; the subtitle says when the chart is by the solar terms; the dark scheme follows the
reader's setting; and printed on A4 the page takes at most two sheets, its tables, drawings
and headings kept from being cut or parted from what follows. Screenshots at both widths are
kept in BUILD_DIR/artefacts/browser/ (looked at, never compared).

Exits 77 (skipped) when chromium is not installed, unless CI is set: there it must be.
"""

import base64
import html.parser
import json
import os
import re
import select
import shutil
import subprocess
import sys
import tempfile

BIRTHS = [
    # name, sex, born, extra options
    ("Ann", "f", "1970-07-20T08:15", []),
    ("Zoë <b>&amp; Bo</b>", "m", "1962-03-05T14:30", []),
    ("Li", "f", "2044-02-01T00:20", []),
    ("Eve", "f", "1988-02-14T00:30", ["--legacy-almanac"]),
    ("Tenzin", "m", "1980-01-20T08:15", ["--place", "Lhasa"]),
    ("Mei", "f", "1970-07-20T08:15", ["--solar-terms"]),
    ("Wolfgang Amadeus Theophilus", "m", "1984-02-04T23:30",
     ["--solar-terms", "--day-starts-at-23", "--place", "Salzburg"]),
    # The longest name taken, one word of 81 letters, and a name in Chinese characters.
    ("Wolfeschlegelsteinhausenbergerdorffwelchevoralternwarengewissenhaftschaferswessen", "m",
     "1962-03-05T14:30", ["--solar-terms"]),
    ("李小龍", "m", "1940-11-27T08:00", ["--solar-terms", "--place", "San Francisco"]),
]

# The ten stems by number, as the tables of the solar terms name them.
STEMS = [None, ("Jia", "甲"), ("Yi", "乙"), ("Bing", "丙"), ("Ding", "丁"), ("Wu", "戊"),
         ("Ji", "己"), ("Geng", "庚"), ("Xin", "辛"), ("Ren", "壬"), ("Gui", "癸")]

WIDTHS = [(1000, 1400, False), (390, 844, True)]


class Text(html.parser.HTMLParser):
    """The text of a document, as the DOM holds it outside <style> and <script>."""

    def __init__(self):
        super().__init__(convert_charrefs=True)
        self.parts, self.skip = [], 0

    def handle_starttag(self, tag, attrs):
        self.skip += tag in ("style", "script")

    def handle_endtag(self, tag):
        self.skip -= tag in ("style", "script")

    def handle_data(self, data):
        if not self.skip:
            self.parts.append(data)


def text_of(document):
    parser = Text()
    parser.feed(document)
    return " ".join(" ".join(parser.parts).split())


def browse(chromium, profile, url, extra):
    """Runs chromium headless on `url`; its standard output and its console lines."""
    run = subprocess.run(
        [chromium, "--headless", "--disable-gpu", "--no-sandbox", "--no-first-run",
         "--user-data-dir=" + profile, "--enable-logging=stderr", "--v=0", *extra, url],
        capture_output=True, text=True, timeout=120, check=False,
        env=dict(os.environ, HOME=profile))
    if run.returncode != 0:
        sys.exit(f"chromium exited with {run.returncode} on {url}: {run.stderr[-2000:]}")
    console = [line for line in run.stderr.splitlines() if ":CONSOLE" in line]
    return run.stdout, console


class DevTools:
    """One headless chromium driven through the DevTools protocol on a pipe: commands go to
    its descriptor 3, replies and events come from its descriptor 4, each a JSON text ended by
    a NUL byte."""

    def __init__(self, chromium, profile):
        commands_read, self.commands = os.pipe()
        self.replies, replies_write = os.pipe()

        def on_3_and_4():
            low, high = os.dup(commands_read), os.dup(replies_write)
            os.dup2(low, 3)
            os.dup2(high, 4)

        self.process = subprocess.Popen(
            [chromium, "--headless", "--disable-gpu", "--no-sandbox", "--no-first-run",
             "--user-data-dir=" + profile, "--remote-debugging-pipe", "about:blank"],
            pass_fds=(3, 4), preexec_fn=on_3_and_4, stdout=subprocess.DEVNULL,
            stderr=subprocess.DEVNULL, env=dict(os.environ, HOME=profile))
        os.close(commands_read)
        os.close(replies_write)
        self.pending, self.events, self.last = b"", [], 0
        target = self.call("Target.createTarget", {"url": "about:blank"})["targetId"]
        self.session = self.call("Target.attachToTarget",
                                 {"targetId": target, "flatten": True})["sessionId"]
        self.call("Page.enable", session=True)

    def receive(self):
        while b"\0" not in self.pending:
            if not select.select([self.replies], [], [], 60)[0]:
                raise TimeoutError("chromium gave no reply in 60 s")
            chunk = os.read(self.replies, 1 << 20)
            if not chunk:
                raise RuntimeError("chromium closed the pipe")
            self.pending += chunk
        message, self.pending = self.pending.split(b"\0", 1)
        return json.loads(message)

    def call(self, method, params=None, session=False):
        self.last += 1
        message = {"id": self.last, "method": method, "params": params or {}}
        if session:
            message["sessionId"] = self.session
        os.write(self.commands, json.dumps(message).encode() + b"\0")
        while True:
            reply = self.receive()
            if reply.get("id") == self.last:
                if "error" in reply:
                    raise RuntimeError(f"{method}: {reply['error']}")
                return reply["result"]
            self.events.append(reply)

    def wait_for(self, event):
        while True:
            for i, e in enumerate(self.events):
                if e.get("method") == event:
                    return self.events.pop(i)
            self.events.append(self.receive())

    def load(self, url, width, height, mobile, scheme="light"):
        self.call("Emulation.setDeviceMetricsOverride",
                  {"width": width, "height": height, "deviceScaleFactor": 1, "mobile": mobile},
                  session=True)
        self.call("Emulation.setEmulatedMedia",
                  {"media": "", "features": [{"name": "prefers-color-scheme", "value": scheme}]},
                  session=True)
        self.events = [e for e in self.events if e.get("method") != "Page.loadEventFired"]
        self.call("Page.navigate", {"url": url}, session=True)
        self.wait_for("Page.loadEventFired")

    def value(self, expression):
        """What a JavaScript expression gives, run by the browser on the page (not by the page,
        which runs no script)."""
        result = self.call("Runtime.evaluate",
                           {"expression": f"JSON.stringify({expression})", "returnByValue": True},
                           session=True)
        if "exceptionDetails" in result:
            raise RuntimeError(f"{expression}: {result['exceptionDetails']}")
        return json.loads(result["result"]["value"])

    def screenshot(self, path, width):
        height = self.value("document.documentElement.scrollHeight")
        data = self.call("Page.captureScreenshot",
                         {"captureBeyondViewport": True,
                          "clip": {"x": 0, "y": 0, "width": width, "height": height, "scale": 1}},
                         session=True)["data"]
        with open(path, "wb") as out:
            out.write(base64.b64decode(data))

    def print_pdf(self):
        data = self.call("Page.printToPDF", {"preferCSSPageSize": True, "printBackground": True},
                         session=True)["data"]
        return base64.b64decode(data)

    def close(self):
        self.process.kill()
        self.process.wait()
        os.close(self.commands)
        os.close(self.replies)


# What the page lays out, as the browser measures it.
LAYOUT = """({
  window: innerWidth,
  scrolled: document.documentElement.scrollWidth,
  blocks: [...document.querySelectorAll('table, svg, pre, h1, h2, p')].map(e => {
    const r = e.getBoundingClientRect();
    return {what: e.tagName + '.' + (e.className.baseVal ?? e.className), left: r.left,
            right: r.right, inner: e.scrollWidth, outer: e.clientWidth};
  }),
  wheel: [...document.querySelectorAll('svg g.stage')].map(g => {
    const box = g.querySelector('rect').getBoundingClientRect();
    return [...g.querySelectorAll('text')].map(t => {
      const r = t.getBoundingClientRect();
      return {text: t.textContent,
              px: t.getScreenCTM().a * parseFloat(getComputedStyle(t).fontSize),
              inside: r.left >= box.left && r.right <= box.right && r.top >= box.top &&
                      r.bottom <= box.bottom};
    });
  }).flat(),
})"""

# The cells of the tables of the solar terms and of the compatibility chart, by row.
CELLS = """(selector => [...document.querySelectorAll(selector + ' tr')].map(
    tr => [...tr.children].map(c => c.innerText.replace(/\\s+/g, ' ').trim())))"""

PRINTED = """({
  tables: [...document.querySelectorAll('table, svg')].map(e => getComputedStyle(e).breakInside),
  headings: [...document.querySelectorAll('h2')].map(e => getComputedStyle(e).breakAfter),
})"""

COLOURS = """[getComputedStyle(document.body).backgroundColor, getComputedStyle(document.body).color,
              getComputedStyle(document.querySelector('svg rect')).fill]"""


def luminance(colour):
    r, g, b = (int(x) for x in re.findall(r"\d+", colour)[:3])
    return (0.2126 * r + 0.7152 * g + 0.0722 * b) / 255


def compat_rows(text_form):
    """The rows of the compatibility chart of the text form (its last screen): the cells
    between the frame's sides and the bars."""
    rows = []
    for line in text_form.split("\f")[-1].splitlines():
        if line.startswith("║") and "│" in line:
            rows.append([" ".join(c.split()) for c in line.strip("║").split("│")])
    return rows


def check_layout(devtools, born, width, failures):
    # The screen's width, not the window's: a phone's browser widens its window to a page
    # that is too wide.
    layout = devtools.value(LAYOUT)
    if max(layout["scrolled"], layout["window"]) > width:
        failures.append(f"{born} at {width}: the page scrolls sideways "
                        f"({layout['scrolled']} wide, its window {layout['window']})")
    for block in layout["blocks"]:
        if block["left"] < 0 or block["right"] > width + 0.5:
            failures.append(f"{born} at {width}: {block['what']} reaches past the window "
                            f"({block['left']:.0f} to {block['right']:.0f})")
        if block["inner"] > block["outer"] + 1 and block["outer"] > 0:
            failures.append(f"{born} at {width}: {block['what']} is cut "
                            f"({block['inner']} wide in {block['outer']})")
    if len(layout["wheel"]) != 20:
        failures.append(f"{born} at {width}: the wheel has {len(layout['wheel'])} texts")
    for text in layout["wheel"]:
        if text["px"] < 12:
            failures.append(f"{born} at {width}: the wheel's {text['text']!r} is "
                            f"{text['px']:.1f} px high")
        if not text["inside"]:
            failures.append(f"{born} at {width}: the wheel's {text['text']!r} leaves its box")


def check_solar_tables(devtools, born, chart, failures):
    keys = ("hour", "day", "month", "year")
    pillars = devtools.value(CELLS + "('table.pillars.solar')")
    wanted = [["", "Hour", "Day", "Month", "Year"],
              ["Pillar"] + [f'{chart["pillars"][k]["stem_character"]}'
                            f'{chart["pillars"][k]["branch_character"]} '
                            f'{chart["pillars"][k]["stem_name"]} '
                            f'{chart["pillars"][k]["branch_name"]}' for k in keys],
              ["Ten god"] + [chart["ten_gods"][k]["stem"] for k in keys],
              ["Na yin"] + [chart["na_yin"][k]["name"] for k in keys]]
    if pillars != wanted:
        failures.append(f"{born}: the pillars by the solar terms are {pillars}, not {wanted}")
    hidden = devtools.value(CELLS + "('table.pillars.hidden')")
    stems = [" ".join(f"{STEMS[s][0]} {STEMS[s][1]} {god}"
                      for s, god in zip(chart["hidden_stems"][k], chart["ten_gods"][k]["hidden"]))
             for k in keys]
    wanted = [["", "Hour", "Day", "Month", "Year"],
              ["Branch"] + [f'{chart["pillars"][k]["branch_character"]} '
                            f'{chart["pillars"][k]["branch_name"]}' for k in keys],
              ["Hidden stems"] + stems]
    if hidden != wanted:
        failures.append(f"{born}: the hidden stems are {hidden}, not {wanted}")
    decades = devtools.value(CELLS + "('table.decades')")
    wanted = [[f'{d["start_year"]}–{d["start_year"] + 9} age {d["age"]} '
               f'{d["stem_character"]}{d["branch_character"]} {d["stem_name"]} {d["branch_name"]}'
               for d in chart["luck"]["pillars"]]]
    if decades != wanted or len(wanted[0]) != 8:
        failures.append(f"{born}: the decades are {decades}, not {wanted}")


def check_page(devtools, url, born, chart, text_form, artefacts, number, failures):
    for width, height, mobile in WIDTHS:
        devtools.load(url, width, height, mobile)
        check_layout(devtools, born, width, failures)
        devtools.screenshot(os.path.join(artefacts, f"chart{number}-{width}.png"), width)
    details = devtools.value("document.querySelector('.details').innerText")
    if ("by the solar terms" in details) != chart["solar_terms"]:
        failures.append(f"{born}: the subtitle {details!r} and the solar terms disagree")
    if chart["solar_terms"]:
        check_solar_tables(devtools, born, chart, failures)
    compat = devtools.value(CELLS + "('table.compatibility')")
    wanted = compat_rows(text_form)
    if compat != wanted or len(wanted) != 13:
        failures.append(f"{born}: the compatibility chart is {compat}, not {wanted}")
    # The colours by the reader's setting: dark paper and light ink, and the other way round.
    light = devtools.value(COLOURS)
    devtools.load(url, 1000, 1400, False, "dark")
    dark = devtools.value(COLOURS)
    if not (luminance(light[0]) > 0.8 > 0.3 > luminance(light[1])):
        failures.append(f"{born}: the light scheme is {light}")
    if not (luminance(dark[0]) < 0.2 < 0.7 < luminance(dark[1])) or dark[2] == light[2]:
        failures.append(f"{born}: the dark scheme is {dark} (light {light})")
    # Print: A4, two sheets at most, nothing the style lets a page break cut.
    devtools.load(url, 1000, 1400, False)
    pdf = devtools.print_pdf()
    sheets = re.findall(rb"/MediaBox\s*\[\s*0\s+0\s+([\d.]+)\s+([\d.]+)\s*\]", pdf)
    if not 1 <= len(sheets) <= 2 or any(abs(float(w) - 595.3) > 1 or abs(float(h) - 841.9) > 1
                                          for w, h in sheets):
        failures.append(f"{born}: printed on {len(sheets)} sheets of {sheets}")
    devtools.call("Emulation.setEmulatedMedia", {"media": "print"}, session=True)
    printed = devtools.value(PRINTED)
    if set(printed["tables"]) != {"avoid"} or set(printed["headings"]) != {"avoid"}:
        failures.append(f"{born}: in print tables break {printed['tables']}, headings "
                        f"{printed['headings']}")


def main():
    build = sys.argv[1]
    chromium = shutil.which("chromium") or shutil.which("chromium-browser")
    if not chromium:
        if os.environ.get("CI"):
            sys.exit("chromium is not installed, and CI installs it")
        print("chromium is not installed: skipped")
        sys.exit(77)
    program = os.path.join(build, "bin", "horoscope")
    artefacts = os.path.join(build, "artefacts", "browser")
    os.makedirs(artefacts, exist_ok=True)
    failures = []
    with tempfile.TemporaryDirectory(prefix="horoscope-browser-") as scratch:
        profile = os.path.join(scratch, "profile")
        pages = []
        for number, (name, sex, born, extra) in enumerate(BIRTHS, 1):
            given = ["--name", name, "--sex", sex, "--born", born, *extra]

            def form(kind, given=given):
                return subprocess.run([program, *given, "--format", kind], capture_output=True,
                                      check=True).stdout

            page = form("html")
            chart = json.loads(form("json"))
            path = os.path.join(scratch, f"chart{number}.html")
            with open(path, "wb") as out:
                out.write(page)
            url = "file://" + path
            pages.append((url, born, chart, form("text").decode(), number))
            dom, console = browse(chromium, profile, url, ["--dump-dom"])
            if console:
                failures.append(f"{born}: console messages: {console}")
            text = text_of(dom)
            wanted = [name, "Wheel of Fortune"]
            for key in ("hour", "day", "month", "year"):
                pillar = chart["pillars"][key]
                wanted += [pillar["stem_character"], pillar["branch_character"],
                           f'{pillar["stem_name"]} {pillar["stem"]}',
                           f'{pillar["branch_name"]} {pillar["roman"]}']
            wanted += [stage["stage"] for stage in chart["wheel"]["stages"]]
            for words in wanted:
                if words not in text:
                    failures.append(f"{born}: the page's text lacks {words!r}")

        # The check itself: a page that loads from outside is reported.
        bad = os.path.join(scratch, "outside.html")
        with open(bad, "wb") as out:
            out.write(page.replace(b"</main>", b'<img src="http://127.0.0.1:9/x.png"></main>'))
        if not browse(chromium, profile, "file://" + bad, ["--dump-dom"])[1]:
            failures.append("an image from outside the page gave no console message")

        devtools = DevTools(chromium, os.path.join(scratch, "devtools"))
        try:
            for url, born, chart, text_form, number in pages:
                check_page(devtools, url, born, chart, text_form, artefacts, number, failures)
            # The checks themselves: a table too wide for a phone is found, and so is a page
            # printed on three sheets.
            wide = os.path.join(scratch, "wide.html")
            with open(wide, "wb") as out:
                out.write(page.replace(b"</main>", b'<table><tr><td><div style="width:600px">x</div>'
                                       b'</td></tr></table></main>'))
            found = []
            devtools.load("file://" + wide, 390, 844, True)
            check_layout(devtools, "wide", 390, found)
            if not any("reaches past the window" in f for f in found):
                failures.append(f"a table 600 px wide was not found at 390 px: {found}")
            long = os.path.join(scratch, "long.html")
            with open(long, "wb") as out:
                out.write(page.replace(b"</main>", b"<p>x</p>" * 300 + b"</main>"))
            devtools.load("file://" + long, 1000, 1400, False)
            if len(re.findall(rb"/MediaBox", devtools.print_pdf())) <= 2:
                failures.append("a page of 300 more paragraphs printed on two sheets")
        finally:
            devtools.close()

    for failure in failures:
        print(failure)
    sys.exit(1 if failures else 0)


if __name__ == "__main__":
    main()
