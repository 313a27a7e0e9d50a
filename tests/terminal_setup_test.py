#!/usr/bin/python3
"""Checks what each program does when it cannot take over its terminal.

    terminal_setup_test.py BUILD_DIR

Each program is started on a pseudo-terminal with one descriptor left beside the three
standard ones (enough for the loader, too few for the wake pipe of the terminal guard). It
must end at once, before any screen, with the exit status and the one line on standard error
its main gives that failure, the terminal's settings untouched.

Under UndefinedBehaviorSanitizer the check of an object's type (vptr) needs descriptors of its
own, so horoscope, whose screen is checked before the terminal is taken, is then not run.
"""

import os
import pty
import resource
import select
import sys
import termios
import time

# Program, exit status, standard error, and whether it can be run so under the sanitizer.
CASES = [
    ("horoscope", 71, "horoscope: Unable to take over the terminal: pipe: Too many open files\n",
     False),
    ("changes", 1, "changes: cannot take over the terminal: pipe: Too many open files\n", True),
]


def type_checked(program):
    """Whether the program is built with the sanitizer's check of dynamic types."""
    with open(program, "rb") as binary:
        return b"__ubsan_handle_dynamic_type_cache_miss" in binary.read()


def run(program):
    """Runs the program on a pseudo-terminal; its exit status, standard error, what it
    showed on the terminal and the terminal's settings before and after."""
    errors_read, errors_write = os.pipe()
    pid, master = pty.fork()
    if pid == 0:
        os.dup2(errors_write, 2)
        _, hard = resource.getrlimit(resource.RLIMIT_NOFILE)
        os.closerange(3, 65536)  # whatever the test's own runner left open
        resource.setrlimit(resource.RLIMIT_NOFILE, (4, hard))
        os.environ["TERM"] = "xterm"
        try:
            os.execv(program, [program])
        finally:
            os._exit(127)
    os.close(errors_write)
    before = termios.tcgetattr(master)
    errors, shown = b"", b""
    deadline = time.monotonic() + 30
    open_ends = [errors_read, master]
    while open_ends and time.monotonic() < deadline:
        ready, _, _ = select.select(open_ends, [], [], 1)
        for end in ready:
            try:
                chunk = os.read(end, 4096)
            except OSError:  # the terminal's other side has gone
                chunk = b""
            if not chunk:
                open_ends.remove(end)
            elif end == errors_read:
                errors += chunk
            else:
                shown += chunk
    _, status = os.waitpid(pid, 0)
    after = termios.tcgetattr(master)
    os.close(errors_read)
    os.close(master)
    return os.waitstatus_to_exitcode(status), errors.decode(), shown, before, after


def main():
    build = sys.argv[1]
    failed = False
    for name, status, message, under_sanitizer in CASES:
        program = os.path.join(build, "bin", name)
        if not under_sanitizer and type_checked(program):
            print(f"{name}: not run: built with the sanitizer's type check")
            continue
        got_status, errors, shown, before, after = run(program)
        for what, got, expected in [("status", got_status, status), ("error", errors, message),
                                    ("screen", shown, b""), ("settings", after, before)]:
            if got != expected:
                print(f"{name}: {what} {got!r}, expected {expected!r}")
                failed = True
    sys.exit(1 if failed else 0)


if __name__ == "__main__":
    main()
