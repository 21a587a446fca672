#!/usr/bin/python3
"""The window over the real accessibility bus (AT-SPI), as a screen reader meets it.

Usage: atspi_test.py TARNWELL TARNWELL_CLI

Starts its own Xvfb, a private D-Bus session bus, at-spi-bus-launcher (which
starts the accessibility bus and its registry) and the window, with Qt's
accessibility switched on. Then, through AT-SPI only, it finds the window by
its title, drives each calculator by the accessible names of its fields and
buttons, reads the sheet back from the list's items and compares it with what
tarnwell-cli prints for the same texts; on "Dividers" it checks that no image
is shown and the schematic's five labels are. It asks every Atspi.Table method
of the sheet and of the Standard parts table (opened with Ctrl+P, with no
parts and with a result) at every place from -2 to its size + 2, checks
that the window is a frame and the tab row holds three tabs, and that a
field left by Tab tells no selection change; last it presses "Exit". Every process
it starts runs in a process group of its own and is stopped through that
group's id; the whole run is bounded in time.

Runs with Debian's python3 (python3-gi, gir1.2-atspi-2.0): a python3 first
on PATH may lack the gi module.
"""

import subprocess
import sys
import time
import warnings

from a11y_desktop import (WAIT_LIMIT, Failure, choose_tab, find_window, press, run_bounded,
                          shown, showing, start_environment, start_window, use_environment,
                          wait_for, walk)

RUN_LIMIT = 150  # seconds for the whole test, whatever happens

# Each calculator: tarnwell-cli's name for it, its tab's caption, and the
# texts for its fields in the order they show.
CASES = [
    ("series", "Series/Parallel", ["1000", "2200"]),
    ("dividers", "Dividers", ["10000", "12", "5", "0.0001"]),
    ("parallel", "Parallel", ["687.5", "2200"]),
]

# The fields' accessible names, in the order they show on each tab.
FIELD_NAMES = {
    "Dividers": [
        "Enter desired load R1 + R2",
        "Enter input voltage Vin",
        "Enter output voltage Vout",
        "Enter load current at Vout",
    ],
    "Series/Parallel": ["Enter a Resistor value", "Enter a Resistor value"],
    "Parallel": ["Enter desired Value", "Enter known value"],
}

# ---- AT-SPI, as a screen reader sees the window ----

def sheet_items(Atspi, window):
    lists = [n for n in walk(window)
             if n.get_role() in (Atspi.Role.LIST, Atspi.Role.LIST_BOX)
             and n.get_name() == "Result sheet"]
    if len(lists) != 1:
        raise Failure(f"the list \"Result sheet\": found {len(lists)}")
    sheet = lists[0]
    items = []
    for k in range(sheet.get_child_count()):
        item = sheet.get_child_at_index(k)
        if item.get_role() == Atspi.Role.LIST_ITEM:
            items.append(item.get_name())
    return items


def calculate(Atspi, window, caption, texts):
    """Types the texts into the tab's fields and presses its "Calculate"."""
    choose_tab(Atspi, window, caption)
    seen = {}
    for name, text in zip(FIELD_NAMES[caption], texts):
        fields = shown(Atspi, window, Atspi.Role.TEXT, name)
        nth = seen.get(name, 0)
        seen[name] = nth + 1
        if len(fields) <= nth:
            raise Failure(f"field {name!r} number {nth + 1} on {caption!r} is not shown")
        field = fields[nth]
        if not Atspi.EditableText.set_text_contents(field, text):
            raise Failure(f"field {name!r} refused its text")
        wait_for(f"field {name!r} to hold {text!r}",
                 lambda: Atspi.Text.get_text(field, 0, -1) == text)
    buttons = shown(Atspi, window, Atspi.Role.PUSH_BUTTON, "Calculate")
    if len(buttons) != 1:
        raise Failure(f"\"Calculate\" on {caption!r}: {len(buttons)} shown")
    press(Atspi, buttons[0])


