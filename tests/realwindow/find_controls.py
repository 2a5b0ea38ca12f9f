"""Finds controls of a running program through AT-SPI, as a screen reader does, and prints the
centre of each on the screen as shell assignments.

  find_controls.py APP VAR=ROLE:NAME...

    APP   the application's accessible name (compared without case)
    VAR   the prefix of the printed variables: VAR_x=... VAR_y=...
    ROLE  an AT-SPI role name as pyatspi spells it ("check box", "push button", "text")
    NAME  the control's accessible name (or its label's), exactly

Waits for the program and its controls to show. Exits 77 when pyatspi cannot be loaded, 1 when
a control is not found (the controls that were seen are listed).
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import realwindow as rw  # noqa: E402


def main():
    if len(sys.argv) < 3:
        print(__doc__, file=sys.stderr)
        return 2
    app_name = sys.argv[1].lower()
    wanted = {}
    for arg in sys.argv[2:]:
        var, _, control = arg.partition("=")
        role, _, name = control.partition(":")
        wanted[(role, name)] = var

    def controls():
        desktop = rw.pyatspi.Registry.getDesktop(0)
        for app in rw.children(desktop):
            if rw.name(app).lower() == app_name:
                yield from rw.descendants(app)

    def all_found():
        found = {}
        for control in controls():
            for key in wanted:
                if key not in found and rw.called(control, *key):
                    found[key] = control
        return found if len(found) == len(wanted) else None

    try:
        found = rw.wait_for("the controls", all_found)
        for key, var in wanted.items():
            x, y = rw.centre(found[key])
            print(f"{var}_x={x} {var}_y={y}")
    except rw.Failure as e:
        print(f"{e}: " + ", ".join(f"{r}:{n}" for r, n in wanted), file=sys.stderr)
        try:
            print("controls seen: " + "; ".join(sorted(f"{rw.role(c)}:{rw.name(c)}" for c in controls())),
                  file=sys.stderr)
        except Exception:  # noqa: BLE001 - the list is a help, not the point
            pass
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
