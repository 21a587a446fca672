"""A private desktop for the accessibility tests: Xvfb, a session bus, the
accessibility bus and the window on them, each process in a group of its own.

Imported by atspi_test.py and orca_test.py, which run with Debian's python3
(python3-gi, gir1.2-atspi-2.0): a python3 first on PATH may lack the gi
module.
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

WAIT_LIMIT = 30  # seconds for one thing to become ready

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


def atspi():
    import gi

    gi.require_version("Atspi", "2.0")
    from gi.repository import Atspi

    return Atspi


def find_window(Atspi, pid, title="Tarnwell"):
    """The top-level accessible named `title` of the process `pid`."""
    desktop = Atspi.get_desktop(0)
    for k in range(desktop.get_child_count()):
        app = desktop.get_child_at_index(k)
        if app is None or app.get_process_id() != pid:
            continue
        for w in range(app.get_child_count()):
            window = app.get_child_at_index(w)
            if window is not None and window.get_name() == title:
                # Read the tree as it is now at every call, not from a cache.
                app.set_cache_mask(Atspi.Cache.NONE)
                return window
    return None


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


def start_window(processes, env, program, Atspi):
    """Starts the window with Qt's accessibility on and waits until it is on
    the accessibility bus; returns its process and its accessible."""
    window_env = dict(env, QT_QPA_PLATFORM="xcb", QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1",
                      QT_ACCESSIBILITY="1")
    if "ASAN_OPTIONS" in window_env:
        # libxkbcommon-x11 hands strndup atom names that end at the given
        # length, not at a NUL; strict string checks read on past them and
        # stop the window as it connects to X. The last setting wins.
        window_env["ASAN_OPTIONS"] += ":strict_string_checks=0"
    app = processes.start("tarnwell", [program], window_env)

    def window_shown():
        if app.poll() is not None:
            raise Failure(f"tarnwell ended with status {app.returncode} before it showed")
        return find_window(Atspi, app.pid)

    window = wait_for("the window \"Tarnwell\" on the accessibility bus", window_shown)
    return app, window


def use_environment(env):
    """Points this process's own AT-SPI client at the private buses, ours and
    no other, and returns the Atspi module."""
    os.environ.pop("AT_SPI_BUS_ADDRESS", None)
    os.environ.update(env)
    return atspi()


def run_bounded(name, limit, test):
    """Runs test(processes, work) in a fresh folder, bounded at `limit`
    seconds; on a failure prints it and every started process's log. Stops
    everything it started either way. Returns the exit status."""

    def out_of_time(signum, frame):
        raise Failure(f"the whole test took longer than {limit} s")

    signal.signal(signal.SIGALRM, out_of_time)
    signal.alarm(limit)
    with tempfile.TemporaryDirectory(prefix=f"tarnwell-{name}-") as work:
        processes = Processes(work)
        try:
            adopt_orphans()
            test(processes, work)
            return 0
        except Exception as failure:  # a Failure, or an error of the bus itself
            print(f"FAIL: {type(failure).__name__}: {failure}", file=sys.stderr)
            processes.show_logs()
            return 1
        finally:
            signal.alarm(0)
            processes.stop_all()
