#!/usr/bin/python3
"""Runs horoscope in a pseudo-terminal of 80 x 25 read by the pyte terminal emulator.

Usage: pty_session.py BINARY DATA_DIR STEPS_FILE

STEPS_FILE holds one step a line:
  wait TEXT    wait until TEXT is on the screen (gives up after a while)
  send TEXT    type TEXT; \\r, \\x03 and \\x1b escapes are understood
  screen       print the screen, one row a line, between "--- screen" and "--- end"
Afterwards prints "exit N" (or "signal N") and the terminal modes of the pty ("icanon", "echo"
when they are on).
"""
import os
import pty
import select
import sys
import termios
import time

import pyte


def main():
    binary, data_dir, steps_file = sys.argv[1:4]
    screen = pyte.Screen(80, 25)
    stream = pyte.ByteStream(screen)
    pid, fd = pty.fork()
    if pid == 0:
        os.environ["HOROSCOPE_DATA"] = data_dir
        os.environ["TERM"] = "xterm"
        os.execv(binary, [binary])
    import fcntl
    import struct
    fcntl.ioctl(fd, termios.TIOCSWINSZ, struct.pack("HHHH", 25, 80, 0, 0))

    def pump(timeout):
        ready, _, _ = select.select([fd], [], [], timeout)
        if not ready:
            return False
        try:
            data = os.read(fd, 65536)
        except OSError:
            return False
        if not data:
            return False
        stream.feed(data)
        return True

    def text():
        return "\n".join(screen.display)

    for raw in open(steps_file, encoding="utf-8").read().splitlines():
        if not raw.strip():
            continue
        command, _, arg = raw.partition(" ")
        if command == "wait":
            deadline = time.monotonic() + 10
            while arg not in text() and time.monotonic() < deadline:
                pump(0.1)
            if arg not in text():
                print("--- timed out waiting for", arg)
        elif command == "send":
            # Let the program reach its read, so that typed text is not echoed ahead of time.
            while pump(0.05):
                pass
            os.write(fd, arg.encode("utf-8").decode("unicode_escape").encode("latin-1"))
        elif command == "screen":
            while pump(0.1):
                pass
            print("--- screen")
            for row in screen.display:
                print(row.rstrip())
            print("--- end")
    deadline = time.monotonic() + 10
    status = None
    while time.monotonic() < deadline:
        pump(0.05)
        done, status = os.waitpid(pid, os.WNOHANG)
        if done:
            break
    attrs = termios.tcgetattr(fd)
    if status is None:
        print("still running")
        os.kill(pid, 9)
    elif os.WIFEXITED(status):
        print("exit", os.WEXITSTATUS(status))
    else:
        print("signal", os.WTERMSIG(status))
    modes = []
    if attrs[3] & termios.ICANON:
        modes.append("icanon")
    if attrs[3] & termios.ECHO:
        modes.append("echo")
    print("modes", " ".join(modes))


main()
