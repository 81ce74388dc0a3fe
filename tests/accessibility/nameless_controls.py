#!/usr/bin/python3
"""Lists, as a screen reader sees them through AT-SPI, the focusable controls of an application's
windows that carry no accessible name. Usage: nameless_controls.py APPLICATION-NAME [WINDOW-TITLE...]
Prints one line per nameless control and exits 1 when there is any, 2 when the application or a
window is not on the bus."""
import sys
import time

import pyatspi


def controls(accessible, path=""):
    for index in range(accessible.childCount):
        child = accessible.getChildAtIndex(index)
        if child is None:
            continue
        here = f"{path}/{child.getRoleName()}[{index}]"
        yield child, here
        yield from controls(child, here)


def main():
    application_name, titles = sys.argv[1], sys.argv[2:]
    desktop = pyatspi.Registry.getDesktop(0)
    # The application registers on the bus a moment after its window shows.
    deadline = time.monotonic() + 20
    application = None
    while application is None and time.monotonic() < deadline:
        application = next((a for a in desktop if a is not None and a.name == application_name), None)
        if application is None:
            time.sleep(0.2)
    if application is None:
        names = [a.name for a in desktop if a is not None]
        print(f"no application {application_name!r} on the accessibility bus, only {names}")
        return 2
    windows = [w for w in application if w is not None and (not titles or w.name in titles)]
    missing = set(titles) - {w.name for w in windows}
    if missing:
        print(f"windows not found: {sorted(missing)}")
        return 2
    nameless = []
    checked = 0
    for window in windows:
        for control, path in controls(window):
            states = control.getState()
            # A grid's cells are its data, named by what they hold; an empty value is no fault.
            if control.getRole() == pyatspi.ROLE_TABLE_CELL:
                continue
            if not states.contains(pyatspi.STATE_FOCUSABLE) or not states.contains(pyatspi.STATE_SHOWING):
                continue
            checked += 1
            if not (control.name or "").strip():
                inside = [control.getChildAtIndex(i).getRoleName() for i in range(min(control.childCount, 4))]
                nameless.append(f"{window.name}{path} ({control.getRoleName()}, holding {inside})")
    for line in nameless:
        print("nameless:", line)
    print(f"{checked} focusable controls, {len(nameless)} without a name")
    return 1 if nameless else 0


if __name__ == "__main__":
    sys.exit(main())
