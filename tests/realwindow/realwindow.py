"""Drives the real program on an X display and reads it through AT-SPI, as a screen reader does.

session.sh provides the display, the D-Bus session and the scratch folders; a test here starts
the program, finds its controls by role and accessible name, sends real key and mouse events
through xdotool and waits, with a time-out, for the state it expects. Nothing waits a fixed time
where a state can be polled instead.
"""

import configparser
import os
import subprocess
import sys
import time
import traceback

try:
    import pyatspi
except ImportError:
    print("SKIP: pyatspi is not installed", file=sys.stderr)
    sys.exit(77)

# A loaded two-core machine takes seconds for what takes milliseconds on an idle one.
TIMEOUT = 20.0
POLL = 0.05


class Failure(Exception):
    """What the program showed was not what the test expected."""


def wait_for(what, probe, timeout=TIMEOUT):
    """Polls probe() until it gives a true value and returns that value. A probe that raises
    (the program is still building a window, or has just closed one) counts as not yet."""
    deadline = time.monotonic() + timeout
    last_error = None
    while True:
        try:
            value = probe()
            if value:
                return value
        except Exception as e:  # noqa: BLE001 - AT-SPI reports a vanished object in many ways
            last_error = e
        if time.monotonic() > deadline:
            raise Failure(f"timed out after {timeout:.0f} s waiting for {what}"
                          + (f" (last error: {last_error})" if last_error else ""))
        time.sleep(POLL)


def wait_equal(what, read, expected, timeout=TIMEOUT):
    """Polls read() until it gives expected; on a time-out the message shows what it gave."""
    seen = [None]

    def probe():
        seen[0] = read()
        return seen[0] == expected

    try:
        wait_for(what, probe, timeout)
    except Failure as e:
        raise Failure(f"{e}\n  expected: {expected!r}\n  got:      {seen[0]!r}") from None


# ---- Reading through AT-SPI ----------------------------------------------------------------

def role(node):
    return node.getRoleName()


def name(node):
    return node.name or ""


def showing(node):
    return node.getState().contains(pyatspi.STATE_SHOWING)


def children(node):
    for i in range(node.childCount):
        child = node.getChildAtIndex(i)
        if child is not None:
            yield child


def descendants(node):
    """Every showing descendant; a hidden control hides everything inside it."""
    for child in children(node):
        if showing(child):
            yield child
            yield from descendants(child)


def labels(node):
    """The names of the labels that name the control, as a screen reader takes them where the
    control has no name of its own (on Linux a list's name is its chosen text)."""
    for relation in node.getRelationSet():
        if relation.getRelationType() == pyatspi.RELATION_LABELLED_BY:
            for i in range(relation.getNTargets()):
                yield name(relation.getTarget(i))


def called(node, role_name, control_name):
    """Whether the control has this role and is called this, by its name or by its label."""
    return role(node) == role_name and (name(node) == control_name or control_name in labels(node))


def text(node):
    t = node.queryText()
    return t.getText(0, -1)


def selection(node):
    """The first selected range of a text control as (start, end), None when none."""
    t = node.queryText()
    if t.getNSelections() == 0:
        return None
    start, end = t.getSelection(0)
    return (start, end) if start != end else None


def has_state(node, state):
    return node.getState().contains(state)


def checked(node):
    states = node.getState()
    return states.contains(pyatspi.STATE_CHECKED) or states.contains(pyatspi.STATE_PRESSED)


def centre(node):
    ext = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    if ext.width <= 0 or ext.height <= 0:
        raise Failure(f"{role(node)} '{name(node)}' has no size on the screen")
    return ext.x + ext.width // 2, ext.y + ext.height // 2


def describe(node, depth=0):
    """The showing tree under node, one control a line, for a failure report."""
    lines = []
    for child in children(node):
        if showing(child):
            lines.append("  " * depth + f"{role(child)}: {name(child)!r}")
            lines.extend(describe(child, depth + 1))
    return lines


class TextEvents:
    """The text changes the program announces, recorded as a screen reader hears them."""

    def __init__(self):
        from gi.repository import Atspi, GLib

        self._context = GLib.MainContext.default()
        self._events = []
        self._listener = Atspi.EventListener.new(self._record)
        self._listener.register("object:text-changed")

    def _record(self, event):
        try:
            self._events.append((event.type, name(event.source), event.detail1, event.detail2, event.any_data))
        except Exception:  # noqa: BLE001 - the source has gone; the control asked for has not
            pass

    def heard(self, control_name):
        """The text of the control as its announced changes tell it, from empty on."""
        while self._context.iteration(False):
            pass
        heard = ""
        for kind, source, at, length, data in self._events:
            if source != control_name:
                continue
            if kind.endswith(":insert"):
                heard = heard[:at] + data + heard[at:]
            elif kind.endswith(":delete"):
                heard = heard[:at] + heard[at + length:]
        return heard


