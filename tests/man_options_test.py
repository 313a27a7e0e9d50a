#!/usr/bin/python3
"""Checks that a program's --help and its manual page name the same options, and that every
environment variable --help names has its entry in the page.

    man_options_test.py BUILD_DIR PROGRAM

The options of --help are those on its lines that start with blanks and a dash. The options of
the page are those of the tags of its OPTIONS section as `man -l` shows it (the lines indented
by exactly the section's indent). In both, every word that starts with a dash counts, up to the
description (after a gap of two blanks, or a capitalised word); "--print=DEST" counts as
"--print". The environment variables are the upper-case words with an underscore
(HOROSCOPE_DATA, $XDG_DATA_HOME) anywhere in --help, and those of the tags of the page's
ENVIRONMENT section. Exits 77 (skipped) when man is not installed.
"""

import os
import re
import shutil
import subprocess
import sys

OPTION = re.compile(r"^(-[A-Za-z0-9]|--[A-Za-z0-9][-A-Za-z0-9]*)")
VARIABLE = re.compile(r"\b[A-Z][A-Z0-9]*(?:_[A-Z0-9]+)+\b")


def options_of(text):
    """The options named at the start of one line of a help text or a page's tag: the words
    before the first gap of two blanks and before the first capitalised word."""
    found = []
    for word in re.split(r"\s{2,}", text.strip())[0].split():
        match = OPTION.match(word)
        if match:
            found.append(match.group(1))
        elif word[:1].isupper():
            break  # the description has begun
    return found


def help_text(program):
    run = subprocess.run([program, "--help"], capture_output=True, text=True, check=False)
    if run.returncode != 0:
        sys.exit(f"{program} --help exited with {run.returncode}: {run.stderr}")
    return run.stdout


def help_options(text):
    found = []
    for line in text.splitlines():
        if re.match(r"^[ \t]+-", line):
            found += options_of(line)
    return found


def page_text(page):
    env = dict(os.environ, LC_ALL="C", MANWIDTH="80")
    run = subprocess.run(["man", "-l", page], capture_output=True, text=True, env=env, check=False)
    if run.returncode != 0 or run.stderr:
        sys.exit(f"man -l {page} failed: {run.stderr}")
    return run.stdout.splitlines()


def section_tags(lines, name, page):
    """The lines of a section's tags: those indented by exactly the section's indent."""
    try:
        start = lines.index(name) + 1
    except ValueError:
        sys.exit(f"{page} has no {name} section")
    end = next((i for i in range(start, len(lines)) if re.match(r"^\S", lines[i])), len(lines))
    section = [line for line in lines[start:end] if line.strip()]
    if not section:
        sys.exit(f"the {name} section of {page} is empty")
    indent = min(len(line) - len(line.lstrip(" ")) for line in section)
    return [line for line in section if len(line) - len(line.lstrip(" ")) == indent]


def page_options(lines, page):
    found = []
    for line in section_tags(lines, "OPTIONS", page):
        if line.lstrip().startswith("-"):
            found += options_of(line)
    return found


def page_variables(lines, page):
    found = []
    for line in section_tags(lines, "ENVIRONMENT", page):
        found += VARIABLE.findall(line)
    return found


def main():
    build, name = sys.argv[1], sys.argv[2]
    if shutil.which("man") is None:
        print("man options test: man is not installed, skipped")
        return 77
    help = help_text(os.path.join(build, "bin", name))
    page = os.path.join(build, "share", "man", "man1", name + ".1.gz")
    lines = page_text(page)
    in_help = help_options(help)
    in_page = page_options(lines, page)
    faults = []
    if not in_help:
        faults.append(f"{name} --help lists no option")
    if not in_page:
        faults.append(f"the page {name}(1) lists no option")
    missing = [o for o in dict.fromkeys(in_help) if o not in in_page]
    extra = [o for o in dict.fromkeys(in_page) if o not in in_help]
    if missing:
        faults.append(f"in {name} --help but not in the page's OPTIONS: {' '.join(missing)}")
    if extra:
        faults.append(f"in the page's OPTIONS but not in {name} --help: {' '.join(extra)}")
    variables = list(dict.fromkeys(VARIABLE.findall(help)))
    if not variables:
        faults.append(f"{name} --help names no environment variable")
    unlisted = [v for v in variables if v not in page_variables(lines, page)]
    if unlisted:
        faults.append(f"in {name} --help but not in the page's ENVIRONMENT: {' '.join(unlisted)}")
    if faults:
        print("\n".join(faults))
        return 1
    print(f"{name}: --help and {name}(1) both name {' '.join(dict.fromkeys(in_help))}; "
          f"the page's ENVIRONMENT has {' '.join(variables)}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
