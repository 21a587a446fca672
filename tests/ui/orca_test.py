#!/usr/bin/python3
"""The window with the real screen reader: what Orca says, driven by keys only.

Usage: orca_test.py TARNWELL TARNWELL_CLI

On a private desktop (a11y_desktop: Xvfb, a session bus, the accessibility
bus) it starts openbox, speech-dispatcher with espeak-ng, the window and
Orca with its debug log, then presses keys with xdotool as a blind user
would and checks, after each key, what Orca has spoken: the lines "SPEECH
OUTPUT: '...'" of its log. A phrase counts once it shows among the
utterances after the key, within a time limit; spaces and case do not matter.

What was needed for Orca to speak here, with no desktop and no sound card:
- a HOME and XDG folders of its own, and GSETTINGS_BACKEND=memory, so that
  nothing of the caller's settings is read or written;
- speech-dispatcher started first, on a socket of its own that Orca is told
  of (SPEECHD_ADDRESS), so Orca's client finds it and spawns no other; its
  configuration names only espeak-ng and plays through libao, whose
  configuration (~/.libao) chooses libao's "null" driver: espeak-ng speaks
  every utterance and the samples go nowhere;
- openbox, so that the window gets the input focus and Orca a focus event;
- Orca started after the window is on the accessibility bus, and not by
  /usr/bin/orca: that launcher refuses to start while any other Orca of
  the same user runs on the machine (another test at the same time), and
  with --replace it kills them all; it also writes its debug log through an
  8 KiB buffer, so the last utterances show only when Orca exits. ORCA_MAIN
  does what the launcher does for -u and --debug-file, with the log
  written line by line, no check for other Orcas, and braille off (no
  braille display here; Orca would try to reach one at every utterance);
- "speak position in list" on, as a user who wants positions sets it: by
  default Orca speaks "3 of 21" in no list (only Where Am I gives it), and
  the sheet's rows are checked for their positions the way Orca speaks
  them in any list.

Every process runs in a process group of its own and is stopped through it;
the whole run is bounded in time. On a failure the test prints Orca's last
200 utterances and every other process's log; TARNWELL_ORCA_LOG=FILE keeps
Orca's whole debug log, pass or fail.
"""

import os
import re
import shutil
import subprocess
import sys
import time

from a11y_desktop import (WAIT_LIMIT, Failure, choose_tab, run_bounded, shown,
                          start_environment, start_window, use_environment, wait_for)

RUN_LIMIT = 420  # seconds for the whole test, whatever happens
SAY_LIMIT = 8  # seconds for Orca to say what a key should bring
QUIET = 1.0  # seconds without a new utterance after which Orca has said it all

SPEECHD_CONFIG = """LogLevel 2
LogDir "{logs}"
AudioOutputMethod "libao"
AddModule "espeak-ng" "sd_espeak-ng" "espeak-ng.conf"
DefaultModule espeak-ng
DefaultLanguage "en"
"""

# Orca as /usr/bin/orca starts it with --user-prefs DIR --debug-file FILE.
ORCA_MAIN = """
import sys
from orca import debug
debug.debugLevel = debug.LEVEL_ALL
debug.eventDebugLevel = debug.LEVEL_OFF
debug.debugFile = open(sys.argv[2], "w", buffering=1)
from orca import orca
manager = orca.getSettingsManager()
manager.activate(sys.argv[1], {"enableBraille": False, "enablePositionSpeaking": True})
sys.path.insert(0, manager.getPrefsDir())
sys.exit(orca.main())
"""

# One utterance of Orca's debug log: the text between the quotes, then the
# voice it was spoken with (one, or a list of them).
UTTERANCE = re.compile(r"SPEECH OUTPUT: '(.*?)'(?: voice=\w+)?\s*"
                       r"(?:\{[^{}]*\}|\[(?:\{[^{}]*\}(?:, )?)*\])?\s*$")


def normal(text):
    return " ".join(text.split()).casefold()


