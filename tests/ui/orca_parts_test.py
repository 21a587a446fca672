#!/usr/bin/python3
"""The Standard parts window with the real screen reader, keys only.

Usage: orca_parts_test.py TARNWELL TARNWELL_CLI

The private desktop, speech and Orca of orca_test.py, with a walk of its
own: a Parallel result, Ctrl+P, the window presented as a dialog with its
title; a series box named as shown and its tick told with the table's new
row count; the table by its own name, its first Down on row 1 with the
units in words; Ctrl+C told; and never Qt's "Fix my children" warning.
Then the designer over a Dividers result: the mode combo by Alt+M with its
choice, Down to "Range of totals" told once with the table's row count, its
range fields named by their labels; and the About box by F1, its title, role,
version, licence and face credit said, Escape back on the field it left.
"""

import os
import re
import subprocess
import sys

import orca_test
from a11y_desktop import WAIT_LIMIT, run_bounded, walk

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


# The Dividers calculation the designer's range of totals takes, field by
# field from the last: load current, Vout, Vin, desired load.
DIVIDER = [("Enter load current at Vout", "0"), ("Enter output voltage Vout", "5"),
           ("Enter input voltage Vin", "24"), ("Enter desired load R1 + R2", "10000")]
RANGE_ROWS = re.compile(r"range of totals: (\d+) rows?")


def designer_walk(c, sheet):
    """From the parts window's table: Escape back to the main window, a
    Dividers result, Ctrl+P again; Alt+M on the mode combo, Down to "Range
    of totals" told once with the new table's row count, as the table has
    them; Tab into the range's fields, each named by its label."""
    c.need("Escape closes the parts window", "Escape", "Enter known value")
    c.switch("ctrl+Prior", "Series/Parallel")
    c.visit("Dividers", "ctrl+Prior", DIVIDER[0][0])
    c.type(DIVIDER[0][1])
    for name, text in DIVIDER[1:]:
        c.need("Shift+Tab to the field before", "shift+Tab", name)
        c.type(text)
    c.expect("Alt+A announces the result", "alt+a", sheet[0])
    c.expect("Ctrl+P opens the parts window again", "ctrl+p", "Standard parts")
    said = c.expect("Alt+M reaches the mode combo, named with its choice", "alt+m",
                    "Mode combo box", "Sheet's neighbours")
    if count_of("sheet's neighbours", said) != 1:
        c.fail("Alt+M: the mode's choice not said once", said)
    # Orca 43 takes a closed combo box's new choice from a selection Qt 6.4
    # does not give it, and passes over its change of name: the choice is
    # heard in the announcement, which begins with it.
    said = c.expect("Down chooses Range of totals, told with the table's rows", "Down",
                    RANGE_ROWS)
    told = RANGE_ROWS.search(orca_test.normal(" | ".join(said)))
    _, table = parts_window(c)
    if told and table is not None:
        rows = c.Atspi.Table.get_n_rows(table)
        if int(told.group(1)) != rows or rows == 0:
            c.fail(f"Range of totals told {told.group(1)} rows, the table has {rows}", said)
        else:
            print(f"ok: Range of totals told with the table's {rows} rows")
    if count_of("range of totals", said) != 1:
        c.fail("Down: \"Range of totals\" not said once", said)
    c.expect("Tab into the range's first field, named by its label", "Tab",
             "R1 + R2 from", "1k")
    c.expect("Tab into the range's second field, named for what it bounds", "Tab",
             "R1 + R2 to", "100k")


def about_walk(c, version):
    """From the parts window: Escape back to the main window's field; F1
    opens the About box, a dialog with its title and its text's facts;
    Escape closes it and the field has the focus again."""
    c.need("Escape closes the parts window", "Escape", DIVIDER[-1][0])
    # Qt gives a message box the alert role, which Orca presents with its
    # text; a dialog's would be read the same way.
    c.expect("F1 opens the About box with its title, role and text", "F1",
             re.compile(r"\b(alert|dialog) about tarnwell\b|\babout tarnwell (alert|dialog)\b"),
             f"Tarnwell {version}", "Licence: MIT",
             "Face: MS Sans Serif, from the Wine project's fonts")
    c.expect("Escape closes it, the focus back on the field", "Escape", DIVIDER[-1][0])


def count_of(phrase, said):
    return orca_test.normal(" | ".join(said)).count(orca_test.normal(phrase))


def run(window_program, cli, processes, work):
    log = os.path.join(processes.logs, "tarnwell.log")
    result = orca_test.cli_sheet(cli, "parallel", ["3300", "4700"])[0]
    divider = orca_test.cli_sheet(cli, "dividers", [text for _, text in reversed(DIVIDER)])
    version = subprocess.run([cli, "--version"], check=True, capture_output=True,
                             timeout=WAIT_LIMIT).stdout.decode().split()[-1]

    # orca_test's run with these walks in place of its own.
    def check(c):
        c.part("the parts window", "Parallel", lambda c: parts_walk(c, log, result))
        c.part("the designer", "Parallel", lambda c: designer_walk(c, divider))
        c.part("the About box", "Dividers", lambda c: about_walk(c, version))

    orca_test.check = check
    return orca_test.run(window_program, cli, processes, work)


def main(argv):
    if len(argv) != 3:
        print(__doc__, file=sys.stderr)
        return 2
    return run_bounded("orca_parts", orca_test.RUN_LIMIT,
                       lambda processes, work: run(argv[1], argv[2], processes, work))


if __name__ == "__main__":
    sys.exit(main(sys.argv))
