"""Reads the running program over the Linux accessibility bus (AT-SPI), the way a screen
reader does, checks the roles and names it finds, then acts through the bus: one press of
the width up-down's upper arrow must write 1 into the width box and regenerate the table,
and a press of the copy button must put the whole table on the clipboard.

Usage: atspi_check.py <pid of the program> <file with the expected table after the press>
Run with Debian's own python3 (pyatspi comes from the python3-pyatspi package).
"""
import subprocess
import sys

import pyatspi

from atspi_common import find_application, find_window, press, text_of, wait_for, walk

R = pyatspi  # role constants: R.ROLE_FRAME and so on

# role, name, name of the parent (None: anywhere). Each must be found exactly once.
EXPECTED = [
    (R.ROLE_FRAME, "Marovel ver0.6", None),
    (R.ROLE_LABEL, "Marovel", "Marovel ver0.6"),
    (R.ROLE_LABEL, "Ver0.6 まろ 2000", "Marovel ver0.6"),
    (R.ROLE_COMBO_BOX, "幅の単位", "Marovel ver0.6"),
    (R.ROLE_COMBO_BOX, "高さの単位", "Marovel ver0.6"),
    (R.ROLE_PUSH_BUTTON, "幅を増やす", "幅"),
    (R.ROLE_PUSH_BUTTON, "幅を減らす", "幅"),
    (R.ROLE_PUSH_BUTTON, "高さを増やす", "高さ"),
    (R.ROLE_PUSH_BUTTON, "高さを減らす", "高さ"),
    (R.ROLE_PUSH_BUTTON, "罫線の幅を増やす", "罫線の幅"),
    (R.ROLE_PUSH_BUTTON, "罫線の幅を減らす", "罫線の幅"),
    (R.ROLE_PUSH_BUTTON, "内部余白を増やす", "内部余白"),
    (R.ROLE_PUSH_BUTTON, "内部余白を減らす", "内部余白"),
    (R.ROLE_PUSH_BUTTON, "縦の桁数を増やす", "縦の桁数"),
    (R.ROLE_PUSH_BUTTON, "縦の桁数を減らす", "縦の桁数"),
    (R.ROLE_PUSH_BUTTON, "横の桁数を増やす", "横の桁数"),
    (R.ROLE_PUSH_BUTTON, "横の桁数を減らす", "横の桁数"),
    (R.ROLE_PUSH_BUTTON, "枠線の太さを増やす", "枠線の太さ"),
    (R.ROLE_PUSH_BUTTON, "枠線の太さを減らす", "枠線の太さ"),
    (R.ROLE_PUSH_BUTTON, "左上の色", "Marovel ver0.6"),
    (R.ROLE_PUSH_BUTTON, "ｸﾘｯﾌﾟﾎﾞｰﾄﾞにｺﾋﾟｰ", "Marovel ver0.6"),
    (R.ROLE_CHECK_BOX, "見出し", "Marovel ver0.6"),
    (R.ROLE_TEXT, "幅", "Marovel ver0.6"),
    (R.ROLE_TEXT, "完成ＨＴＭＬ", "Marovel ver0.6"),
    (R.ROLE_SPIN_BUTTON, "縦の桁数", "縦の桁数"),
    (R.ROLE_SPIN_BUTTON, "横の桁数", "横の桁数"),
    (R.ROLE_SPIN_BUTTON, "枠線の太さ", "枠線の太さ"),
    (R.ROLE_IMAGE, "左上の色", "Marovel ver0.6"),
]

# Roles a control of this window must never show: a "filler" or "frame" is not announced
# as anything a user can act on or read.
NOT_A_CONTROL = {R.ROLE_FILLER, R.ROLE_FRAME}

PID = int(sys.argv[1])
failures = []


def fail(message):
    failures.append(message)
    print("FAIL: " + message, file=sys.stderr)


