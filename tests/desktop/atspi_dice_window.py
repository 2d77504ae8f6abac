"""Reads and drives the dice window through AT-SPI: finds the program on the desktop,
prints its tree as a screen reader reads it, chooses two dice, presses Roll through
its action and checks that the numbers, the total and the faces agree; then opens the
About box with "!" and ends the program as a session does, with SIGTERM.

Usage: atspi_dice_window.py PROGRAM [x11|wayland] [TRANSLATION.ts]. With "wayland" the
program runs on a headless Wayland compositor, with no X server anywhere. With a translation
source, the program is expected to speak that language (the caller sets the environment that
asks for it) and every name is looked up there."""

import os
import signal
import subprocess
import sys
import tempfile
import time
import xml.etree.ElementTree

import pyatspi

# Seconds for anything to happen: a ceiling, not a wait. A program under an emulator, on a
# machine busy with other tests, takes several seconds to reach the bus.
LIMIT = 60
TRANSLATIONS = {}


def load_translations(path):
    for context in xml.etree.ElementTree.parse(path).getroot().iter("context"):
        name = context.findtext("name")
        for message in context.iter("message"):
            TRANSLATIONS[(name, message.findtext("source"))] = message.findtext("translation")


def tr(context, source):
    """What the program says for source: the translation, or the English text itself."""
    return TRANSLATIONS.get((context, source), source)


def faces():
    return [tr("TDice", name) for name in ("one", "two", "three", "four", "five", "six")]


def wait_for(what, condition):
    deadline = time.monotonic() + LIMIT
    while time.monotonic() < deadline:
        result = condition()
        if result:
            return result
        time.sleep(0.05)
    sys.exit(f"FAIL: timed out waiting for {what}")


def start_xvfb():
    """Starts a private X server; returns it and the program's environment."""
    read_end, write_end = os.pipe()
    server = subprocess.Popen(
        ["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1024x768x24", "-nolisten", "tcp"],
        pass_fds=[write_end], stderr=subprocess.DEVNULL)
    os.close(write_end)
    with os.fdopen(read_end) as displayfd:
        display = displayfd.readline().strip()
    if not display:
        sys.exit("FAIL: Xvfb did not start")
    return server, dict(os.environ, DISPLAY=":" + display, QT_QPA_PLATFORM="xcb")


def start_weston(work):
    """Starts a headless Wayland compositor in a private runtime directory; returns it
    and the program's environment, which has no X display and leaves the choice of
    platform to Qt."""
    runtime = os.path.join(work, "runtime")
    os.mkdir(runtime, 0o700)
    env = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "QT_QPA_PLATFORM")}
    env.update(XDG_RUNTIME_DIR=runtime, WAYLAND_DISPLAY="tessarin-test")
    server = subprocess.Popen(
        ["weston", "--backend=headless-backend.so", "--socket=tessarin-test", "--idle-time=0"],
        env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    wait_for("weston's socket",
             lambda: os.path.exists(os.path.join(runtime, "tessarin-test")) or server.poll())
    if server.poll() is not None:
        sys.exit("FAIL: weston did not start")
    return server, env


def platform_plugins(pid):
    """The Qt platform plugins the process has loaded."""
    with open(f"/proc/{pid}/maps") as maps:
        return {name for line in maps for name in ("libqwayland", "libqxcb") if name in line}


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
    wayland = "wayland" in sys.argv[2:]
    for argument in sys.argv[2:]:
        if argument.endswith(".ts"):
            load_translations(argument)
    work = tempfile.TemporaryDirectory()
    server, env = start_weston(work.name) if wayland else start_xvfb()
    env.update(QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_ACCESSIBILITY="1")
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
        first_box = find(window, pyatspi.ROLE_TEXT, tr("TDice", "Dice 1:"))
        second_box = find(window, pyatspi.ROLE_TEXT, tr("TDice", "Dice 2:"))
        find(window, pyatspi.ROLE_PUSH_BUTTON, tr("TDice", "About"))

        two = find(window, pyatspi.ROLE_RADIO_BUTTON, tr("TDice", "2 dice"))
        assert two.description == tr("TDice", "Number of Dice"), two.description
        press(two, "Press", "Toggle", "Check", "press", "toggle", "check")
        wait_for("2 dice to be checked",
                 lambda: two.getState().contains(pyatspi.STATE_CHECKED))

        roll = find(window, pyatspi.ROLE_PUSH_BUTTON, tr("TDice", "&Roll").replace("&", ""))
        total_name = tr("TDice", "Total: %1")
        first_die, second_die = tr("TDice", "First die"), tr("TDice", "Second die")
        for attempt in range(3):
            second_box.queryEditableText().setTextContents("")
            wait_for("the second box to empty", lambda: text_of(second_box) == "")
            press(roll, "Press", "press")
            second = wait_for("the roll", lambda: text_of(second_box))
            first = text_of(first_box)
            total = wait_for("the total", lambda: next(
                (n for n in walk(window) if n.getRole() == pyatspi.ROLE_LABEL
                 and n.name.startswith(total_name.split("%1")[0]) and showing(n)), None))
            print(f"== roll {attempt + 1}: Dice 1: {first}, Dice 2: {second}, {total.name}, "
                  f"faces {shown_face(window, first_die)} and "
                  f"{shown_face(window, second_die)}")
            assert first in "123456" and len(first) == 1, first
            assert second in "123456" and len(second) == 1, second
            assert total.name == total_name.replace("%1", str(int(first) + int(second))), \
                total.name
            assert shown_face(window, first_die) == faces()[int(first) - 1]
            assert shown_face(window, second_die) == faces()[int(second) - 1]
        print("== after the last roll")
        dump(window)
        assert program.poll() is None, "the program ended"

        if wayland:
            plugins = platform_plugins(program.pid)
            assert plugins == {"libqwayland"}, f"platform plugins loaded: {plugins}"
        press(find(window, pyatspi.ROLE_PUSH_BUTTON, tr("TDice", "About")), "Press", "press")
        about = wait_for("the About box", lambda: next(
            (w for w in children(app) if w.name == tr("TAboutBox", "About") and showing(w)),
            None))
        print("== the About box")
        dump(about)
        find(about, pyatspi.ROLE_PUSH_BUTTON, tr("TAboutBox", "OK"))

        program.send_signal(signal.SIGTERM)
        assert program.wait(timeout=LIMIT) == 0, f"exit code {program.returncode} after SIGTERM"
        print("PASS")
    finally:
        if program.poll() is None:
            program.kill()
            program.wait(timeout=LIMIT)
        server.terminate()
        server.wait(timeout=LIMIT)
        work.cleanup()


if __name__ == "__main__":
    main()
