#!/usr/bin/python3
"""The window over the real accessibility bus (AT-SPI), as a screen reader meets it.

Usage: atspi_test.py TARNWELL TARNWELL_CLI

Starts its own Xvfb, a private D-Bus session bus, at-spi-bus-launcher (which
starts the accessibility bus and its registry) and the window, with Qt's
accessibility switched on. Then, through AT-SPI only, it finds the window by
its title, drives each calculator by the accessible names of its fields and
buttons, reads the sheet back from the list's items and compares it with what
tarnwell-cli prints for the same texts; on "Dividers" it checks that no image
is shown and the schematic's five labels are; last it presses "Exit". Every process
it starts runs in a process group of its own and is stopped through that
group's id; the whole run is bounded in time.

Runs with Debian's python3 (python3-gi, gir1.2-atspi-2.0): a python3 first
on PATH may lack the gi module.
"""

import ctypes
import os
import select
import shutil
import signal
import subprocess
import sys
import tempfile
import time
import warnings

RUN_LIMIT = 150  # seconds for the whole test, whatever happens
WAIT_LIMIT = 30  # seconds for one thing to become ready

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

# A session bus that activates nothing: whatever runs, this test started.
SESSION_CONFIG = """<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>session</type>
  <listen>unix:dir={dir}</listen>
  <auth>EXTERNAL</auth>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
"""


class Failure(Exception):
    pass


def wait_for(what, probe, limit=WAIT_LIMIT):
    """Polls probe() until it gives something true, and returns that. A bus
    error counts as "not yet": an object read while the window changes may
    be gone by the time it is asked."""
    from gi.repository import GLib

    end = time.monotonic() + limit
    delay = 0.02
    last_error = None
    while True:
        try:
            value = probe()
            if value:
                return value
        except GLib.Error as error:
            last_error = error
        if time.monotonic() > end:
            detail = f" (last bus error: {last_error.message})" if last_error else ""
            raise Failure(f"timed out after {limit} s waiting for {what}{detail}")
        time.sleep(delay)
        delay = min(delay * 2, 0.25)


def x_server_answers(display):
    """True when an X client can connect to `display` now."""
    xcb = ctypes.CDLL("libxcb.so.1")
    xcb.xcb_connect.restype = ctypes.c_void_p
    xcb.xcb_connect.argtypes = [ctypes.c_char_p, ctypes.c_void_p]
    xcb.xcb_connection_has_error.argtypes = [ctypes.c_void_p]
    xcb.xcb_disconnect.argtypes = [ctypes.c_void_p]
    connection = xcb.xcb_connect(display.encode(), None)
    answered = xcb.xcb_connection_has_error(connection) == 0
    xcb.xcb_disconnect(connection)
    return answered


def ended(process):
    """True once the process has ended, without reaping it."""
    if process.returncode is not None:
        return True
    try:
        return os.waitid(os.P_PID, process.pid,
                         os.WEXITED | os.WNOHANG | os.WNOWAIT) is not None
    except ChildProcessError:
        return True


class Processes:
    """The processes this test started, each in a process group of its own."""

    def __init__(self, logs):
        self.logs = logs
        self.started = []  # (name, Popen), in start order

    def start(self, name, argv, env, **kwargs):
        log = open(os.path.join(self.logs, name + ".log"), "wb")
        process = subprocess.Popen(
            argv,
            env=env,
            stdin=subprocess.DEVNULL,
            stdout=kwargs.pop("stdout", log),
            stderr=log,
            start_new_session=True,
            **kwargs,
        )
        self.started.append((name, process))
        return process

    def stop(self, process, grace=5):
        """Ends the process group led by `process`: TERM, then KILL. The
        leader is reaped last: until then its id is reserved and names only
        its own group, never a newer process that was given the same id."""
        if process.returncode is not None:
            return  # reaped already, and it started nothing
        for sig in (signal.SIGTERM, signal.SIGKILL):
            try:
                os.killpg(process.pid, sig)
            except ProcessLookupError:
                break
            end = time.monotonic() + grace
            while not ended(process) and time.monotonic() < end:
                time.sleep(0.02)
            if ended(process):
                break
        try:
            os.killpg(process.pid, signal.SIGKILL)  # what the leader left in its group
        except ProcessLookupError:
            pass
        try:
            process.wait(timeout=grace)
        except subprocess.TimeoutExpired:
            pass

    def stop_all(self):
        for _, process in reversed(self.started):
            self.stop(process)
        # Reap what the launcher and the buses started and left to us.
        end = time.monotonic() + WAIT_LIMIT
        while time.monotonic() < end:
            try:
                if os.waitpid(-1, os.WNOHANG)[0] == 0:
                    time.sleep(0.05)
            except ChildProcessError:
                return

    def show_logs(self):
        for name, process in self.started:
            path = os.path.join(self.logs, name + ".log")
            with open(path, "rb") as log:
                text = log.read().decode(errors="replace").strip()
            state = "ended" if ended(process) else "running"
            print(f"--- {name} (pid {process.pid}, {state}):\n{text}", file=sys.stderr)