def schematic_problems(Atspi, window):
    """What a screen reader would meet on "Dividers" that it should not: an
    image (the schematic's drawing), or a label of the schematic missing."""
    problems = [f"an image {node.get_name()!r} is shown" for node in walk(window)
                if node.get_role() == Atspi.Role.IMAGE and showing(Atspi, node)]
    for label in ("Vin", "R2", "Vout", "R1", "Gnd"):
        if len(shown(Atspi, window, Atspi.Role.LABEL, label)) != 1:
            problems.append(f"the label {label!r} is not shown once")
    return problems


QUERY_LIMIT = 5000  # ms for one text query to answer: far above any real answer, well below "never"


def text_query_hangs(Atspi, window):
    """Asks every field's and every row's text for each offset from 0 to its
    length, at, before and after it, at each boundary kind (Qt 6.4 offers
    no GetStringAtOffset). Returns the first query that got no answer within
    QUERY_LIMIT (the window spins or is gone), else None; prints how many
    were asked and the slowest."""
    from gi.repository import GLib

    Atspi.set_timeout(QUERY_LIMIT, QUERY_LIMIT)
    Boundary = Atspi.TextBoundaryType
    boundaries = [Boundary.CHAR, Boundary.WORD_START, Boundary.WORD_END, Boundary.SENTENCE_START,
                  Boundary.SENTENCE_END, Boundary.LINE_START, Boundary.LINE_END]
    queries = []
    for kind, get in (("at", Atspi.Text.get_text_at_offset),
                      ("before", Atspi.Text.get_text_before_offset),
                      ("after", Atspi.Text.get_text_after_offset)):
        queries += [(f"get_text_{kind}_offset {b.value_nick}", get, b) for b in boundaries]
    targets = [node for node in walk(window)
               if node.get_role() in (Atspi.Role.TEXT, Atspi.Role.LIST_ITEM)
               and "Text" in node.get_interfaces()]
    asked, slowest = 0, (0.0, "")
    with warnings.catch_warnings():
        # Deprecated in the bindings, but what screen readers ask.
        warnings.simplefilter("ignore", DeprecationWarning)
        for node in targets:
            name = f"{node.get_role_name()} {node.get_name()!r}"
            length = Atspi.Text.get_character_count(node)
            for offset in range(length + 1):
                for query, get, kind in queries:
                    what = f"{query} at offset {offset} of {length} in {name}"
                    start = time.monotonic()
                    try:
                        get(node, offset, kind)
                    except GLib.Error as error:
                        return f"{what}: {error.message}"
                    took = time.monotonic() - start
                    slowest = max(slowest, (took, what))
                    asked += 1
    print(f"ok: {asked} text queries over {len(targets)} fields and rows answered;"
          f" the slowest took {slowest[0] * 1000:.1f} ms ({slowest[1]})")
    return None


def spoken(rows):
    """The sheet's rows as a screen reader names them: an empty row "blank"."""
    return [row or "blank" for row in rows]


class Notifications:
    """What the window announces: the names of the notifications it shows,
    as a screen reader hears them, in order."""

    def __init__(self, Atspi):
        from gi.repository import GLib

        self.context = GLib.MainContext.default()
        self.names = []
        self.listener = Atspi.EventListener.new(self._heard)
        self.listener.register("object:state-changed:showing")
        self.Atspi = Atspi

    def _heard(self, event):
        if event.detail1 == 1 and event.source.get_role() == self.Atspi.Role.NOTIFICATION:
            self.names.append(event.source.get_name())

    def since(self, mark):
        while self.context.iteration(False):
            pass
        return self.names[mark:]


def announced(rows):
    """The announcement of a sheet that results wrote: its filled top rows,
    a full stop between two where the first does not end in one."""
    said = ""
    for row in rows:
        if not row:
            break
        if said:
            said += " " if said.endswith(".") else ". "
        said += row
    return said