class Orca:
    """Orca's debug log, read as the list of its utterances."""

    def __init__(self, log):
        self.log = log
        self.offset = 0
        self.partial = b""
        self.opened = None  # an utterance whose text goes on in the next line
        self.said = []
        self.changed = time.monotonic()  # when the last new utterance was read

    def utterances(self):
        if os.path.exists(self.log):
            with open(self.log, "rb") as log:
                log.seek(self.offset)
                data = log.read()
            self.offset += len(data)
            lines = (self.partial + data).split(b"\n")
            self.partial = lines.pop()
            for line in lines:
                self.read_line(line.decode(errors="replace"))
        return self.said

    def read_line(self, line):
        # A text of several lines (a message box's) goes on over the log's
        # next lines, each indented; the utterance ends where its quote does.
        if self.opened is not None and (not line or line[:1].isspace()):
            line = self.opened + " " + line.strip()
        self.opened = None
        found = UTTERANCE.search(line)
        if found:
            self.said.append(found.group(1))
            self.changed = time.monotonic()
        elif "SPEECH OUTPUT: '" in line:
            self.opened = line

    def mark(self):
        """A place in what Orca has said; `since` gives what came after it."""
        return len(self.utterances())

    def since(self, mark):
        return self.utterances()[mark:]

    def quiet(self, mark):
        """Everything said since `mark`, once Orca has said nothing new for
        QUIET seconds (or SAY_LIMIT has passed)."""
        end = time.monotonic() + SAY_LIMIT
        while time.monotonic() < end:
            self.utterances()
            if time.monotonic() - self.changed >= QUIET:
                break
            time.sleep(0.05)
        return self.since(mark)


class Lost(Exception):
    """A key meant to move the focus did not: the rest of that part of the
    walk would press keys in the wrong place."""


def heard(utterances):
    return " | ".join(utterances) if utterances else "(nothing)"


class Listener:
    """Sends keys to the window and checks what Orca says after each."""

    def __init__(self, env, orca):
        self.env = env
        self.orca = orca
        self.failures = []

    def keys(self, *keys):
        for key in keys:
            subprocess.run(["xdotool", "key", key], env=self.env, check=True,
                           timeout=WAIT_LIMIT)

    def type(self, text):
        subprocess.run(["xdotool", "type", "--delay", "20", text], env=self.env, check=True,
                       timeout=WAIT_LIMIT)

    def press(self, key):
        """Presses one key (xdotool's name for it, e.g. "ctrl+Tab") once Orca
        is quiet; returns the mark just before it."""
        self.orca.quiet(self.orca.mark())
        mark = self.orca.mark()
        self.keys(key)
        return mark

    def wait_for_phrase(self, mark, phrase, limit=SAY_LIMIT):
        """What Orca said after `mark`, once it holds `phrase` (a regular
        expression over the normalised utterances, or a plain text); None if
        it does not within `limit` seconds."""
        pattern = as_pattern(phrase)
        end = time.monotonic() + limit
        while True:
            said = self.orca.since(mark)
            if pattern.search(normal(" | ".join(said))):
                return said
            if time.monotonic() > end:
                return None
            time.sleep(0.05)

    def fail(self, what, said):
        self.failures.append(f"{what}\n    Orca said: {heard(said)}")
        print(f"FAIL: {what}", file=sys.stderr)

    def need(self, what, key, phrase):
        """Presses a key that moves the focus to where the walk goes on;
        raises Lost if Orca does not say `phrase`."""
        mark = self.press(key)
        if self.wait_for_phrase(mark, phrase) is None:
            raise Lost(f"{what}: after {key}, Orca did not say {describe(phrase)};"
                       f" it said {heard(self.orca.quiet(mark))}")
        return self.orca.quiet(mark)

    def expect(self, what, key, *phrases):
        """Presses `key` and checks that Orca then says each phrase, in this
        order; returns everything it said after the key."""
        mark = self.press(key)
        for phrase in phrases:
            if self.wait_for_phrase(mark, phrase) is None:
                self.fail(f"{what}: after {key}, Orca did not say {describe(phrase)}",
                          self.orca.quiet(mark))
                return self.orca.quiet(mark)
        said = self.orca.quiet(mark)
        if not in_order(said, phrases):
            self.fail(f"{what}: after {key}, Orca said {', '.join(map(describe, phrases))}"
                      " but not in this order", said)
        else:
            print(f"ok: {what}")
        return said


