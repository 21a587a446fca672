#!/usr/bin/python3
"""The Standard parts window with the real screen reader, keys only.

Usage: orca_parts_test.py TARNWELL TARNWELL_CLI

The private desktop, speech and Orca of orca_test.py, with a walk of its
own: a Parallel result, Ctrl+P, the window presented as a dialog with its
title; a series box named as shown and its tick told with the table's new
row count; the table by its own name, its first Down on row 1 with the
units in words; Ctrl+C told; and never Qt's "Fix my children" warning.
"""

import os
import re
import sys

import orca_test
from a11y_desktop import Failure, run_bounded, walk

KILOHMS = re.compile(r"\bkilohms?\b")
# Qt's table accessibility writes this when asked for a child it has not.
NO_CHILD = "Fix my children"


def parts_window(c):
    """The parts window on the bus: (window, table), found by role and name."""
    Atspi = c.Atspi
    found = {}
    app = c.window.get_parent()
    for k in range(app.get_child_count()):
        top = app.get_child_at_index(k)
        if top is not None and top.get_name() == "Standard parts":
            found["window"] = top
            for node in walk(top):
                if node.get_role() == Atspi.Role.TABLE:
                    found["table"] = node
    return found.get("window"), found.get("table")


def names(c):
    """The window is a dialog with its title, the table named apart from it."""
    window, table = parts_window(c)
    if window is None:
        c.fail("no top-level \"Standard parts\" on the bus", [])
        return
    if window.get_role() not in (c.Atspi.Role.DIALOG, c.Atspi.Role.FRAME):
        c.fail(f"the parts window is exposed as {window.get_role_name()}, not a dialog", [])
    else:
        print(f"ok: the parts window is a {window.get_role_name()} named \"Standard parts\"")
    if table is None or table.get_name() != "Parts table":
        c.fail(f"the table is named {table.get_name() if table else None!r}", [])
    else:
        print("ok: the table is named \"Parts table\"")


def parts_walk(c, log, result):
    """From the window as it opens, on Parallel with the focus on its tab row."""
    c.need("Tab to Exit", "Tab", "Exit")
    c.need("Tab to the sheet", "Tab", re.compile(r"of 21"))
    c.need("Tab to the desired value", "Tab", "Enter desired Value")
    c.type("3300")
    c.need("Tab to the known value", "Tab", "Enter known value")
    c.type("4700")
    c.expect("Alt+C announces the result", "alt+c", result)
    c.expect("Ctrl+P opens the parts window and says its title", "ctrl+p", "Standard parts")
    names(c)
    c.expect("the first box is named as shown", "Tab", re.compile(r"e24 \(?5 ?(%|percent)"))
    c.keys("shift+Tab")
    c.orca.quiet(c.orca.mark())
    said = c.expect("Space ticks E12 and tells the new row count", "space",
                    "E12 added: 9 rows")
    for _ in range(4):
        c.keys("Tab")
    c.need("Tab into the table", "Tab", "Parts table")
    said = c.expect("the first Down reaches row 1, the units in words", "Down", "E12", "below",
                    KILOHMS)
    if any(re.search(r"\bk ?ohm\b", orca_test.normal(s)) for s in said):
        c.fail("a unit spoken as letters", said)
    c.expect("the second Down reaches row 2", "Down", "above")
    c.expect("Ctrl+C in the table is told", "ctrl+c", "parts table copied")
    with open(log, errors="replace") as out:
        warnings = [line for line in out if NO_CHILD in line]
    if warnings:
        c.fail(f"Qt wrote {NO_CHILD!r} {len(warnings)} times: {warnings[0].strip()}", [])
    else:
        print(f"ok: no {NO_CHILD!r} from Qt")


def run(window_program, cli, processes, work):
    log = os.path.join(processes.logs, "tarnwell.log")
    result = orca_test.cli_sheet(cli, "parallel", ["3300", "4700"])[0]
    # orca_test's run with this walk in place of its own.
    orca_test.check = lambda c: c.part("the parts window", "Parallel",
                                       lambda c: parts_walk(c, log, result))
    return orca_test.run(window_program, cli, processes, work)


def main(argv):
    if len(argv) != 3:
        print(__doc__, file=sys.stderr)
        return 2
    return run_bounded("orca_parts", orca_test.RUN_LIMIT,
                       lambda processes, work: run(argv[1], argv[2], processes, work))


if __name__ == "__main__":
    sys.exit(main(sys.argv))