def field_text_problems(Atspi, field, text):
    """Every text query of a field, at each offset and of each boundary kind,
    answers (Qt 6.4's own walk never ends for the line at the text's end);
    the line is the whole text and one attribute run covers it."""
    problems = []
    B = Atspi.TextBoundaryType
    kinds = [B.CHAR, B.WORD_START, B.WORD_END, B.SENTENCE_START, B.SENTENCE_END,
             B.LINE_START, B.LINE_END]
    with warnings.catch_warnings():
        # The boundary queries are deprecated in the bindings; Qt 6.4 answers
        # only these, and screen readers of its time ask them.
        warnings.simplefilter("ignore", DeprecationWarning)
        for offset in range(len(text) + 1):
            for kind in kinds:
                for query in (Atspi.Text.get_text_before_offset, Atspi.Text.get_text_at_offset,
                              Atspi.Text.get_text_after_offset):
                    query(field, offset, kind)
            line = Atspi.Text.get_text_at_offset(field, offset, B.LINE_START)
            if line.content != text:
                problems.append(f"line at {offset}: {line.content!r}")
            _, start, end = Atspi.Text.get_attribute_run(field, offset, False)
            if (start, end) != (0, len(text)):
                problems.append(f"attribute run at {offset}: {start}..{end}")
    return problems


def table_problems(Atspi, app, table, what):
    """Every method of Atspi.Table, with every row from -2 to the row count
    + 2 and every column from -2 to the column count + 2 (and every child
    index likewise): a place the table does not have answers "none" (no
    cell, -1, 0, false, an empty text), one it has answers for its cell, and
    the window lives on. Qt 6.4's own table interface ended the window at a
    negative index, and at any index of a table without columns."""
    from gi.repository import GLib

    T = Atspi.Table
    rows, columns = T.get_n_rows(table), T.get_n_columns(table)
    children = table.get_child_count()
    problems = []

    def ask(call, *args):
        """The answer, or None where the bridge answers with an error (it
        does for a cell it refuses to look for)."""
        if app.poll() is not None:
            raise Failure(f"{what}: the window ended (status {app.returncode}) before"
                          f" {call.__name__}{args}")
        try:
            return call(table, *args)
        except GLib.Error as error:
            if app.poll() is not None:
                raise Failure(f"{what}: {call.__name__}{args} ended the window (status"
                              f" {app.returncode}): {error.message}") from None
            return None

    def check(call, args, answer, wanted):
        """`wanted`: the answers that are right; None for any."""
        if wanted is not None and answer not in wanted:
            problems.append(f"{what}: {call.__name__}{args} gave {answer!r}, not one of"
                            f" {wanted!r}")

    row_range, column_range = range(-2, rows + 3), range(-2, columns + 3)
    for r in row_range:
        has_row = 0 <= r < rows
        for c in column_range:
            inside = has_row and 0 <= c < columns
            cell = ask(T.get_accessible_at, r, c)
            if inside != (cell is not None):
                problems.append(f"{what}: get_accessible_at({r}, {c}) gave {cell!r}")
            index = ask(T.get_index_at, r, c)
            check(T.get_index_at, (r, c), index,
                  [index] if inside and index is not None and index >= 0 else [-1, None])
            check(T.get_row_extent_at, (r, c), ask(T.get_row_extent_at, r, c),
                  [1] if inside else [0, None])
            check(T.get_column_extent_at, (r, c), ask(T.get_column_extent_at, r, c),
                  [1] if inside else [0, None])
            check(T.is_selected, (r, c), ask(T.is_selected, r, c),
                  [True, False] if inside else [False, None])
            if inside:
                check(T.get_row_at_index, (index,), ask(T.get_row_at_index, index), [r])
                check(T.get_column_at_index, (index,), ask(T.get_column_at_index, index), [c])
        check(T.get_row_description, (r,), ask(T.get_row_description, r),
              None if has_row else ["", None])
        check(T.is_row_selected, (r,), ask(T.is_row_selected, r),
              [True, False] if has_row else [False, None])
        if not has_row:
            check(T.get_row_header, (r,), ask(T.get_row_header, r), [None])
            for change in (T.add_row_selection, T.remove_row_selection):
                check(change, (r,), ask(change, r), [False, None])
    for c in column_range:
        has_column = 0 <= c < columns
        check(T.get_column_description, (c,), ask(T.get_column_description, c),
              None if has_column else ["", None])
        check(T.is_column_selected, (c,), ask(T.is_column_selected, c),
              [True, False] if has_column else [False, None])
        if not has_column:
            check(T.get_column_header, (c,), ask(T.get_column_header, c), [None])
            for change in (T.add_column_selection, T.remove_column_selection):
                check(change, (c,), ask(change, c), [False, None])
    for i in range(-2, children + 3):
        row, column = ask(T.get_row_at_index, i), ask(T.get_column_at_index, i)
        if not 0 <= i < children:
            check(T.get_row_at_index, (i,), row, [-1, None])
            check(T.get_column_at_index, (i,), column, [-1, None])
        extents = ask(T.get_row_column_extents_at_index, i)
        if extents is not None and not 0 <= i < rows * columns:
            found, *place = extents
            if found and place != [-1, -1, 0, 0, False]:
                problems.append(f"{what}: get_row_column_extents_at_index({i}) gave {extents}")
    for call in (T.get_n_selected_rows, T.get_n_selected_columns, T.get_selected_rows,
                 T.get_selected_columns, T.get_caption, T.get_summary):
        ask(call)
    ask(T.get_n_rows)  # still answering
    print(f"ok: {what}: every Atspi.Table method over rows -2..{rows + 2} and columns"
          f" -2..{columns + 2} answered" if not problems else f"{what}: {len(problems)} wrong")
    return problems


