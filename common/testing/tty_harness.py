#!/usr/bin/python3
"""Drives a full-screen program in a pseudo-terminal and reads its screen through pyte.

Run it with Debian's interpreter (it has python3-pyte):

    /usr/bin/python3 tty_harness.py SCENARIO --binary build/bin/changes [--verbose]

A scenario is a text file of one command per line; '#' starts a comment line. Rows and
columns are 1-based, as the program's own screen positions. Texts are double-quoted and
take Python escapes ("\\r" is Enter, "\\x1b[A" the Up key, "\\u00fc" a u-umlaut).

    size COLUMNS ROWS          terminal size before start (default 80 25)
    env NAME=VALUE             environment of the program (TERM=xterm-256color, LANG=C.UTF-8);
                               $NAME in VALUE is taken from the harness's own environment
    start [ARG ...]            starts the binary with these arguments
    wait ROW COL "text"        waits (up to 30 s) until text stands at (COL, ROW)
    find "text"                waits (up to 30 s) until text stands anywhere on the screen
    absent "text"              text stands nowhere on the screen now
    expect ROW COL "text"      text stands there now
    row ROW "text"             the whole row, trailing blanks removed, is text (waits for it,
                               as colour, plain and cursor do: a screen may come in pieces)
    colour ROW COL FG BG       PC colours of a cell (FG 0-15, BG 0-7)
    plain ROW COL bold|normal  a cell in the terminal's own colours, bold or not
    nocolour                   no SGR sequence the program has sent sets a colour
    noescape                   the program has sent no escape character at all
    cursor ROW COL             where the cursor stands
    send "keys"                types the bytes (UTF-8)
    pause MILLISECONDS         lets time pass
    resize COLUMNS ROWS        resizes the terminal (the program gets SIGWINCH)
    signal NAME                sends a signal (INT, TERM, HUP, ...) to the program
    exit STATUS                waits for the end; STATUS is a number or a signal name
    restored                   after the end: line mode, echo and the cursor are back,
                               colours reset
    dump                       prints the screen (for writing a scenario)

Exit status 0 when every step held; otherwise the failing step and the screen are printed
and the status is 1. The module can also be imported: Terminal is the pty and its screen.
"""

import argparse
import fcntl
import os
import re
import select
import shlex
import signal
import struct
import sys
import termios
import time

import pyte

# How long a step waits for the screen to show what it expects. A screen check that holds
# goes on at once, so only a failing step waits this long; a loaded machine may take seconds to
# draw a screen.
TIMEOUT = 30.0

# A Select Graphic Rendition sequence, and a parameter of it that sets a colour.
SGR = re.compile(rb"\x1b\[([0-9;:]*)m")
COLOUR_PARAM = re.compile(rb"3[0-9]|4[0-9]|9[0-7]|10[0-7]")

# pyte's colour names (bright ones come as bold) to PC colour numbers.
PC_COLOUR = {"black": 0, "blue": 1, "green": 2, "cyan": 3, "red": 4, "magenta": 5,
             "brown": 6, "white": 7}