def as_pattern(phrase):
    """A phrase to look for: a regular expression, or a plain text that may
    differ in spaces and case."""
    return phrase if isinstance(phrase, re.Pattern) else re.compile(re.escape(normal(phrase)))


def describe(phrase):
    return f"/{phrase.pattern}/" if isinstance(phrase, re.Pattern) else repr(phrase)


def in_order(said, phrases):
    text = normal(" | ".join(said))
    at = 0
    for phrase in phrases:
        found = as_pattern(phrase).search(text, at)
        if found is None:
            return False
        at = found.end()
    return True


# What each tab shows as text besides its fields' prompts, and the prompts:
# what flat review must find on that tab and on no other.
EXPLANATIONS = {
    "Dividers": [],
    "Series/Parallel": ["This will calculate the value of two resistors in series and there "
                        "value of the same resistors in parallel"],
    "Parallel": ["This calculates the value needed to be put in parallel with a known value "
                 "to achive a desired value",
                 "The known vlaue must be larger then desired value"],
}
PROMPTS = {
    "Dividers": ["Enter desired load R1 + R2", "Enter input voltage Vin",
                 "Enter output voltage Vout", "Enter load current at Vout"],
    "Series/Parallel": ["Enter a Resistor value"],
    "Parallel": ["Enter desired Value", "Enter known value"],
}
SCHEMATIC = ["vin", "r2", "vout", "r1", "gnd"]  # top to bottom
SCHEMATIC_WORD = re.compile(r"(?<![\w/])(vin|r2|vout|r1|gnd)(?![\w/])")

# A tab's caption as Orca says it: "Parallel" alone, not inside "Series/Parallel".
CAPTION = {caption: re.compile(r"(?<![\w/])" + re.escape(normal(caption)) + r"(?![\w/])")
           for caption in PROMPTS}


def count(phrase, said):
    return normal(" | ".join(said)).count(normal(phrase))


def numbers(said):
    """The numbers Orca said, as written: "2200", "0.0001", "0"; the digits
    of "R1" or "Text5" are part of a word and do not count."""
    text = " | ".join(said)
    return [n.rstrip(".,") for n in re.findall(r"(?<![\w.,])\d[\d.,]*", text)]


def position(row):
    # "3 of 21." ends the utterance; "21.5" or "210" would be another number.
    return re.compile(rf"(?<![\d.,]){row + 1} of 21(?![\d]|[.,]\d)")


# A row's description, which Where Am I and an arrow key read after it:
# its place in the sheet ("R1, 5 % value below").
ROW_CONTEXT = re.compile(r"r[12], [15] % value (?:below|above)"
                         r"(?:: no standard value on that side)?")


def schematic_words(said, rows):
    """The schematic's labels said outside a field's prompt and the sheet's
    rows and their descriptions (which name R1 and R2 too), in order."""
    text = ROW_CONTEXT.sub(" ", normal(" | ".join(said)))
    for other in PROMPTS["Dividers"] + sorted(rows, key=len, reverse=True):
        if other:
            text = text.replace(normal(other), " ")
    return SCHEMATIC_WORD.findall(text)


