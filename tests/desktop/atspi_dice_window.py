"""Reads and drives the dice window through AT-SPI: finds the program on the desktop,
prints its tree as a screen reader reads it, chooses two dice, presses Roll through
its action and checks that the numbers, the total and the faces agree."""

import os
import subprocess
import sys
import time

import pyatspi

FACES = ["one", "two", "three", "four", "five", "six"]
LIMIT = 20  # seconds for anything to happen


def wait_for(what, condition):
    deadline = time.monotonic() + LIMIT
    while time.monotonic() < deadline:
        result = condition()
        if result:
            return result
        time.sleep(0.05)
    sys.exit(f"FAIL: timed out waiting for {what}")


def start_xvfb():
    read_end, write_end = os.pipe()
    server = subprocess.Popen(
        ["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1024x768x24", "-nolisten", "tcp"],
        pass_fds=[write_end], stderr=subprocess.DEVNULL)
    os.close(write_end)
    with os.fdopen(read_end) as displayfd:
        display = displayfd.readline().strip()
    if not display:
        sys.exit("FAIL: Xvfb did not start")
    return server, ":" + display


def showing(node):
    return node.getState().contains(pyatspi.STATE_SHOWING)


def text_of(node):
    try:
        text = node.queryText()
    except NotImplementedError:
        return None
    return text.getText(0, -1)


def children(node):
    return [node.getChildAtIndex(i) for i in range(node.childCount)]


def walk(node):
    yield node
    for child in children(node):
        yield from walk(child)


def dump(node, depth=0):
    """One line for each object a screen reader would read: the showing ones."""
    if depth > 0 and not showing(node):
        return
    line = f"{'  ' * depth}{node.getRoleName()}: \"{node.name}\""
    if node.description:
        line += f" ({node.description})"
    text = text_of(node)
    if text is not None and node.getRole() != pyatspi.ROLE_LABEL:
        line += f" text=\"{text}\""
    states = node.getState()
    for state, label in ((pyatspi.STATE_CHECKED, "checked"), (pyatspi.STATE_FOCUSED, "focused")):
        if states.contains(state):
            line += f" [{label}]"
    try:
        action = node.queryAction()
        names = [action.getName(i) for i in range(action.nActions)]
        if names:
            line += f" actions={','.join(names)}"
    except NotImplementedError:
        pass
    print(line)
    for child in children(node):
        dump(child, depth + 1)


def find(root, role, name):
    for node in walk(root):
        if node.getRole() == role and node.name == name:
            return node
    sys.exit(f"FAIL: no {role} named {name!r}")


def press(node, *wanted):
    action = node.queryAction()
    names = [action.getName(i) for i in range(action.nActions)]
    for i, name in enumerate(names):
        if name in wanted:
            action.doAction(i)
            return
    sys.exit(f"FAIL: {node.name!r} offers no {wanted} action, only {names}")


def shown_face(window, die):
    shown = [n.name for n in walk(window)
             if n.getRole() == pyatspi.ROLE_IMAGE and n.description == die and showing(n)]
    if len(shown) != 1:
        sys.exit(f"FAIL: {die} shows faces {shown}")
    return shown[0]


def main():
    server, display = start_xvfb()
    env = dict(os.environ, DISPLAY=display, QT_QPA_PLATFORM="xcb",
               QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_ACCESSIBILITY="1")
    program = subprocess.Popen([sys.argv[1]], env=env)
    try:
        desktop = pyatspi.Registry.getDesktop(0)

        def application():
            for app in children(desktop):
                if app is not None and app.name == "tessarin" and app.childCount > 0:
                    return app
            return None

        app = wait_for("the program on the accessibility bus", application)
        window = wait_for("the dice window", lambda: next(
            (w for w in children(app) if w.name == "Tessarin" and showing(w)), None))
        assert window.getRole() == pyatspi.ROLE_FRAME, window.getRoleName()
        print("== as first shown")
        dump(app)

        # Every showing object a user can work with has a name.
        for node in walk(window):
            if showing(node) and node.getRole() in (
                    pyatspi.ROLE_PUSH_BUTTON, pyatspi.ROLE_RADIO_BUTTON, pyatspi.ROLE_TEXT,
                    pyatspi.ROLE_IMAGE, pyatspi.ROLE_FRAME):
                assert node.name, f"nameless {node.getRoleName()}"
        first_box = find(window, pyatspi.ROLE_TEXT, "Dice 1:")
        second_box = find(window, pyatspi.ROLE_TEXT, "Dice 2:")
        find(window, pyatspi.ROLE_PUSH_BUTTON, "About")

        two = find(window, pyatspi.ROLE_RADIO_BUTTON, "2 dice")
        assert two.description == "Number of Dice", two.description
        press(two, "Press", "Toggle", "Check", "press", "toggle", "check")
        wait_for("2 dice to be checked",
                 lambda: two.getState().contains(pyatspi.STATE_CHECKED))

        roll = find(window, pyatspi.ROLE_PUSH_BUTTON, "Roll")
        for attempt in range(3):
            second_box.queryEditableText().setTextContents("")
            wait_for("the second box to empty", lambda: text_of(second_box) == "")
            press(roll, "Press", "press")
            second = wait_for("the roll", lambda: text_of(second_box))
            first = text_of(first_box)
            total = wait_for("the total", lambda: next(
                (n for n in walk(window) if n.getRole() == pyatspi.ROLE_LABEL
                 and n.name.startswith("Total: ") and showing(n)), None))
            print(f"== roll {attempt + 1}: Dice 1: {first}, Dice 2: {second}, {total.name}, "
                  f"faces {shown_face(window, 'First die')} and "
                  f"{shown_face(window, 'Second die')}")
            assert first in "123456" and len(first) == 1, first
            assert second in "123456" and len(second) == 1, second
            assert total.name == f"Total: {int(first) + int(second)}", total.name
            assert shown_face(window, "First die") == FACES[int(first) - 1]
            assert shown_face(window, "Second die") == FACES[int(second) - 1]
        print("== after the last roll")
        dump(window)
        assert program.poll() is None, "the program ended"
        print("PASS")
    finally:
        program.terminate()
        program.wait(timeout=LIMIT)
        server.terminate()
        server.wait(timeout=LIMIT)


if __name__ == "__main__":
    main()