def the_table(Atspi, root, name=None):
    """The one list or table under `root` named `name`, or of any name."""
    found = [n for n in walk(root) if "Table" in n.get_interfaces()
             and n.get_role() in (Atspi.Role.LIST, Atspi.Role.LIST_BOX, Atspi.Role.TABLE)
             and name in (None, n.get_name())]
    if len(found) != 1:
        raise Failure(f"the table {name!r}: found {len(found)}")
    return found[0]


def parts_window(Atspi, pid):
    window = find_window(Atspi, pid, "Standard parts")
    return window if window is not None and showing(Atspi, window) else None


def open_parts(Atspi, env, app):
    """Ctrl+P in the main window, as a user opens the Standard parts window
    (no window manager here: the window is given the input focus first)."""
    keys(env, app, "ctrl+p")
    parts = wait_for("the Standard parts window", lambda: parts_window(Atspi, app.pid))
    # Ctrl's release went to the new window: without a window manager the
    # main window would take Ctrl as still held (every Tab a Ctrl+Tab).
    keys(env, app, "Control_L")
    return parts


def keys(env, app, *names):
    """Keys pressed in the main window (given the input focus first: no
    window manager here)."""
    subprocess.run(["xdotool", "search", "--sync", "--pid", str(app.pid), "--name", "^Tarnwell$",
                    "windowfocus", "--sync", "key", "--delay", "100", *names], env=env,
                   check=True, timeout=WAIT_LIMIT)