# ---- Input ---------------------------------------------------------------------------------

def xdotool(*args):
    """Runs xdotool and gives its output; one that hangs (--sync waits for an event) fails."""
    try:
        return subprocess.run(["xdotool", *args], check=True, capture_output=True, text=True,
                              timeout=TIMEOUT).stdout
    except subprocess.TimeoutExpired:
        raise Failure(f"xdotool {' '.join(args)} did not return") from None
    except subprocess.CalledProcessError as e:
        raise Failure(f"xdotool {' '.join(args)} failed: {e.stderr.strip()}") from None


def pointer_at(x, y):
    out = xdotool("getmouselocation", "--shell")
    place = dict(line.split("=", 1) for line in out.split())
    return int(place["X"]) == x and int(place["Y"]) == y


def click(node):
    # No --sync: it waits for a motion that never comes when the pointer is already there.
    x, y = centre(node)
    xdotool("mousemove", str(x), str(y))
    wait_for(f"the pointer at {x},{y}", lambda: pointer_at(x, y))
    xdotool("click", "1")


def key(*keys):
    """Presses keys or chords as xdotool names them ("ctrl+n", "Return", "alt+f")."""
    xdotool("key", "--delay", "40", *keys)


def type_text(s):
    xdotool("type", "--delay", "40", "--", s)


# ---- The program ---------------------------------------------------------------------------

def scratch():
    """The test's own folder, which session.sh made and removes."""
    return os.environ["RW_TMP"]


def language_texts(program, section):
    """The section of the English language file beside the program, which names the controls."""
    ini = configparser.ConfigParser(interpolation=None, strict=False)
    ini.optionxform = str
    path = os.path.join(os.path.dirname(os.path.abspath(program)), "en.ini")
    with open(path, encoding="utf-8") as f:
        ini.read_file(f)
    for s in ini.sections():
        if s.lower() == section.lower():
            return ini[s]
    raise Failure(f"no section [{section}] in {path}")


def settings(program, dictionaries):
    """A settings file that lists the dictionaries, (name, file beside the program) pairs, and
    nothing else: no first-start list, whose order and names may change, decides them."""
    folder = os.path.dirname(os.path.abspath(program))
    lines = ["[Dics]", f"DCount={len(dictionaries)}"]
    for i, (title, file) in enumerate(dictionaries, 1):
        lines += [f"D{i}file={os.path.join(folder, file)}", f"D{i}name={title}"]
    return "\n".join(lines) + "\n"


# Every program a test started, ended when the test ends.
_running = []


