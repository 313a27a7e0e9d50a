#!/usr/bin/python3
"""Checks that the project's documents point at what is there.

    documents_test.py SOURCE_DIR

- Every relative link of README.md, docs/*.md and common/testing/README.md ([text](path))
  names a file or folder of the sources.
- Every path of the sources that they name in backquotes (`horoscope/chart/x.cpp`) exists:
  a path counts when it starts with a top folder of the sources and holds no placeholder
  (<program>, NN, ..., *).
- The README's "Build and test" commands are the ones .ci/run runs as the README's test
  command, word for word, so the two cannot drift apart.
"""

import pathlib
import re
import sys

DOCUMENTS = ["README.md", "common/testing/README.md", "docs/*.md"]
TOP_FOLDERS = ("common/", "horoscope/", "changes/", "tests/", "cmake/", "packaging/",
               "completion/", "docs/", ".ci/")
LINK = re.compile(r"\[[^\]]*\]\(([^)\s]+)\)")
CODE = re.compile(r"`([^`\s]+)`")
PLACEHOLDER = re.compile(r"[<>*]|\.\.\.|NN|\bN\b")


def documents(root):
    for pattern in DOCUMENTS:
        yield from sorted(root.glob(pattern))


def fenced_block(text, heading):
    """The indented lines right after the paragraph break that follows a heading."""
    at = text.find("\n## " + heading + "\n")
    if at < 0:
        return None
    lines = text[at:].split("\n")[2:]
    block = []
    for line in lines:
        if line.startswith("    "):
            block.append(line.strip())
        elif block:
            break
    return block


def main():
    root = pathlib.Path(sys.argv[1]).resolve()
    faults = []
    for doc in documents(root):
        text = doc.read_text(encoding="utf-8")
        name = doc.relative_to(root)
        for target in LINK.findall(text):
            if re.match(r"^[a-z]+:", target) or target.startswith("#"):
                continue
            path = (doc.parent / target.split("#")[0]).resolve()
            if not path.exists():
                faults.append(f"{name}: the link ({target}) names nothing")
        for word in CODE.findall(text):
            word = word.rstrip(".,;:")
            if not word.startswith(TOP_FOLDERS) or PLACEHOLDER.search(word):
                continue
            if not (root / word).exists():
                faults.append(f"{name}: `{word}` is not in the sources")

    readme = (root / "README.md").read_text(encoding="utf-8")
    commands = fenced_block(readme, "Build and test")
    ci = (root / ".ci/run").read_text(encoding="utf-8").split("\n")
    marker = "# The README's test command:"
    if not commands:
        faults.append("README.md has no commands under \"## Build and test\"")
    elif marker not in ci:
        faults.append(f".ci/run has no line \"{marker}\"")
    else:
        start = ci.index(marker) + 1
        ran = [line.strip() for line in ci[start:start + len(commands)]]
        if ran != commands:
            faults.append("README.md's test command is not the one .ci/run runs:\n  " +
                          "\n  ".join(commands) + "\nagainst\n  " + "\n  ".join(ran))

    if faults:
        print("\n".join(faults))
        return 1
    print("the documents' links and paths are there, and .ci/run runs the README's test command")
    return 0


if __name__ == "__main__":
    sys.exit(main())