def selection_told_on_leaving(Atspi, env, app, window):
    """Reached by Tab, a field selects its text; left by Tab without typing
    it drops the selection, which must not be told (Orca said "Text
    unselected" before every next control). A selection the user makes is
    told. Works on Parallel's two fields, holding 687.5 and 2200."""
    from gi.repository import GLib

    context = GLib.MainContext.default()
    told = []
    listener = Atspi.EventListener.new(
        lambda event: told.append((event.source.get_name(), event.source.get_role())))
    listener.register("object:text-selection-changed")
    choose_tab(Atspi, window, "Parallel")
    first = shown(Atspi, window, Atspi.Role.TEXT, "Enter desired Value")[0]
    second = shown(Atspi, window, Atspi.Role.TEXT, "Enter known value")[0]

    def focused(node):
        try:
            return node.get_state_set().contains(Atspi.StateType.FOCUSED)
        except GLib.Error:  # gone: its tab was hidden
            return False

    def heard():
        while context.iteration(False):
            pass
        return [name for name, role in told if role == Atspi.Role.TEXT]

    problems = []
    keys(env, app, "Escape")  # the window takes the keyboard
    Atspi.Component.grab_focus(first)
    wait_for("the first field focused", lambda: focused(first))
    # Into the second field by Tab, out by Tab (to Calculate); back into it
    # by Shift+Tab, out by Shift+Tab into the first; out of that by Ctrl+Tab.
    steps = [("Tab", "into the second field", lambda: focused(second)),
             ("Tab", "out of it, to Calculate", lambda: not focused(second)),
             ("shift+Tab", "into the second field", lambda: focused(second)),
             ("shift+Tab", "out of it, into the first", lambda: focused(first)),
             ("ctrl+Tab", "out of the first, to the next tab", lambda: not focused(first))]
    mark = len(heard())
    for key, where, arrived in steps:
        keys(env, app, key)
        wait_for(f"{key} {where}", arrived)
        time.sleep(0.3)
    time.sleep(0.5)
    if heard()[mark:]:
        problems.append(f"fields reached and left by Tab, Shift+Tab and Ctrl+Tab told"
                        f" selection changes: {heard()[mark:]}")
    # A selection made with the keys is told.
    choose_tab(Atspi, window, "Parallel")
    first = shown(Atspi, window, Atspi.Role.TEXT, "Enter desired Value")[0]
    Atspi.Component.grab_focus(first)
    wait_for("the first field focused", lambda: focused(first))
    mark = len(heard())
    keys(env, app, "End", "shift+Left")
    try:
        wait_for("Shift+Left's selection told", lambda: heard()[mark:], limit=5)
    except Failure:
        problems.append("a selection made with Shift+Left was not told")
    listener.deregister("object:text-selection-changed")
    if not problems:
        print("ok: a field left by Tab, Shift+Tab or Ctrl+Tab tells no selection change;"
              " Shift+Left's is told")
    return problems


def cli_sheet(cli, calculator, texts):
    out = subprocess.run([cli, calculator, *texts], check=True, capture_output=True,
                         timeout=WAIT_LIMIT).stdout.decode()
    rows = out.split("\n")
    if len(rows) != 22 or rows[-1] != "":
        raise Failure(f"tarnwell-cli {calculator}: not 21 lines")
    return rows[:-1]