class Checks(Listener):
    """Each point of what a blind user must hear, in one walk through the window."""

    def __init__(self, env, orca, sheets, Atspi, app, window):
        super().__init__(env, orca)
        self.sheets = sheets  # calculator -> its 21 rows, from tarnwell-cli
        self.Atspi, self.app, self.window = Atspi, app, window
        self.lost = False  # the part before lost its way

    def part(self, name, caption, walk):
        """Runs one part of the walk. A part that is lost is recorded and
        ended; the next one starts on its tab `caption` with the focus on the
        tab row, put there through AT-SPI, not by keys."""
        if self.lost:
            if self.app.poll() is not None:
                raise Failure(f"the window ended (status {self.app.returncode}) before {name}")
            choose_tab(self.Atspi, self.window, caption)
            tabs = shown(self.Atspi, self.window, self.Atspi.Role.PAGE_TAB_LIST, caption)
            if not tabs or not self.Atspi.Component.grab_focus(tabs[0]):
                raise Failure(f"could not put the focus on the tab row for {name}")
            wait_for(f"the focus on the tab row for {name}", lambda: tabs[0].get_state_set()
                     .contains(self.Atspi.StateType.FOCUSED))
            self.orca.quiet(self.orca.mark())
        self.lost = False
        try:
            walk(self)
        except Lost as lost:
            self.lost = True
            self.fail(f"{name}: lost its way, the rest of it skipped: {lost}", [])

    def switch(self, key, caption):
        """`key` goes to the tab `caption`, which Orca announces; where it
        does not, the tab is selected through AT-SPI so the walk goes on."""
        said = self.expect(f"{key} switches to {caption} and says so", key, CAPTION[caption])
        try:
            wait_for(f"tab {caption}", lambda: shown(self.Atspi, self.window,
                                                     self.Atspi.Role.PAGE_TAB_LIST, caption),
                     limit=1)
        except Failure:
            choose_tab(self.Atspi, self.window, caption)
        return said

    def all_rows(self):
        return {row for rows in self.sheets.values() for row in rows}

    def row(self, sheet, k):
        """What row k says: its text, or "blank"."""
        return self.sheets[sheet][k] if self.sheets[sheet][k] else "blank"

    def sheet_row(self, what, key, sheet, k):
        """`key` lands on row k of the sheet: its text and its position are said."""
        return self.expect(f"{what}: row {k} and its position", key, self.row(sheet, k),
                           position(k))

    def field_read(self, what, key, name, value):
        """`key` moves into the field `name` holding `value`: its name, and the
        value once and whole, with no part of it on its own."""
        mark = self.press(key)
        if self.wait_for_phrase(mark, name) is None:
            self.fail(f"{what}: after {key}, Orca did not name the field {name!r}",
                      self.orca.quiet(mark))
            return
        said = self.orca.quiet(mark)
        if numbers(said) != [value]:
            self.fail(f"{what}: after {key} into {name!r} holding {value!r}, the numbers said"
                      f" were {numbers(said)}, not just {value!r} once", said)
        else:
            print(f"ok: {what}")

    def visit(self, caption, key, last_field):
        """Switches to `caption` with `key`, then Tabs until Orca names
        `last_field`; returns what was said after each key."""
        said = [self.switch(key, caption)]
        for _ in range(8):
            mark = self.press("Tab")
            self.wait_for_phrase(mark, re.compile(r"\w"))
            said.append(self.orca.quiet(mark))
            if count(last_field, said[-1]):
                return said
        raise Lost(f"eight Tabs after {key} never reached {last_field!r}: Orca said"
                   f" {heard(sum(said, []))}")

    def heard_once_per_visit(self, caption, said):
        everything = sum(said, [])
        for tab, texts in EXPLANATIONS.items():
            for text in texts:
                times = count(text, everything)
                wanted = 1 if tab == caption else 0
                if times != wanted:
                    self.fail(f"visit of {caption}: {tab}'s {text[:30]!r}... heard {times}"
                              f" times, not {wanted}", everything)
                else:
                    print(f"ok: visit of {caption}: {tab}'s {text[:30]!r}... heard {times} times")
        words = schematic_words(everything, self.all_rows())
        if caption == "Dividers" and words not in ([], SCHEMATIC):
            self.fail(f"visit of Dividers: the schematic heard as {words}, not once top to"
                      f" bottom {SCHEMATIC}", everything)
        elif caption != "Dividers" and words:
            self.fail(f"visit of {caption}: the hidden schematic heard ({words})", everything)

    def flat_review(self, caption):
        """Reads the window line by line in Orca's flat review, from the top to
        the sheet's last row, and checks that it holds the shown tab's texts
        and none of the hidden tabs'."""
        self.expect("flat review starts", "KP_Subtract", "flat review")
        lines = [self.expect("flat review goes to the top", "Insert+KP_Home", CAPTION[caption])]
        last = normal(self.sheets["series"][20])
        while not count(last, lines[-1]) and len(lines) < 60:
            mark = self.orca.mark()
            self.keys("KP_Page_Up")
            said = self.wait_for_phrase(mark, re.compile("."))
            if said is None:
                break
            lines.append(said)
        self.expect("flat review ends", "KP_Subtract", "flat review")
        failed = len(self.failures)
        everything = sum(lines, [])
        for tab in PROMPTS:
            for text in PROMPTS[tab] + EXPLANATIONS[tab]:
                if bool(count(text, everything)) != (tab == caption):
                    self.fail(f"flat review on {caption}: {tab}'s {text[:30]!r}"
                              f" {'missing' if tab == caption else 'shown'}", everything)
        words = schematic_words(everything, self.all_rows())
        if words != (SCHEMATIC if caption == "Dividers" else []):
            self.fail(f"flat review on {caption}: the schematic reads {words}", everything)
        if len(self.failures) == failed:
            print(f"ok: flat review on {caption}: {len(lines)} lines, as the tab shows them")