def main():
    with open(sys.argv[2], encoding="utf-8", newline="") as f:  # the table has CR LF
        expected_table = f.read()

    app = wait_for(PID, "the program on the accessibility bus", lambda: find_application(PID))

    # A main window, which screen readers call a frame: a dialog would tell the user that a
    # modal dialog stands in the way.
    window = wait_for(PID, "the window on the accessibility bus", lambda: find_window(app))
    if window.getRole() != R.ROLE_FRAME:
        fail("the window's role is %s, not frame" % window.getRoleName())

    nodes = [(n, p) for n, p in walk(window)]
    for role, name, parent_name in EXPECTED:
        found = [
            n
            for n, p in nodes
            if n.getRole() == role
            and n.name == name
            and (parent_name is None or (p is not None and p.name == parent_name))
        ]
        if len(found) != 1:
            fail("%d objects with role %s, name %r under %r; expected 1"
                 % (len(found), str(role), name, parent_name))

    for n, p in nodes:
        if n.getRole() == R.ROLE_PUSH_BUTTON and not n.name.strip():
            fail("a push button without a name under %r" % (p.name if p else None))
        if n.getRole() in NOT_A_CONTROL and n.name in ("Marovel", "Ver0.6 まろ 2000"):
            fail("%r is a %s, not a label" % (n.name, n.getRoleName()))
        if n.getRole() == R.ROLE_FRAME and n != window:
            fail("%r is a frame, which a screen reader takes for a window" % n.name)

    # The spin edits give their number with its range; the colour buttons and their swatches
    # give their colour.
    SPINS = {"縦の桁数": (5, 1, 30), "横の桁数": (5, 1, 30), "枠線の太さ": (1, 0, 99)}
    COLOURS = {"左上の色": "#FFFF00", "右上の色": "#FF00FF", "左下の色": "#0000FF",
               "右下の色": "#00FFFF"}
    for n, _ in nodes:
        if n.getRole() == R.ROLE_SPIN_BUTTON and n.name in SPINS:
            value = n.queryValue()
            got = (value.currentValue, value.minimumValue, value.maximumValue)
            if got != SPINS[n.name]:
                fail("%r gives value, minimum, maximum %r, not %r" % (n.name, got, SPINS[n.name]))
        if n.getRole() in (R.ROLE_PUSH_BUTTON, R.ROLE_IMAGE) and n.name in COLOURS:
            if n.description != COLOURS[n.name]:
                fail("the %s %r describes its colour as %r, not %r"
                     % (n.getRoleName(), n.name, n.description, COLOURS[n.name]))

    # The combo boxes' values are their texts, in their edit fields.
    for n, _ in nodes:
        if n.getRole() == R.ROLE_COMBO_BOX:
            entries = [c for c in n if c is not None and c.getRole() == R.ROLE_TEXT]
            if len(entries) != 1 or text_of(entries[0]) != "％":
                fail("the value of %r is not ％" % n.name)

    def one(role, name):
        matches = [n for n, _ in nodes if n.getRole() == role and n.name == name]
        if len(matches) != 1:
            sys.exit("FAIL: cannot act on %r: found %d" % (name, len(matches)))
        return matches[0]

    width_box = one(R.ROLE_TEXT, "幅")
    output = one(R.ROLE_TEXT, "完成ＨＴＭＬ")
    # A screen reader reads where the output's choices are: the output box's description.
    for word in ("出力形式", "補間", "文字色", "画像としてコピー"):
        if word not in output.description:
            fail("the output box's description does not mention %s: %r" % (word, output.description))
    if text_of(width_box) != "":
        fail("the width box is not empty at start: %r" % text_of(width_box))
    before = text_of(output)
    if 'width="' in before:
        fail("the table has a width before the press: %r" % before[:80])

    press(one(R.ROLE_PUSH_BUTTON, "幅を増やす"))
    wait_for(PID, "the width box to read 1", lambda: text_of(width_box) == "1", 10)
    wait_for(PID, "the table to regenerate with the width",
             lambda: text_of(output).startswith('<TABLE border="1" width="1%">'), 10)
    heard = text_of(output)
    if heard != expected_table:
        fail("a screen reader reads %d characters of the output box, the table has %d"
             % (len(heard), len(expected_table)))

    # The whole table, as the copy button puts it on the clipboard.
    press(one(R.ROLE_PUSH_BUTTON, "ｸﾘｯﾌﾟﾎﾞｰﾄﾞにｺﾋﾟｰ"))

    def clipboard():
        result = subprocess.run(["xclip", "-o", "-selection", "clipboard"],
                                capture_output=True, timeout=10)
        return result.stdout.decode("utf-8", "replace") if result.returncode == 0 else ""

    copied = wait_for(PID, "the copied table on the clipboard", lambda: clipboard() or None, 10)
    if copied != expected_table:
        at = next((i for i, (a, b) in enumerate(zip(copied, expected_table)) if a != b),
                  min(len(copied), len(expected_table)))
        fail("the clipboard differs from the table at character %d: %r, not %r"
             % (at, copied[at:at + 40], expected_table[at:at + 40]))

    if failures:
        sys.exit("%d accessibility check(s) failed" % len(failures))
    print("AT-SPI: %d objects read, %d expected ones found; the press regenerated the table"
          % (len(nodes), len(EXPECTED)))


main()
