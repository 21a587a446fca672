#!/usr/bin/python3
"""The window with the real screen reader: what Orca says, driven by keys only.

Usage: orca_test.py TARNWELL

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
  written line by line and no check for other Orcas.

Every process runs in a process group of its own and is stopped through it;
the whole run is bounded in time. On a failure the test prints what Orca
said around it and the tail of every process's log.
"""

import os
import re
import shutil
import subprocess
import sys
import time

from a11y_desktop import (WAIT_LIMIT, Failure, run_bounded, start_environment, start_window,
                          use_environment, wait_for)

RUN_LIMIT = 240  # seconds for the whole test, whatever happens
SAY_LIMIT = 10  # seconds for Orca to say what a key should bring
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
manager.activate(sys.argv[1], {})
sys.path.insert(0, manager.getPrefsDir())
sys.exit(orca.main())
"""

# One utterance of Orca's debug log: the text between the quotes, then the
# voice it was spoken with.
UTTERANCE = re.compile(r"SPEECH OUTPUT: '(.*?)'(?: voice=\w+)?\s*(?:\{[^{}]*\})?\s*$")


def normal(text):
    return " ".join(text.split()).casefold()


class Orca:
    """Orca's debug log, read as the list of its utterances."""

    def __init__(self, log):
        self.log = log
        self.offset = 0
        self.partial = b""
        self.said = []

    def utterances(self):
        if os.path.exists(self.log):
            with open(self.log, "rb") as log:
                log.seek(self.offset)
                data = log.read()
            self.offset += len(data)
            lines = (self.partial + data).split(b"\n")
            self.partial = lines.pop()
            for line in lines:
                found = UTTERANCE.search(line.decode(errors="replace"))
                if found:
                    self.said.append(found.group(1))
        return self.said

    def mark(self):
        """A place in what Orca has said; `since` gives what came after it."""
        return len(self.utterances())

    def since(self, mark):
        return self.utterances()[mark:]

    def quiet(self, mark):
        """Everything said since `mark`, once Orca has said nothing new for
        QUIET seconds (or SAY_LIMIT has passed)."""
        end = time.monotonic() + SAY_LIMIT
        count, changed = -1, time.monotonic()
        while time.monotonic() < end:
            now = len(self.since(mark))
            if now != count:
                count, changed = now, time.monotonic()
            elif time.monotonic() - changed >= QUIET:
                break
            time.sleep(0.05)
        return self.since(mark)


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
        pattern = phrase if isinstance(phrase, re.Pattern) else re.compile(re.escape(normal(phrase)))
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


def describe(phrase):
    return f"/{phrase.pattern}/" if isinstance(phrase, re.Pattern) else repr(phrase)


def in_order(said, phrases):
    text = normal(" | ".join(said))
    at = 0
    for phrase in phrases:
        pattern = phrase if isinstance(phrase, re.Pattern) else re.compile(re.escape(normal(phrase)))
        found = pattern.search(text, at)
        if found is None:
            return False
        at = found.end()
    return True


def start_speech(processes, env, work):
    """speech-dispatcher with espeak-ng, playing into libao's null driver."""
    config = os.path.join(work, "speechd")
    os.makedirs(os.path.join(config, "modules"))
    with open(os.path.join(config, "speechd.conf"), "w") as out:
        out.write(SPEECHD_CONFIG.format(logs=work))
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


def run(window_program, processes, work):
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
    processes.start("openbox", ["openbox"], env)
    Atspi = use_environment(env)
    app, window = start_window(processes, env, window_program, Atspi)

    log = os.path.join(work, "orca-debug.log")
    orca = Orca(log)
    prefs = os.path.join(work, "orca")
    os.makedirs(prefs)
    processes.start("orca", [sys.executable, "-c", ORCA_MAIN, prefs, log], env)
    try:
        # Orca greets, then presents the window that has the focus.
        listener = Listener(env, orca)
        if listener.wait_for_phrase(0, "Tarnwell", WAIT_LIMIT) is None:
            raise Failure("Orca did not present the window")
        check(listener)
        if listener.failures:
            raise Failure(f"{len(listener.failures)} checks failed:\n"
                          + "\n".join(listener.failures))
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


def check(listener):
    pass


def main(argv):
    if len(argv) != 2:
        print(__doc__, file=sys.stderr)
        return 2
    return run_bounded("orca", RUN_LIMIT,
                       lambda processes, work: run(argv[1], processes, work))


if __name__ == "__main__":
    sys.exit(main(sys.argv))