def menu_and_out(c, key, sheet, k, caption):
    """On row k, highlighted: `key` opens the context menu on "Copy row",
    Escape closes it on the row again; then Shift+Tab out to the tab row."""
    c.expect(f"{key} opens the menu on its first item", key, "Copy row")
    c.sheet_row("Escape closes the menu", "Escape", sheet, k)
    c.need("Shift+Tab to Exit", "shift+Tab", "Exit")
    c.need("Shift+Tab to the tab row", "shift+Tab", CAPTION[caption])


def where_am_i(c, what, k, sheet, context):
    """Where Am I on row k: its text, its position, then its context."""
    c.expect(f"Where Am I on row {k}: {what}", "KP_Enter", c.row(sheet, k), position(k),
             context)


def window_and_tab_row(c):
    """On the tab row as the window opens: Read title names the window (a
    frame); the arrow keys and Where Am I count the three tabs alone (not
    the tab bar's hidden scroll buttons: "1 of 5"). Ends back on Parallel."""
    c.expect("Read title names the window", "Insert+KP_Enter", "Tarnwell")
    c.need("Tab to Exit", "Tab", "Exit")
    c.need("Shift+Tab to the tab row", "shift+Tab", CAPTION["Parallel"])
    said = [c.expect("Left to Series/Parallel", "Left", CAPTION["Series/Parallel"], "2 of 3")]
    said.append(c.expect("Left to Dividers", "Left", CAPTION["Dividers"], "1 of 3"))
    said.append(c.expect("Where Am I on the tab row", "KP_Enter", CAPTION["Dividers"], "1 of 3"))
    said.append(c.expect("Right to Series/Parallel", "Right", CAPTION["Series/Parallel"],
                         "2 of 3"))
    said.append(c.expect("Right to Parallel", "Right", CAPTION["Parallel"], "3 of 3"))
    if count("of 5", sum(said, [])):
        c.fail("the tab row counts five", sum(said, []))


def sheet_at_start(c):
    """The sheet as the window opens: row 0 first, blank rows said,
    positions said; a copy of a blank row, the highlight taken off and put
    back, the sheet copied; the context menu and what comes after it."""
    c.need("Tab from the tab row to Exit", "Tab", "Exit")
    c.sheet_row("entering the sheet at the start", "Tab", "start", 0)
    c.sheet_row("Down from row 0", "Down", "start", 1)
    c.expect("Ctrl+C on a highlighted blank row", "ctrl+c", "blank row: nothing copied")
    c.expect("Ctrl+Space takes the highlight off", "ctrl+space", re.compile(r"\bunselected"))
    c.expect("Ctrl+C with no row highlighted copies the sheet", "ctrl+c",
             "sheet copied, 21 lines")
    said = c.expect("Ctrl+Space highlights the row again", "ctrl+space",
                    re.compile(r"(?<!un)selected"))
    if count("unselected", said):
        c.fail("Ctrl+Space highlighting the row said unselected", said)
    menu_and_out(c, "shift+F10", "start", 1, "Parallel")


