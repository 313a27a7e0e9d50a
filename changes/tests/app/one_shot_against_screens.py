#!/usr/bin/python3
"""One-shot readings against the reading screens of the real program in a real terminal.

    /usr/bin/python3 one_shot_against_screens.py BINARY LINES...

For each line set given (six values 6 to 9, bottom line first), types the lines at menu
entry 4 and reads the hexagram screen (number, name, title, judgment), the line-text page (its
heading, and the lines the screen shows in yellow, the changing ones) and the screen of the
hexagram they lead to (number, name, title, judgment); then runs
`BINARY --lines ... --format json` and `--format text` without a terminal and checks that they
hold the same figures and texts. Exit status 0 when all held.
"""

import json
import os
import subprocess
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..",
                                "common", "testing"))
from tty_harness import Terminal  # noqa: E402

YELLOW = 14

class Failed(Exception):
    pass


def screens_of(binary, lines):
    """What the screens show for `lines`: the hexagram's number, name, title, judgment rows,
    the page's rows with their colours, and the resulting hexagram's number, name, title."""
    t = Terminal([binary])

    def wait(row, column, text):
        if not t.wait(lambda: t.text(row, column, len(text)) == text):
            raise Failed("%s: (%d,%d) want %r\n%s" % (lines, row, column, text, t.dump()))

    def hexagram():
        wait(24, 2, "OPTIONS: 1-1st Gram")
        t.pump(0.1)
        number, name = t.text(2, 33, 48).split(None, 1)
        return int(number), name.strip(), t.row(16).strip()

    wait(24, 18, "Do you have a color monitor? (Y/N) ")
    t.send(b"y\r")
    wait(22, 28, "Select an Option: ")
    t.send(b"4\r")
    wait(24, 4, "Do you wish to record this session? (Y/N) ")
    t.send(b"n\r")
    wait(2, 8, "Enter the Line number (6,7,8,9): ")
    t.send("".join(value + "\r" for value in lines).encode())
    def judgment():
        rows = [t.text(18 + j, 2, 79).rstrip() for j in range(5)]
        while rows and not rows[-1]:
            rows.pop()
        return rows

    shown = {"hexagram": hexagram()}
    shown["judgment"] = judgment()
    t.send(b"2\r")
    wait(1, 10, "%3d." % shown["hexagram"][0])
    t.pump(0.2)
    shown["page"] = [(t.text(4 + p, 2, 79).rstrip(), t.colour(4 + p, 2)[0]) for p in range(1, 19)]
    if any(value in "69" for value in lines):
        t.send(b"3\r")
        wait(24, 2, "OPTIONS")
        shown["second"] = hexagram()
        shown["second_judgment"] = judgment()
    t.send(b"7\r")
    wait(22, 28, "Select an Option: ")
    t.send(b"8\r")
    status = t.wait_exit()
    if status is None or not os.WIFEXITED(status) or os.WEXITSTATUS(status) != 0:
        raise Failed("%s: exit status %r" % (lines, status))
    return shown


def one_shot(binary, lines, form):
    run = subprocess.run([binary, "--lines", lines, "--format", form], capture_output=True,
                         stdin=subprocess.DEVNULL, check=False)
    if run.returncode != 0 or run.stderr:
        raise Failed("%s --format %s: status %d, %r" % (lines, form, run.returncode, run.stderr))
    return run.stdout.decode("utf-8")


def check(binary, lines):
    shown = screens_of(binary, lines)
    reading = json.loads(one_shot(binary, lines, "json"))
    text = one_shot(binary, lines, "text")
    problems = []

    def same(what, got, want):
        if got != want:
            problems.append("%s %s: %r, the screen shows %r" % (lines, what, got, want))

    def names(hexagram):
        return {key: hexagram[key] for key in ("number", "name", "title")} if hexagram else None

    number, name, title = shown["hexagram"]
    same("lines", reading["lines"], [int(v) for v in lines])
    same("hexagram", names(reading["hexagram"]), {"number": number, "name": name, "title": title})
    same("judgment", reading["judgment"], "\n".join(shown["judgment"]))
    # The screen shows the changing lines' texts in yellow, the others in grey.
    page = shown["page"]
    changing = sorted({int(row[0]) for row, colour in page
                       if row[:1] in "123456" and row[:1] and colour == YELLOW})
    same("changing", reading["changing"], changing)
    texts = []
    for position in changing:
        start = next(i for i, (row, _) in enumerate(page) if row.startswith(str(position)))
        end = start + 1
        while end < len(page) and page[end][0].startswith(" "):
            end += 1
        texts.append("\n".join(row for row, _ in page[start:end]))
    same("line_texts", reading["line_texts"], texts)
    if "second" in shown:
        n2, name2, title2 = shown["second"]
        same("second", names(reading["second"]), {"number": n2, "name": name2, "title": title2})
        same("second judgment", reading["second"]["judgment"], "\n".join(shown["second_judgment"]))
    else:
        same("second", reading["second"], None)
    same("method", reading["method"], "lines")
    same("question", reading["question"], None)

    # The text form: the same title, judgment, heading, texts and second hexagram with its
    # judgment; the sign and Chinese name beside the title as the JSON gives them.
    def titled(hexagram, shown_names):
        return "%s %d. %s  %s (%s %s)\n" % ((hexagram["sign"],) + tuple(shown_names) +
                                            (hexagram["character"], hexagram["pinyin"]))

    wanted = [titled(reading["hexagram"], shown["hexagram"])]
    wanted += [row + "\n" for row in shown["judgment"]]
    if changing:
        wanted += [page[0][0] + "\n"] + [t + "\n" for t in texts]
        wanted.append("The changing lines lead to " + titled(reading["second"], shown["second"]))
        wanted += [row + "\n" for row in shown["second_judgment"]]
    else:
        wanted.append("No line changes.\n")
    at = 0
    for part in wanted:
        found = text.find(part, at)
        if found < 0:
            problems.append("%s: the text form lacks %r after position %d:\n%s"
                            % (lines, part, at, text))
            break
        at = found + len(part)
    return problems


def main():
    if len(sys.argv) < 3:
        sys.exit("usage: one_shot_against_screens.py BINARY LINES...")
    binary = sys.argv[1]
    problems = []
    try:
        for lines in sys.argv[2:]:
            problems += check(binary, lines)
    except Failed as failure:
        problems.append(str(failure))
    for problem in problems:
        print("FAIL", problem)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