class Tonvik:
    """One run of the program with settings of the test's own, in the scratch folders."""

    def __init__(self, program, settings, args=()):
        self.program = os.path.abspath(program)
        config = os.path.join(os.environ["XDG_CONFIG_HOME"], "Tonvik", "Tonvik.ini")
        os.makedirs(os.path.dirname(config), exist_ok=True)
        with open(config, "w", encoding="utf-8") as f:
            f.write(settings)
        self.log = os.path.join(scratch(), "tonvik.log")
        with open(self.log, "ab") as log:
            self.process = subprocess.Popen([self.program, *args], stdout=log, stderr=subprocess.STDOUT)
        _running.append(self)
        self.texts = language_texts(self.program, "frmMain")
        self.window = wait_for("the main window", self._main_window)

    def _application(self):
        desktop = pyatspi.Registry.getDesktop(0)
        for app in children(desktop):
            try:
                if app.get_process_id() == self.process.pid:
                    return app
            except Exception:  # noqa: BLE001 - a program that has just ended, on its way out
                continue
        return None

    def _main_window(self):
        if self.process.poll() is not None:
            raise Failure(f"the program ended with {self.process.returncode}:\n{self.output()}")
        app = self._application()
        if app is None:
            return None
        for w in children(app):
            if role(w) == "frame" and showing(w) and name(w).startswith(self.texts["Title"]):
                return w
        return None

    def output(self):
        with open(self.log, encoding="utf-8", errors="replace") as f:
            return f.read()

    def windows(self):
        app = self._application()
        return [w for w in children(app) if showing(w)] if app is not None else []

    def find(self, role_name, control_name, within=None, timeout=TIMEOUT):
        """Waits for a showing control of this role and accessible name (or label), in the
        window within (a node) or in any window of the program."""

        def probe():
            for top in [within] if within is not None else self.windows():
                for node in descendants(top):
                    if called(node, role_name, control_name):
                        return node
            return None

        try:
            return wait_for(f"{role_name} '{control_name}'", probe, timeout)
        except Failure as e:
            seen = []
            try:
                for top in [within] if within is not None else self.windows():
                    seen.append(f"{role(top)}: {name(top)!r}")
                    seen.extend("  " + line for line in describe(top))
            except Exception:  # noqa: BLE001 - the report is a help, not the point
                pass
            raise Failure(f"{e}\nshowing controls:\n" + "\n".join(seen)) from None

    def named(self, role_name, key, within=None):
        """The control that the language file's key names (an "&" marks a mnemonic there)."""
        return self.find(role_name, self.texts[key].replace("&", ""), within)

    def hidden(self, role_name, control_name):
        """A control that need not be showing, such as an item of a closed menu."""

        def walk(node):
            for child in children(node):
                if called(child, role_name, control_name):
                    return child
                found = walk(child)
                if found is not None:
                    return found
            return None

        return wait_for(f"{role_name} '{control_name}'", lambda: walk(self.window))

    def window_named(self, predicate, what, timeout=TIMEOUT):
        """Waits for a showing top-level window of the program whose name satisfies predicate."""

        def probe():
            for w in self.windows():
                if predicate(name(w)):
                    return w
            return None

        return wait_for(what, probe, timeout)

    def file_dialog(self, title_key, path):
        """Types a path into the file dialog that the language file's key names, as its name
        field has the focus, and presses Enter."""
        title = self.texts[title_key]
        dialog = self.window_named(lambda n: n == title, f"the dialog '{title}'")
        field = self.find("text", "File name:", within=dialog)
        wait_for("the focus in the file name", lambda: has_state(field, pyatspi.STATE_FOCUSED))
        type_text(path)
        wait_equal("the typed file name", lambda: text(field), path)
        key("Return")
        self.closed("dialog", title)

    def message_box(self, message):
        """Waits for a message box that says message, as a screen reader reads it."""

        def probe():
            for w in self.windows():
                if role(w) in ("alert", "dialog") and any(
                        role(c) == "label" and name(c) == message for c in descendants(w)):
                    return w
            return None

        return wait_for(f"a message box saying {message!r}", probe)

    def answer(self, box, button):
        """Clicks a button of a message box and waits for the box to close."""
        kind = (role(box), name(box))
        click(self.find("push button", button, within=box))
        self.closed(*kind)

    def closed(self, role_name, window_name):
        """Waits until the program shows no window of this role and name, then gives the main
        window the focus back, as a window manager does (the test's X server has none)."""
        kind = (role_name, window_name)
        wait_for(f"{role_name} '{window_name}' to close",
                 lambda: all((role(w), name(w)) != kind for w in self.windows()))
        self.refocus()

    def refocus(self):
        def x_window():
            # search exits 1 while it finds nothing.
            found = subprocess.run(["xdotool", "search", "--onlyvisible", "--pid", str(self.process.pid)],
                                   capture_output=True, text=True, timeout=TIMEOUT).stdout.split()
            for wid in found:
                if xdotool("getwindowname", wid).strip() == name(self.window):
                    return wid
            return None

        xdotool("windowfocus", "--sync", wait_for("the main window on the X display", x_window))
        wait_for("the main window active", lambda: has_state(self.window, pyatspi.STATE_ACTIVE))

    def focus(self, node):
        """Clicks a control and waits until it has the keyboard focus."""
        click(node)
        wait_for(f"the focus in {role(node)} '{name(node)}'", lambda: has_state(node, pyatspi.STATE_FOCUSED))

    def wait_exit(self, timeout=TIMEOUT):
        try:
            return self.process.wait(timeout)
        except subprocess.TimeoutExpired:
            raise Failure("the program did not end") from None

    def stop(self):
        if self.process.poll() is None:
            self.process.kill()
            self.process.wait()


def run(test):
    """Runs test() and turns its outcome into the exit code ctest reads; every program it started
    is ended."""
    started = time.monotonic()
    try:
        test()
    except Exception as e:  # noqa: BLE001 - every failure is reported the same way
        print(f"FAIL: {e}" if isinstance(e, Failure) else f"FAIL:\n{traceback.format_exc()}", file=sys.stderr)
        for t in _running:
            if t.output():
                print(f"the program's output:\n{t.output()}", file=sys.stderr)
                break
        return 1
    finally:
        for t in _running:
            t.stop()
    print(f"passed in {time.monotonic() - started:.1f} s")
    return 0