def series_parallel(c):
    """The tab keys, the explanation once, the two fields told apart; Space
    on Calculate; the sheet read from row 0; a stop."""
    said = c.visit("Series/Parallel", "ctrl+shift+Tab", "Enter a Resistor value")
    first = said[-1]
    c.type("1000")
    second = c.need("Tab to the second field", "Tab", "Enter a Resistor value")
    if not (count("first", first) and not count("second", first)
            and count("second", second) and not count("first", second)):
        c.fail("Series/Parallel: the two fields are not told first and second",
               first + ["..."] + second)
    else:
        print("ok: Series/Parallel: the fields say first and second")
    c.heard_once_per_visit("Series/Parallel", said + [second])
    c.type("2200")
    c.field_read("Shift+Tab into a field holding 1000", "shift+Tab", "Enter a Resistor value",
                 "1000")
    c.need("Shift+Tab to Calculate", "shift+Tab", "Calculate")
    c.expect("Space on Calculate announces the result", "space",
             c.row("series", 0), c.row("series", 1))
    # Left on row 1 before, the sheet is entered at the new result's first row.
    c.sheet_row("entering the sheet after a result names its first row", "shift+Tab",
                "series", 0)
    c.sheet_row("Down", "Down", "series", 1)
    c.sheet_row("Down to a blank row", "Down", "series", 2)
    c.sheet_row("Down", "Down", "series", 3)
    c.sheet_row("Down to R1's missing 5 % value below", "Down", "series", 4)
    where_am_i(c, "no standard value below", 4, "series",
               "R1, 5 % value below: no standard value on that side")
    c.expect("Ctrl+C on a blank row", "ctrl+c", "blank row: nothing copied")
    c.sheet_row("Down", "Down", "series", 5)
    where_am_i(c, "a value above", 5, "series", "R1, 5 % value above")
    c.expect("Ctrl+C on a row", "ctrl+c", "row 6 copied")
    c.expect("the menu on its first item", "Menu", "Copy row")
    c.expect("Down in the menu", "Down", "Copy sheet")
    c.expect("the menu's Copy sheet", "Return", "sheet copied, 21 lines")
    c.expect("the menu again", "Menu", "Copy row")
    c.expect("the menu's Copy row", "Return", "row 6 copied")
    c.sheet_row("End", "End", "series", 20)
    where_am_i(c, "a range note", 20, "series", "range note")
    for k in (19, 18, 17):
        c.sheet_row("Up", "Up", "series", k)
    where_am_i(c, "a 1 % value above", 17, "series", "R2, 1 % value above")
    menu_and_out(c, "Menu", "series", 17, "Series/Parallel")
    c.field_read("Shift+Tab into a field holding 2200", "shift+Tab", "Enter a Resistor value",
                 "2200")
    c.flat_review("Series/Parallel")
    c.keys("ctrl+a")
    c.type("0")
    c.expect("Alt+C with a zero says nothing was calculated", "alt+c", "no value calculated")
    c.field_read("Shift+Tab into the first field", "shift+Tab", "Enter a Resistor value", "1000")
    c.field_read("Tab into a field holding 0", "Tab", "Enter a Resistor value", "0")


def parallel(c):
    """Reached with Ctrl+Tab from a field: the explanation and the rule once;
    Alt+C."""
    said = c.visit("Parallel", "ctrl+Tab", "Enter known value")
    c.heard_once_per_visit("Parallel", said)
    c.type("2200")
    c.need("Shift+Tab to the first field", "shift+Tab", "Enter desired Value")
    c.type("687.5")
    c.field_read("Tab into a field holding 2200", "Tab", "Enter known value", "2200")
    c.expect("Alt+C announces the result", "alt+c", c.row("parallel", 0))
    c.field_read("Shift+Tab into a field holding 687.5", "shift+Tab", "Enter desired Value",
                 "687.5")
    c.flat_review("Parallel")


