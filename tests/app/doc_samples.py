#!/usr/bin/env python3
"""Runs the command-line samples of README.md and docs/*.md and compares what the program
writes with what the samples show.

A sample is a ```console block: each "$ " line is a command (a line ending in "\\" goes on
in the next), and the lines after it, up to the next "$ " line, are what it writes to standard
output and standard error together, in that order. Each block runs in one shell in an empty
folder, where `marovel` and `build/release/app/marovel` are the program under test, so a
command can write into build/ and a later `echo $?` sees the status before it. Line breaks
compare as LF, and a missing last line break counts as none (the HTML ends without one).

Usage: doc_samples.py <marovel> <repository root>
"""
import glob
import os
import re
import subprocess
import sys
import tempfile

MARK = "\x1e"


def samples(path):
    """The ```console blocks of a Markdown file: (line number, [(command, expected)])."""
    blocks = []
    block = None
    with open(path, encoding="utf-8") as f:
        lines = f.read().split("\n")
    i = 0
    while i < len(lines):
        line = lines[i]
        if block is None:
            if re.match(r"^\s*```console\s*$", line):
                block = (i + 1, [])
            i += 1
            continue
        if re.match(r"^\s*```\s*$", line):
            blocks.append(block)
            block = None
            i += 1
            continue
        if line.startswith("$ "):
            command = line[2:]
            while command.endswith("\\") and i + 1 < len(lines):
                i += 1
                command += "\n" + lines[i]
            block[1].append([command, []])
        elif block[1]:
            block[1][-1][1].append(line)
        else:
            raise SystemExit(f"{path}:{i + 1}: output before any command in a console block")
        i += 1
    if block is not None:
        raise SystemExit(f"{path}:{block[0]}: console block never closed")
    return blocks


def normal(text):
    text = text.replace("\r\n", "\n")
    return text[:-1] if text.endswith("\n") else text


def run_block(program, commands):
    """What each command wrote, in order."""
    with tempfile.TemporaryDirectory() as folder:
        os.makedirs(os.path.join(folder, "build/release/app"))
        os.makedirs(os.path.join(folder, "bin"))
        for link in ("build/release/app/marovel", "bin/marovel"):
            os.symlink(os.path.abspath(program), os.path.join(folder, link))
        script = ["exec 2>&1"]
        for command, _ in commands:
            # The status is kept across the mark, for a later `echo $?`.
            script.append(command)
            script.append(f"status=$?; printf '\\n{MARK}\\n'; (exit $status)")
        env = dict(os.environ, PATH=os.path.join(folder, "bin") + os.pathsep + os.environ["PATH"],
                   LC_ALL="C.UTF-8")
        env.pop("LANG", None)
        env.pop("LANGUAGE", None)
        done = subprocess.run(["bash", "-c", "\n".join(script)], cwd=folder, env=env,
                              stdout=subprocess.PIPE, stdin=subprocess.DEVNULL, timeout=120)
        text = done.stdout.decode("utf-8", errors="replace")
        parts = text.split("\n" + MARK + "\n")
        return parts[: len(commands)]


def main():
    program, root = sys.argv[1:3]
    files = [os.path.join(root, "README.md")] + sorted(glob.glob(os.path.join(root, "docs", "*.md")))
    passed = failed = 0
    for path in files:
        for line, commands in samples(path):
            written = run_block(program, commands)
            for (command, expected), got in zip(commands, written + [None] * len(commands)):
                where = f"{os.path.relpath(path, root)}:{line}: $ {command}"
                want = normal("\n".join(expected))
                if got is not None and normal(got) == want:
                    passed += 1
                    continue
                failed += 1
                print(f"FAIL {where}\n--- the sample shows:\n{want}\n--- the program wrote:\n"
                      f"{normal(got) if got is not None else '(the block stopped before it)'}\n")
    if passed + failed == 0:
        print("FAIL: no console sample in README.md or docs/*.md")
        failed = 1
    print(f"{passed} passed, {failed} failed")
    return 0 if failed == 0 else 1


if __name__ == "__main__":
    sys.exit(main())