def read_line(stream, what):
    """One line from a child's pipe, within the wait limit."""
    data = b""
    end = time.monotonic() + WAIT_LIMIT
    while not data.endswith(b"\n"):
        left = end - time.monotonic()
        if left <= 0 or not select.select([stream], [], [], left)[0]:
            raise Failure(f"timed out waiting for {what}")
        chunk = os.read(stream.fileno(), 4096)
        if not chunk:
            raise Failure(f"{what}: the process ended first")
        data += chunk
    return data.decode().strip()


def adopt_orphans():
    """Makes this process the reaper of every process its children start, so
    that the accessibility bus and registry, started by the launcher, end as
    our children and are waited for (PR_SET_CHILD_SUBREAPER)."""
    libc = ctypes.CDLL(None, use_errno=True)
    if libc.prctl(36, 1, 0, 0, 0) != 0:
        raise Failure(f"prctl(PR_SET_CHILD_SUBREAPER): {os.strerror(ctypes.get_errno())}")


def start_environment(processes, work):
    """Xvfb, the session bus and the accessibility bus; returns the environment."""
    env = {
        "PATH": os.environ.get("PATH", "/usr/bin:/bin"),
        "HOME": work,
        "XDG_RUNTIME_DIR": work,
        "LANG": "C.UTF-8",
    }
    # A sanitizer build's settings reach the window; nothing else of the
    # caller's desktop (its display, buses or AT_SPI_BUS_ADDRESS) does.
    for name in ("ASAN_OPTIONS", "UBSAN_OPTIONS", "LSAN_OPTIONS"):
        if name in os.environ:
            env[name] = os.environ[name]
    xvfb = shutil.which("Xvfb")
    if xvfb is None:
        raise Failure("Xvfb is missing (Debian package xvfb)")
    # Xvfb takes the first free display. -noreset: by default the server
    # resets whenever its last client leaves (the probe below, the launcher),
    # and a client that connects during a reset is turned away.
    read_end, write_end = os.pipe()
    processes.start(
        "xvfb",
        [xvfb, "-displayfd", str(write_end), "-nolisten", "tcp", "-noreset",
         "-screen", "0", "1280x1024x24"],
        env,
        pass_fds=(write_end,),
    )
    os.close(write_end)
    with os.fdopen(read_end, "rb") as display:
        env["DISPLAY"] = ":" + read_line(display, "Xvfb's display number")
    wait_for(f"Xvfb to answer on {env['DISPLAY']}", lambda: x_server_answers(env["DISPLAY"]))

    config = os.path.join(work, "session.conf")
    with open(config, "w") as out:
        out.write(SESSION_CONFIG.format(dir=work))
    bus = processes.start(
        "session-bus",
        ["dbus-daemon", "--nofork", "--print-address", "--config-file", config],
        env,
        stdout=subprocess.PIPE,
    )
    env["DBUS_SESSION_BUS_ADDRESS"] = read_line(bus.stdout, "the session bus address")

    launcher = None
    for folder in ("/usr/libexec", "/usr/lib/at-spi2-core"):
        if os.access(os.path.join(folder, "at-spi-bus-launcher"), os.X_OK):
            launcher = os.path.join(folder, "at-spi-bus-launcher")
    if launcher is None:
        raise Failure("at-spi-bus-launcher is missing (Debian package at-spi2-core)")
    processes.start("at-spi-bus-launcher", [launcher, "--launch-immediately", "--a11y=1"], env)

    # The launcher owns org.a11y.Bus once the accessibility bus is up.
    from gi.repository import Gio, GLib

    session = Gio.DBusConnection.new_for_address_sync(
        env["DBUS_SESSION_BUS_ADDRESS"],
        Gio.DBusConnectionFlags.AUTHENTICATION_CLIENT
        | Gio.DBusConnectionFlags.MESSAGE_BUS_CONNECTION,
        None,
        None,
    )

    def a11y_address():
        try:
            reply = session.call_sync(
                "org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus", "GetAddress",
                None, GLib.VariantType("(s)"), Gio.DBusCallFlags.NO_AUTO_START, 1000, None)
        except GLib.Error:
            return None
        return reply.unpack()[0]

    wait_for("the accessibility bus", a11y_address)
    session.close_sync(None)
    return env


# ---- AT-SPI, as a screen reader sees the window ----

def atspi():
    import gi

    gi.require_version("Atspi", "2.0")
    from gi.repository import Atspi

    return Atspi