def dividers(c):
    """Reached with Ctrl+PageUp twice: the schematic once and in order;
    Alt+A; a field holding 0.0001; a stop on Vin 0; Ctrl+PageDown."""
    c.switch("ctrl+Prior", "Series/Parallel")
    said = c.visit("Dividers", "ctrl+Prior", "Enter load current at Vout")
    c.heard_once_per_visit("Dividers", said)
    c.flat_review("Dividers")
    c.type("0.0001")
    for name, text in (("Enter output voltage Vout", "5"), ("Enter input voltage Vin", "12"),
                       ("Enter desired load R1 + R2", "10000")):
        c.need("Shift+Tab to the field before", "shift+Tab", name)
        c.type(text)
    # One value ends and the next begins with a stop between them.
    c.expect("Alt+A announces the result", "alt+a",
             f"{c.row('dividers', 0)}. {c.row('dividers', 1)}")
    c.field_read("Tab into a field holding 12", "Tab", "Enter input voltage Vin", "12")
    c.field_read("Tab into a field holding 5", "Tab", "Enter output voltage Vout", "5")
    c.field_read("Tab into a field holding 0.0001", "Tab", "Enter load current at Vout",
                 "0.0001")
    c.need("Shift+Tab to Vout", "shift+Tab", "Enter output voltage Vout")
    c.need("Shift+Tab to Vin", "shift+Tab", "Enter input voltage Vin")
    c.keys("ctrl+a", "BackSpace")
    c.expect("Alt+A with Vin empty says it was read as zero", "alt+a",
             "vin is empty: read as zero", "previous result")
    c.type("0")
    c.expect("Alt+A with Vin 0 says why nothing was calculated", "alt+a", "vin is zero",
             "previous result")
    c.field_read("Tab out of Vin", "Tab", "Enter output voltage Vout", "5")
    c.field_read("Shift+Tab into Vin holding 0", "shift+Tab", "Enter input voltage Vin", "0")
    c.switch("ctrl+Next", "Series/Parallel")


def check(c):
    """The walk, from the window as it opens: "Parallel" shown, the focus on
    the tab row, the sheet empty but for its two notes. Each part starts
    where the one before it ends."""
    c.part("the window and its tab row", "Parallel", window_and_tab_row)
    c.part("the sheet at the start", "Parallel", sheet_at_start)
    c.part("Series/Parallel", "Parallel", series_parallel)
    c.part("Parallel", "Series/Parallel", parallel)
    c.part("Dividers", "Parallel", dividers)


def start_speech(processes, env, work):
    """speech-dispatcher with espeak-ng, playing into libao's null driver."""
    config = os.path.join(work, "speechd")
    os.makedirs(os.path.join(config, "modules"))
    os.makedirs(os.path.join(config, "logs"))
    # Its own logs apart from what it prints, which the test shows on a
    # failure: they list every voice of espeak-ng.
    with open(os.path.join(config, "speechd.conf"), "w") as out:
        out.write(SPEECHD_CONFIG.format(logs=os.path.join(config, "logs")))
    open(os.path.join(config, "modules", "espeak-ng.conf"), "w").close()
    with open(os.path.join(env["HOME"], ".libao"), "w") as out:
        out.write("default_driver=null\nquiet\n")
    socket = os.path.join(work, "speechd.sock")
    env["SPEECHD_ADDRESS"] = "unix_socket:" + socket
    speechd = processes.start(
        "speech-dispatcher",
        ["speech-dispatcher", "--run-single", "--timeout", "0", "--config-dir", config,
         "--communication-method", "unix_socket", "--socket-path", socket],
        env,
    )

    def listening():
        if speechd.poll() is not None:
            raise Failure(f"speech-dispatcher ended with status {speechd.returncode}")
        return os.path.exists(socket)

    wait_for("speech-dispatcher's socket", listening)


