#!/usr/bin/python3
"""The glossary over a reading in a real terminal: the real program, the packed texts.

    /usr/bin/python3 glossary_over_reading.py BINARY GLOSSARY_SOURCE

Examines hexagram 11, opens the lower and then the upper glossary window over it, looks up
a word, closes the window, and checks that every cell of the reading, colours included, is
as it was. Exit status 0 when all held.
"""

import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..",
                                "common", "testing"))
from tty_harness import Terminal  # noqa: E402


def first_definition_line(glossary, key):
    with open(glossary, encoding="utf-8") as f:
        lines = f.read().splitlines()
    return lines[lines.index("@" + key) + 1]


def main():
    binary, glossary = sys.argv[1], sys.argv[2]
    t = Terminal([binary])
    failures = []

    def wait(row, column, text):
        if not t.wait(lambda: t.text(row, column, len(text)) == text):
            failures.append("(%d,%d) want %r found %r" % (row, column, text,
                                                          t.text(row, column, len(text))))
            raise SystemExit(report())

    def cells():
        return [[(t.text(r, c, 1), t.colour(r, c)) for c in range(1, 81)] for r in range(1, 25)]

    def snapshot():
        t.settle()
        return cells()

    def report():
        for f in failures:
            print("FAIL", f)
        print(t.dump())
        return 1

    wait(24, 18, "Do you have a color monitor? (Y/N) ")
    t.send(b"y\r")
    wait(22, 28, "Select an Option: ")
    t.send(b"3\r")
    wait(24, 20, "What Number do you wish to see? ")
    t.send(b"11\r")
    wait(2, 33, " 11    T'AI")
    wait(24, 2, "OPTIONS: 1-1st Gram")
    before = snapshot()
    definition = first_definition_line(glossary, "TRULY")

    for window, top in ((b"l", 13), (b"u", 2)):
        t.send(b"5\r")
        wait(24, 13, "Do you want an Upper or Lower Window? (U/L) ")
        t.send(window + b"\r")
        wait(top, 2, "\u2554\u2550\u2550")
        wait(top + 2, 4, " This is the Glossary Look-up Procedure ")
        wait(top + 7, 9, "Enter the Word or Phrase to be checked: ")
        t.send(b"truly\r")
        wait(top + 1, 4, definition)
        wait(top + 8, 11, "      Would you like to check another? (Y/N) ")
        t.send(b"n\r")
        wait(24, 2, "OPTIONS: 1-1st Gram")
        # The cells under the window may be put back after the options line; a loaded machine
        # may take a while.
        t.wait(lambda: cells() == before)
        after = cells()
        for r in range(24):
            for c in range(80):
                if before[r][c] != after[r][c]:
                    failures.append("window %s: cell (%d,%d) was %r, is %r"
                                    % (window.decode(), r + 1, c + 1, before[r][c], after[r][c]))
        if failures:
            return report()

    t.send(b"7\r")
    wait(22, 28, "Select an Option: ")
    t.send(b"8\r")
    status = t.wait_exit()
    if status is None or not os.WIFEXITED(status) or os.WEXITSTATUS(status) != 0:
        failures.append("exit status %r" % status)
        return report()
    return 0


if __name__ == "__main__":
    sys.exit(main())