def showing(Atspi, node):
    states = node.get_state_set()
    return states.contains(Atspi.StateType.SHOWING) and states.contains(Atspi.StateType.VISIBLE)


def walk(node):
    """The node and everything below it, in tree order."""
    yield node
    for k in range(node.get_child_count()):
        child = node.get_child_at_index(k)
        if child is not None:
            yield from walk(child)


def find_window(Atspi, pid):
    """The top-level accessible named "Tarnwell" of the process `pid`."""
    desktop = Atspi.get_desktop(0)
    for k in range(desktop.get_child_count()):
        app = desktop.get_child_at_index(k)
        if app is None or app.get_process_id() != pid:
            continue
        for w in range(app.get_child_count()):
            window = app.get_child_at_index(w)
            if window is not None and window.get_name() == "Tarnwell":
                # Read the tree as it is now at every call, not from a cache.
                app.set_cache_mask(Atspi.Cache.NONE)
                return window
    return None


def shown(Atspi, window, role, name):
    """Every object of this role and name that the screen reader is shown."""
    return [
        node
        for node in walk(window)
        if node.get_role() == role and node.get_name() == name and showing(Atspi, node)
    ]


def press(Atspi, node):
    if "Action" not in node.get_interfaces():
        raise Failure(f"{node.get_name()!r} has no action")
    count = Atspi.Action.get_n_actions(node)
    with warnings.catch_warnings():
        # Deprecated in the bindings for a get_name that they do not offer.
        warnings.simplefilter("ignore", DeprecationWarning)
        names = [Atspi.Action.get_action_name(node, k) for k in range(count)]
    Atspi.Action.do_action(node, names.index("Press") if "Press" in names else 0)


def choose_tab(Atspi, window, caption):
    """Selects the tab through the page tab list, as a screen reader user does:
    by the list's Selection where it offers one, else by the tab's action."""
    tabs = shown(Atspi, window, Atspi.Role.PAGE_TAB, caption)
    if len(tabs) != 1:
        raise Failure(f"page tab {caption!r}: found {len(tabs)}")
    tab = tabs[0]
    row = tab.get_parent()
    if "Selection" in row.get_interfaces():
        Atspi.Selection.select_child(row, tab.get_index_in_parent())
    else:
        press(Atspi, tab)
    # The page tab list is named by its selected tab.
    wait_for(f"tab {caption!r} to be selected", lambda: row.get_name() == caption)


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
    """The announcement of a sheet that results wrote: its filled top rows."""
    top = []
    for row in rows:
        if not row:
            break
        top.append(row)
    return " ".join(top)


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


def cli_sheet(cli, calculator, texts):
    out = subprocess.run([cli, calculator, *texts], check=True, capture_output=True,
                         timeout=WAIT_LIMIT).stdout.decode()
    rows = out.split("\n")
    if len(rows) != 22 or rows[-1] != "":
        raise Failure(f"tarnwell-cli {calculator}: not 21 lines")
    return rows[:-1]


def run(window_program, cli, processes, work):
    env = start_environment(processes, work)
    # libatspi finds the accessibility bus from these, ours and no other.
    os.environ.pop("AT_SPI_BUS_ADDRESS", None)
    os.environ.update(env)
    Atspi = atspi()

    window_env = dict(env, QT_QPA_PLATFORM="xcb", QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1",
                      QT_ACCESSIBILITY="1")
    if "ASAN_OPTIONS" in window_env:
        # libxkbcommon-x11 hands strndup atom names that end at the given
        # length, not at a NUL; strict string checks read on past them and
        # stop the window as it connects to X. The last setting wins.
        window_env["ASAN_OPTIONS"] += ":strict_string_checks=0"
    app = processes.start("tarnwell", [window_program], window_env)

    def window_shown():
        if app.poll() is not None:
            raise Failure(f"tarnwell ended with status {app.returncode} before it showed")
        return find_window(Atspi, app.pid)

    window = wait_for("the window \"Tarnwell\" on the accessibility bus", window_shown)

    failures = []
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

    def out_of_time(signum, frame):
        raise Failure(f"the whole test took longer than {RUN_LIMIT} s")

    signal.signal(signal.SIGALRM, out_of_time)
    signal.alarm(RUN_LIMIT)
    with tempfile.TemporaryDirectory(prefix="tarnwell-atspi-") as work:
        processes = Processes(work)
        try:
            adopt_orphans()
            run(window_program, cli, processes, work)
            return 0
        except Exception as failure:  # a Failure, or an error of the bus itself
            print(f"FAIL: {type(failure).__name__}: {failure}", file=sys.stderr)
            processes.show_logs()
            return 1
        finally:
            signal.alarm(0)
            processes.stop_all()


if __name__ == "__main__":
    sys.exit(main(sys.argv))