def cli_sheet(cli, calculator, texts):
    out = subprocess.run([cli, calculator, *texts], check=True, capture_output=True,
                         timeout=WAIT_LIMIT).stdout.decode()
    return out.split("\n")[:21]


def run(window_program, cli, processes, work):
    sheets = {"series": cli_sheet(cli, "series", ["1000", "2200"]),
              "parallel": cli_sheet(cli, "parallel", ["687.5", "2200"]),
              "dividers": cli_sheet(cli, "dividers", ["10000", "12", "5", "0.0001"])}
    # Before any calculation: rows 0 to 18 empty, then the two notes.
    sheets["start"] = [""] * 19 + sheets["series"][19:]
    for program in ("orca", "speech-dispatcher", "openbox", "xdotool"):
        if shutil.which(program) is None:
            raise Failure(f"{program} is missing (script/setup installs it)")
    env = start_environment(processes, work)
    for name, folder in (("XDG_CONFIG_HOME", "config"), ("XDG_DATA_HOME", "data"),
                         ("XDG_CACHE_HOME", "cache")):
        env[name] = os.path.join(work, folder)
        os.makedirs(env[name])
    env["GSETTINGS_BACKEND"] = "memory"
    start_speech(processes, env, work)
    openbox = processes.start("openbox", ["openbox"], env)

    def managing():
        # openbox sets the desktops' count on the root window once it
        # manages the screen; a window mapped before then gets no focus.
        if openbox.poll() is not None:
            raise Failure(f"openbox ended with status {openbox.returncode}")
        return subprocess.run(["xdotool", "get_num_desktops"], env=env, capture_output=True,
                              timeout=WAIT_LIMIT).returncode == 0

    wait_for("openbox to manage the screen", managing)
    Atspi = use_environment(env)
    app, window = start_window(processes, env, window_program, Atspi)
    wait_for("the window to be active", lambda: window.get_state_set().contains(
        Atspi.StateType.ACTIVE))

    log = os.path.join(work, "orca-debug.log")
    orca = Orca(log)
    prefs = os.path.join(work, "orca")
    os.makedirs(prefs)
    processes.start("orca", [sys.executable, "-c", ORCA_MAIN, prefs, log], env)
    try:
        # Orca greets, then presents the window that has the focus.
        checks = Checks(env, orca, sheets, Atspi, app, window)
        if checks.wait_for_phrase(0, "Tarnwell", WAIT_LIMIT) is None:
            raise Failure("Orca did not present the window")
        check(checks)
        # A field reached by Tab and left without typing (every part does
        # so) drops its selection unheard.
        if count("text unselected", orca.utterances()):
            checks.fail("a field left said \"Text unselected\"", [
                u for u in orca.utterances() if count("text unselected", [u])])
        else:
            print("ok: no field left said \"Text unselected\"")
        if checks.failures:
            raise Failure(f"{len(checks.failures)} checks failed:\n"
                          + "\n".join(checks.failures))
    except Failure:
        tail = orca.utterances()[-200:]
        print("--- what Orca said (its last 200 utterances):\n  "
              + "\n  ".join(tail), file=sys.stderr)
        if "TARNWELL_ORCA_LOG" not in os.environ:
            print("--- TARNWELL_ORCA_LOG=FILE keeps Orca's whole debug log", file=sys.stderr)
        raise
    finally:
        if os.environ.get("TARNWELL_ORCA_LOG") and os.path.exists(log):
            shutil.copyfile(log, os.environ["TARNWELL_ORCA_LOG"])


def main(argv):
    if len(argv) != 3:
        print(__doc__, file=sys.stderr)
        return 2
    return run_bounded("orca", RUN_LIMIT,
                       lambda processes, work: run(argv[1], argv[2], processes, work))


if __name__ == "__main__":
    sys.exit(main(sys.argv))
