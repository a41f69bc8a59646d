"""Reads the running program over the accessibility bus (AT-SPI) as a screen reader does,
checks the names and descriptions in the language the window should speak, then presses
the width's upper arrow and the copy button through the bus and saves what the clipboard
then gives.

Usage: language_check.py <pid> <english|japanese> <file for the clipboard's bytes>
Run with Debian's own python3 (pyatspi comes from the python3-pyatspi package).
"""
import re
import subprocess
import sys

import pyatspi

from atspi_common import find_application, find_window, press, text_of, wait_for, walk

R = pyatspi
PID = int(sys.argv[1])
MODE = sys.argv[2]
OUT = sys.argv[3]

# Hiragana, katakana, CJK ideographs and the full- and half-width forms.
JAPANESE_SCRIPT = re.compile("[\u3000-\u30ff\u3400-\u9fff\uff00-\uffef]")

# role and name of controls a user reaches, in each language; each found exactly once.
EXPECTED = {
    "english": [
        (R.ROLE_PUSH_BUTTON, "Copy to clipboard"),
        (R.ROLE_PUSH_BUTTON, "Top-left colour"),
        (R.ROLE_PUSH_BUTTON, "Increase Width"),
        (R.ROLE_PUSH_BUTTON, "Decrease Number of rows"),
        (R.ROLE_CHECK_BOX, "Header"),
        (R.ROLE_TEXT, "Width"),
        (R.ROLE_TEXT, "HTML output"),
        (R.ROLE_TEXT, "Cell text"),
        (R.ROLE_COMBO_BOX, "Width unit"),
        (R.ROLE_LABEL, "Ver0.6 Maro 2000"),
    ],
    "japanese": [
        (R.ROLE_PUSH_BUTTON, "ｸﾘｯﾌﾟﾎﾞｰﾄﾞにｺﾋﾟｰ"),
        (R.ROLE_PUSH_BUTTON, "左上の色"),
        (R.ROLE_PUSH_BUTTON, "幅を増やす"),
        (R.ROLE_PUSH_BUTTON, "縦の桁数を減らす"),
        (R.ROLE_CHECK_BOX, "見出し"),
        (R.ROLE_TEXT, "幅"),
        (R.ROLE_TEXT, "完成ＨＴＭＬ"),
        (R.ROLE_TEXT, "仮文字列"),
        (R.ROLE_COMBO_BOX, "幅の単位"),
        (R.ROLE_LABEL, "Ver0.6 まろ 2000"),
    ],
}
# In both: the title line stays as it is (the window, found by its title, too).
COMMON = [(R.ROLE_LABEL, "Marovel")]
UNIT = {"english": "%", "japanese": "％"}
WIDTH_UP = {"english": "Increase Width", "japanese": "幅を増やす"}
COPY = {"english": "Copy to clipboard", "japanese": "ｸﾘｯﾌﾟﾎﾞｰﾄﾞにｺﾋﾟｰ"}
MARKER = b"marker before the copy"

failures = []


def fail(message):
    failures.append(message)
    print("FAIL (%s): %s" % (MODE, message), file=sys.stderr)


def clipboard():
    result = subprocess.run(["xclip", "-o", "-selection", "clipboard"],
                            capture_output=True, timeout=10)
    return result.stdout if result.returncode == 0 else b""


def main():
    app = wait_for(PID, "the program on the accessibility bus", lambda: find_application(PID))

    window = wait_for(PID, "the window on the accessibility bus", lambda: find_window(app))
    nodes = [node for node, _ in walk(window)]

    def one(role, name):
        matches = [n for n in nodes if n.getRole() == role and n.name == name]
        if len(matches) != 1:
            fail("%d objects with role %s and name %r; expected 1" % (len(matches), role, name))
        return matches[0] if matches else None

    for role, name in EXPECTED[MODE] + COMMON:
        one(role, name)
    if MODE == "english":
        for n in nodes:
            for said in (n.name, n.description):
                if JAPANESE_SCRIPT.search(said or ""):
                    fail("%s %r says %r" % (n.getRoleName(), n.name, said))
    for n in nodes:
        if n.getRole() == R.ROLE_COMBO_BOX:
            entries = [c for c in n if c is not None and c.getRole() == R.ROLE_TEXT]
            if len(entries) != 1 or text_of(entries[0]) != UNIT[MODE]:
                fail("the unit box %r does not show %s" % (n.name, UNIT[MODE]))
    if failures:
        sys.exit("%d check(s) failed" % len(failures))

    width_box = one(R.ROLE_TEXT, "Width" if MODE == "english" else "幅")
    press(one(R.ROLE_PUSH_BUTTON, WIDTH_UP[MODE]))
    wait_for(PID, "the width box to read 1", lambda: text_of(width_box) == "1", 10)

    # A marker first, so that the copy is told apart from whatever was there.
    subprocess.run(["xclip", "-i", "-selection", "clipboard"], input=MARKER, check=True,
                   timeout=10)
    wait_for(PID, "the marker on the clipboard", lambda: clipboard() == MARKER, 10)
    press(one(R.ROLE_PUSH_BUTTON, COPY[MODE]))
    copied = wait_for(PID, "the copied table on the clipboard",
                      lambda: (lambda c: c if c and c != MARKER else None)(clipboard()), 10)
    with open(OUT, "wb") as f:
        f.write(copied)
    print("%s: %d objects read, %d bytes copied" % (MODE, len(nodes), len(copied)))


main()