class Terminal:
    def __init__(self, argv, columns=80, rows=25, env=None):
        self.columns, self.rows = columns, rows
        self.screen = pyte.Screen(columns, rows)
        self.stream = pyte.ByteStream(self.screen)
        self.output = bytearray()
        self.status = None
        environment = dict(os.environ)
        environment.update({"TERM": "xterm-256color", "LANG": "C.UTF-8", "LC_ALL": "C.UTF-8"})
        environment.update(env or {})
        # The terminal's mode is read before the program starts: read after the fork, it may
        # already be the program's own (a loaded machine runs the child first).
        self.fd, terminal = os.openpty()
        fcntl.ioctl(terminal, termios.TIOCSWINSZ, struct.pack("HHHH", rows, columns, 0, 0))
        self.initial_mode = termios.tcgetattr(terminal)
        self.pid = os.fork()
        if self.pid == 0:
            try:
                os.close(self.fd)
                os.login_tty(terminal)
                os.execve(argv[0], argv, environment)
            finally:
                os._exit(127)
        os.close(terminal)

    def pump(self, timeout=0.05):
        """Reads what the program wrote within timeout seconds."""
        end = time.time() + timeout
        while True:
            left = max(0.0, end - time.time())
            ready, _, _ = select.select([self.fd], [], [], left)
            if not ready:
                return
            try:
                data = os.read(self.fd, 65536)
            except OSError:
                data = b""
            if not data:
                self.reap(block=False)
                return
            self.output += data
            self.stream.feed(data)

    def reap(self, block):
        if self.status is None:
            pid, status = os.waitpid(self.pid, 0 if block else os.WNOHANG)
            if pid != 0:
                self.status = status
        return self.status

    def send(self, data):
        os.write(self.fd, data)

    def text(self, row, column, length):
        line = self.screen.buffer[row - 1]
        return "".join(line[column - 1 + i].data for i in range(length)
                       if column - 1 + i < self.columns)

    def all_text(self):
        return "\n".join(self.text(r, 1, self.columns) for r in range(1, self.rows + 1))

    def row(self, row):
        return self.text(row, 1, self.columns).rstrip()

    def colour(self, row, column):
        char = self.screen.buffer[row - 1][column - 1]
        fg = PC_COLOUR.get(char.fg, -1) + (8 if char.bold else 0)
        bg = PC_COLOUR.get(char.bg, -1)
        return fg, bg

    def wait(self, condition, timeout=TIMEOUT):
        end = time.time() + timeout
        while time.time() < end:
            if condition():
                return True
            self.pump(0.05)
        return condition()

    def settle(self, quiet=0.3, timeout=TIMEOUT):
        """Reads until the program has written nothing for quiet seconds."""
        end = time.time() + timeout
        while time.time() < end:
            before = len(self.output)
            self.pump(quiet)
            if len(self.output) == before:
                return

    def resize(self, columns, rows):
        self.columns, self.rows = columns, rows
        self.screen.resize(rows, columns)
        fcntl.ioctl(self.fd, termios.TIOCSWINSZ, struct.pack("HHHH", rows, columns, 0, 0))
        os.kill(self.pid, signal.SIGWINCH)

    def wait_exit(self, timeout=TIMEOUT):
        end = time.time() + timeout
        while self.reap(block=False) is None and time.time() < end:
            self.pump(0.05)
        self.pump(0.1)
        return self.status

    def dump(self):
        lines = ["+" + "-" * self.columns + "+"]
        lines += ["|" + self.text(r, 1, self.columns) + "|" for r in range(1, self.rows + 1)]
        lines.append("+" + "-" * self.columns + "+ cursor (%d, %d)%s" % (
            self.screen.cursor.y + 1, self.screen.cursor.x + 1,
            " hidden" if self.screen.cursor.hidden else ""))
        return "\n".join(lines)


def unquote(text):
    return text.encode("latin-1", "backslashreplace").decode("unicode_escape")