def run(window_program, cli, processes, work):
    env = start_environment(processes, work)
    Atspi = use_environment(env)
    app, window = start_window(processes, env, window_program, Atspi)

    failures = []
    # The main window is a frame named by its title (Orca reads it as the
    # window's title), not a filler.
    if window.get_role() != Atspi.Role.FRAME:
        failures.append(f"the window's role is {window.get_role_name()!r}, not frame")
    # The tab row holds its three tabs and nothing else (Qt counted its
    # hidden scroll buttons too: "1 of 5").
    rows = [n for n in walk(window) if n.get_role() == Atspi.Role.PAGE_TAB_LIST]
    kids = [rows[0].get_child_at_index(k) for k in range(rows[0].get_child_count())] if rows else []
    if [k.get_role() for k in kids] != [Atspi.Role.PAGE_TAB] * 3:
        failures.append(f"the tab row's children: {[k.get_role_name() for k in kids]}")
    # Before any calculation the parts table shows no parts: no columns.
    parts = open_parts(Atspi, env, app)
    failures += table_problems(Atspi, app, the_table(Atspi, parts, "Parts table"),
                               "the parts table without parts")
    notes = Notifications(Atspi)
    for calculator, caption, texts in CASES:
        printed = cli_sheet(cli, calculator, texts)
        expected = spoken(printed)
        mark = len(notes.since(0))
        calculate(Atspi, window, caption, texts)
        try:
            wait_for(f"the {caption} result announced",
                     lambda: announced(printed) in notes.since(mark))
        except Failure:
            failures.append(f"{caption}: heard {notes.since(mark)}, not {announced(printed)!r}")
        if caption == "Dividers":
            failures += [f"Dividers: {p}" for p in schematic_problems(Atspi, window)]
        try:
            # The press is an animated click: the sheet changes a moment later.
            wait_for(f"the {caption} sheet", lambda: sheet_items(Atspi, window) == expected)
            print(f"ok: {caption} {' '.join(texts)}: 21 rows as tarnwell-cli prints them")
        except Failure:
            got = sheet_items(Atspi, window)
            rows = [f"  row {k}: read {g!r}, tarnwell-cli {e!r}"
                    for k, (g, e) in enumerate(zip(got, expected)) if g != e]
            failures.append(f"{caption} {texts}: {len(got)} items read, 21 printed\n"
                            + "\n".join(rows))

    failures += table_problems(Atspi, app, the_table(Atspi, window, "Result sheet"), "the sheet")
    failures += table_problems(Atspi, app, the_table(Atspi, parts_window(Atspi, app.pid), "Parts table"),
                               "the parts table of Parallel 687.5 2200")

    failures += selection_told_on_leaving(Atspi, env, app, window)

    # The last case filled Parallel: its known value is read whole.
    known = shown(Atspi, window, Atspi.Role.TEXT, "Enter known value")[0]
    failures += [f"Parallel's known value: {p}"
                 for p in field_text_problems(Atspi, known, CASES[-1][2][1])]
    # A stop is heard too, and what became of the sheet.
    mark = len(notes.since(0))
    calculate(Atspi, window, "Dividers", ["10000", "0", "5", "0"])
    stop = "Vin is zero: the sheet keeps the previous result"
    try:
        wait_for("the stop announced", lambda: stop in notes.since(mark))
    except Failure:
        failures.append(f"Dividers' stop: heard {notes.since(mark)}")
    # The two Series/Parallel fields are told apart.
    choose_tab(Atspi, window, "Series/Parallel")
    told = [f.get_description().split(".")[0]
            for f in shown(Atspi, window, Atspi.Role.TEXT, "Enter a Resistor value")]
    if told != ["first resistor", "second resistor"]:
        failures.append(f"Series/Parallel's fields described as {told}")

    # Last: a query that hangs leaves the window spinning.
    hang = text_query_hangs(Atspi, window)
    if hang is not None:
        raise Failure(f"a text query got no answer within {QUERY_LIMIT} ms: {hang}")

    exits = shown(Atspi, window, Atspi.Role.PUSH_BUTTON, "Exit")
    if len(exits) != 1:
        raise Failure(f"\"Exit\": {len(exits)} shown")
    press(Atspi, exits[0])
    try:
        status = app.wait(timeout=WAIT_LIMIT)
    except subprocess.TimeoutExpired:
        raise Failure("\"Exit\" pressed, but the window did not end") from None
    if status != 0:
        failures.append(f"the window ended with status {status} after \"Exit\"")
    if failures:
        raise Failure("\n".join(failures))


def main(argv):
    if len(argv) != 3:
        print(__doc__, file=sys.stderr)
        return 2
    window_program, cli = argv[1], argv[2]
    return run_bounded("atspi", RUN_LIMIT,
                       lambda processes, work: run(window_program, cli, processes, work))


if __name__ == "__main__":
    sys.exit(main(sys.argv))
