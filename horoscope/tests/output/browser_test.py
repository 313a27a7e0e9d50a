#!/usr/bin/python3
"""The HTML form of a chart in a real browser: Debian's chromium, headless.

    browser_test.py BUILD_DIR

For each birth of a small table the page that `horoscope --format html` writes is loaded; the
browser must report nothing on its console (the page's content security policy turns any load
from outside the page into a console message), and the text of the rendered DOM must hold the
querent's name as given and the four pillars with their Chinese characters, as the JSON form
of the same chart gives them, and the five stages of the wheel. A copy of one page with an
outside image added must be reported, so the console check is known to see what it looks for.
A screenshot of each page is kept in BUILD_DIR/artefacts/browser/ (looked at, never compared).

Exits 77 (skipped) when chromium is not installed, unless CI is set: there it must be.
"""

import html.parser
import json
import os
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
]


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
        for number, (name, sex, born, extra) in enumerate(BIRTHS, 1):
            given = ["--name", name, "--sex", sex, "--born", born, *extra]
            page = subprocess.run([program, *given, "--format", "html"], capture_output=True,
                                  check=True).stdout
            chart = json.loads(subprocess.run([program, *given, "--format", "json"],
                                              capture_output=True, check=True).stdout)
            path = os.path.join(scratch, f"chart{number}.html")
            with open(path, "wb") as out:
                out.write(page)
            url = "file://" + path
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
            shot = os.path.join(artefacts, f"chart{number}.png")
            if os.path.exists(shot):
                os.remove(shot)
            browse(chromium, profile, url, ["--screenshot=" + shot, "--window-size=1000,2800"])
            with open(shot, "rb") as picture:
                if picture.read(8) != b"\x89PNG\r\n\x1a\n":
                    failures.append(f"{born}: the screenshot is not a PNG picture")

        # The check itself: a page that loads from outside is reported.
        bad = os.path.join(scratch, "outside.html")
        with open(bad, "wb") as out:
            out.write(page.replace(b"</main>", b'<img src="http://127.0.0.1:9/x.png"></main>'))
        if not browse(chromium, profile, "file://" + bad, ["--dump-dom"])[1]:
            failures.append("an image from outside the page gave no console message")

    for failure in failures:
        print(failure)
    sys.exit(1 if failures else 0)


if __name__ == "__main__":
    main()