def run_scenario(path, binary, show):
    terminal = None
    size = (80, 25)
    env = {}
    with open(path, encoding="utf-8") as f:
        lines = f.read().splitlines()
    for number, line in enumerate(lines, 1):
        words = shlex.split(line, comments=True, posix=True) if line.strip() else []
        if not words:
            continue
        command, args = words[0], words[1:]
        where = "%s:%d: %s" % (path, number, line.strip())
        ok, detail = True, ""
        if command == "size":
            size = (int(args[0]), int(args[1]))
        elif command == "env":
            name, _, value = args[0].partition("=")
            env[name] = os.path.expandvars(value)
        elif command == "start":
            terminal = Terminal([binary] + args, size[0], size[1], env)
        elif command in ("wait", "expect"):
            r, c, text = int(args[0]), int(args[1]), unquote(args[2])
            check = lambda: terminal.text(r, c, len(text)) == text
            ok = terminal.wait(check) if command == "wait" else (terminal.pump(0.05) or check())
            detail = "found %r" % terminal.text(r, c, len(text))
        elif command == "find":
            text = unquote(args[0])
            ok = terminal.wait(lambda: text in terminal.all_text())
            detail = "not on the screen"
        elif command == "absent":
            text = unquote(args[0])
            terminal.pump(0.05)
            ok = text not in terminal.all_text()
            detail = "on the screen"
        elif command == "row":
            r, text = int(args[0]), unquote(args[1])
            ok = terminal.wait(lambda: terminal.row(r) == text)
            detail = "found %r" % terminal.row(r)
        elif command == "colour":
            r, c, want = int(args[0]), int(args[1]), (int(args[2]), int(args[3]))
            ok = terminal.wait(lambda: terminal.colour(r, c) == want)
            detail = "found %r" % (terminal.colour(r, c),)
        elif command == "plain":
            r, c, want = int(args[0]), int(args[1]), args[2] == "bold"
            cell = lambda: terminal.screen.buffer[r - 1][c - 1]
            ok = terminal.wait(lambda: (cell().fg, cell().bg, cell().bold) == ("default", "default",
                                                                               want))
            char = cell()
            detail = "found %s on %s%s" % (char.fg, char.bg, ", bold" if char.bold else "")
        elif command == "nocolour":
            terminal.pump(0.05)
            found = [m.group(0) for m in SGR.finditer(bytes(terminal.output))
                     if any(COLOUR_PARAM.fullmatch(p) for p in m.group(1).split(b";"))]
            ok = not found
            detail = "sent %r" % found[:5]
        elif command == "noescape":
            terminal.pump(0.05)
            ok = b"\x1b" not in terminal.output
            detail = "sent %r" % bytes(terminal.output[:60])
        elif command == "cursor":
            want = (int(args[0]), int(args[1]))
            got = lambda: (terminal.screen.cursor.y + 1, terminal.screen.cursor.x + 1)
            ok = terminal.wait(lambda: got() == want)
            detail = "found %r" % (got(),)
        elif command == "send":
            terminal.send(unquote(args[0]).encode("utf-8"))
        elif command == "pause":
            terminal.pump(int(args[0]) / 1000.0)
        elif command == "resize":
            terminal.resize(int(args[0]), int(args[1]))
        elif command == "signal":
            os.kill(terminal.pid, getattr(signal, "SIG" + args[0]))
        elif command == "exit":
            status = terminal.wait_exit()
            if status is None:
                ok, detail = False, "still running"
            elif args[0].isdigit():
                ok = os.WIFEXITED(status) and os.WEXITSTATUS(status) == int(args[0])
                detail = "wait status %d" % status
            else:
                ok = os.WIFSIGNALED(status) and os.WTERMSIG(status) == getattr(signal,
                                                                              "SIG" + args[0])
                detail = "wait status %d" % status
        elif command == "restored":
            mode = termios.tcgetattr(terminal.fd)
            flags = [(0, termios.ICRNL | termios.IXON), (1, termios.OPOST),
                     (3, termios.ICANON | termios.ECHO | termios.ISIG | termios.IEXTEN)]
            same = all((mode[i] & bits) == (terminal.initial_mode[i] & bits) for i, bits in flags)
            attrs = terminal.screen.cursor.attrs
            plain = attrs.fg == "default" and attrs.bg == "default" and not attrs.bold
            ok = same and plain and not terminal.screen.cursor.hidden
            detail = "line mode %s, colours %s, cursor %s" % (
                "restored" if same else "NOT restored", "reset" if plain else "NOT reset",
                "hidden" if terminal.screen.cursor.hidden else "shown")
        elif command == "dump":
            terminal.pump(0.2)
            print(terminal.dump())
        else:
            ok, detail = False, "unknown command"
        if show:
            print(("ok   " if ok else "FAIL ") + where)
        if not ok:
            print("FAIL %s (%s)" % (where, detail))
            if terminal is not None:
                print(terminal.dump())
            if terminal is not None and terminal.reap(block=False) is None:
                os.kill(terminal.pid, signal.SIGKILL)
                terminal.reap(block=True)
            return 1
    if terminal is not None and terminal.reap(block=False) is None:
        os.kill(terminal.pid, signal.SIGKILL)
        terminal.reap(block=True)
    return 0


def main():
    parser = argparse.ArgumentParser(description="Run a terminal scenario against a program.")
    parser.add_argument("scenario")
    parser.add_argument("--binary", required=True)
    parser.add_argument("--verbose", action="store_true", help="print every step")
    options = parser.parse_args()
    sys.exit(run_scenario(options.scenario, options.binary, options.verbose))


if __name__ == "__main__":
    main()
