"""What the accessibility-bus checks share: finding the program on the bus, waiting for it,
walking its tree, reading text and pressing buttons. Needs Debian's python3-pyatspi."""
import os
import sys
import time

import pyatspi


def wait_for(pid, what, probe, seconds=30.0):
    """Polls probe() until it returns something true, at most `seconds`; fails loudly,
    and at once when the program `pid` has ended."""
    deadline = time.monotonic() + seconds
    while True:
        try:
            os.kill(pid, 0)
        except ProcessLookupError:
            sys.exit("FAIL: the program ended while waiting for " + what)
        value = probe()
        if value:
            return value
        if time.monotonic() > deadline:
            sys.exit("FAIL: timed out waiting for " + what)
        time.sleep(0.1)


def find_application(pid):
    for app in pyatspi.Registry.getDesktop(0):
        try:
            if app is not None and app.get_process_id() == pid:
                return app
        except Exception:  # an application leaving the bus while we look
            continue
    return None


def find_window(app, title="Marovel ver0.6"):
    """The program's window once it shows its controls on the bus, else None."""
    for child in app:
        if child is not None and child.name == title and child.childCount > 0:
            return child
    return None


def walk(node, parent=None):
    """Every object under `node`, `node` first, each with its parent."""
    yield node, parent
    for child in node:
        if child is not None:
            yield from walk(child, node)


def text_of(node):
    return node.queryText().getText(0, -1)


def press(node):
    action = node.queryAction()
    names = [action.getName(i) for i in range(action.nActions)]
    if "Press" not in names:
        sys.exit("FAIL: %r offers no Press action, only %r" % (node.name, names))
    action.doAction(names.index("Press"))
