"""Finds controls of a running program through AT-SPI, as a screen reader does, and prints the
centre of each on the screen as shell assignments.

  find_controls.py APP VAR=ROLE:NAME...

    APP   the application's accessible name (compared without case)
    VAR   the prefix of the printed variables: VAR_x=... VAR_y=...
    ROLE  an AT-SPI role name as pyatspi spells it ("check box", "push button", "text")
    NAME  the control's accessible name, exactly

Waits up to 20 seconds for the program and its controls to show. Exits 77 when pyatspi cannot be
loaded, 1 when a control is not found (the controls that were seen are listed).
"""

import sys
import time

try:
    import pyatspi
except ImportError:
    print("pyatspi is not installed", file=sys.stderr)
    sys.exit(77)


def applications(app_name):
    desktop = pyatspi.Registry.getDesktop(0)
    for i in range(desktop.childCount):
        app = desktop.getChildAtIndex(i)
        if app is not None and (app.name or "").lower() == app_name.lower():
            yield app


def showing_controls(app):
    """Every showing control of the application, with its role name and accessible name."""
    def walk(node):
        for i in range(node.childCount):
            child = node.getChildAtIndex(i)
            if child is None:
                continue
            if child.getState().contains(pyatspi.STATE_SHOWING):
                yield child
            yield from walk(child)
    yield from walk(app)


def main():
    if len(sys.argv) < 3:
        print(__doc__, file=sys.stderr)
        return 2
    app_name = sys.argv[1]
    wanted = {}
    for arg in sys.argv[2:]:
        var, _, control = arg.partition("=")
        role, _, name = control.partition(":")
        wanted[(role, name)] = var

    seen = set()
    deadline = time.monotonic() + 20
    while True:
        found = {}
        seen.clear()
        try:
            for app in applications(app_name):
                for control in showing_controls(app):
                    key = (control.getRoleName(), control.name or "")
                    seen.add(key)
                    if key in wanted and key not in found:
                        found[key] = control
        except Exception:  # the program is still building its window
            found = {}
        if len(found) == len(wanted):
            break
        if time.monotonic() > deadline:
            print("not found through AT-SPI: "
                  + ", ".join(f"{r}:{n}" for r, n in wanted if (r, n) not in found), file=sys.stderr)
            print("controls seen: " + "; ".join(f"{r}:{n}" for r, n in sorted(seen)), file=sys.stderr)
            return 1
        time.sleep(0.2)

    for key, var in wanted.items():
        ext = found[key].queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        if ext.width <= 0 or ext.height <= 0:
            print(f"{key[0]}:{key[1]} has no size on the screen", file=sys.stderr)
            return 1
        print(f"{var}_x={ext.x + ext.width // 2} {var}_y={ext.y + ext.height // 2}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
