"""Results said aloud: the real program, started as the desktop entry's action
starts it, talks to a Speech Dispatcher of this test's own, whose Czech voice
plays into a WAV file, since there is no sound card; without the option the
program never connects, and without a speech server, or with one that never
answers, it works and ends as before."""
import os
import re
import shlex
import shutil
import signal
import socket
import subprocess
import sys
import tempfile
import time

from desktop import click, close, expect, settings, start, store, wait_for, xdotool

ZEMLAN = sys.argv[1]
ENTRY = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "data",
                     "cz.cbklub_zbrdlov.zemlan.desktop")
SENTENCE = "223 kilometrů, azimut 118 stupňů"
# A stored pair that the start-up does not evaluate: only the typed pair speaks.
UNFINISHED_PAIR = b"[Locator]\nLoc1=JO70GQ\nLoc2=JO70G\n"


class SpeechServer:
    """speech-dispatcher on a socket of its own, logging what it is asked to
    say, with ALSA's default device writing a WAV file."""

    def __init__(self, folder):
        self.folder = folder
        self.log = os.path.join(folder, "log", "speech-dispatcher.log")
        self.wav = os.path.join(folder, "speech.wav")
        self.socket = os.path.join(folder, "speechd.sock")
        config = os.path.join(folder, "config")
        shutil.copytree("/etc/speech-dispatcher", config)
        with open(os.path.join(config, "speechd.conf"), "a") as conf:
            conf.write('\nLogLevel 5\nAudioOutputMethod "alsa"\nDefaultModule espeak-ng\n')
        home = os.path.join(folder, "home")
        os.makedirs(home)
        os.makedirs(os.path.dirname(self.log))
        with open(os.path.join(home, ".asoundrc"), "w") as asoundrc:
            asoundrc.write(f'pcm.!default {{ type file slave.pcm "null" file "{self.wav}" format "wav" }}\n')
        self.process = subprocess.Popen(
            ["speech-dispatcher", "--run-single", "--timeout", "0", "--config-dir", config,
             "--communication-method", "unix_socket", "--socket-path", self.socket,
             "--log-dir", os.path.dirname(self.log), "--pid-file", os.path.join(folder, "pid")],
            env=dict(os.environ, HOME=home), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        wait_for(lambda: os.path.exists(self.socket), "the speech server's socket", seconds=60)

    def stop(self):
        self.process.terminate()
        self.process.wait(timeout=10)

    def logged(self):
        with open(self.log, encoding="utf-8", errors="replace") as log:
            return log.read()

    def said(self):
        """The texts the clients asked to be spoken, in order."""
        said, text = [], None
        for line in re.findall(r"DATA:\|(.*)", self.logged()):
            if text is not None and line == ".":
                said.append("\n".join(text))
                text = None
            elif text is not None:
                text.append(line)
            elif line.lower() == "speak":
                text = []
        return said

    def seconds_of_sound(self):
        """The length of the WAV file, counting only where the signal is not silent."""
        if not os.path.exists(self.wav):
            return 0.0
        # The server keeps the file open: its header does not know its length yet.
        stat = subprocess.run(["sox", "--ignore-length", self.wav, "-n", "stat"], capture_output=True, text=True,
                              check=True).stderr
        length = float(re.search(r"Length \(seconds\):\s+([\d.]+)", stat).group(1))
        rms = float(re.search(r"RMS\s+amplitude:\s+([\d.]+)", stat).group(1))
        return length if rms > 0.01 else 0.0


def menu_action_command():
    """The command line of the desktop entry's action, with the built program."""
    with open(ENTRY, encoding="utf-8") as entry:
        action = entry.read().split("[Desktop Action speak]")[1]
    command = shlex.split(re.search(r"^Exec=(.*)$", action, re.M).group(1))
    assert command[0] == "zemlan", command
    return command[1:]


def type_pair():
    click("lok1")
    xdotool("key", "ctrl+a")
    xdotool("type", "--delay", "40", "JO70GQ")
    expect("lok2", "piš sem")
    xdotool("type", "--delay", "40", "JN89PR")
    expect("vysledek", "223 km")


def the_menu_action_says_the_typed_pair(server):
    store(UNFINISHED_PAIR)
    with tempfile.TemporaryFile() as errors:
        program = start(ZEMLAN, stderr=errors, args=menu_action_command())
        expect("vysledek", "z JO70GQ")  # the stored pair, unfinished
        type_pair()
        # Connecting lists the engine's voices, which takes seconds.
        wait_for(lambda: server.said(), "a sentence in the speech server's log", seconds=60)
        wait_for(lambda: server.seconds_of_sound() >= 1.0, "a second of sound in the WAV file", seconds=30)
        assert server.said() == [SENTENCE], server.said()
        assert "SYNTHESIS_VOICE Czech" in server.logged(), "not the Czech voice"
        close(program)
        errors.seek(0)
        assert b"cannot be spoken" not in errors.read()


def without_the_option_nothing_is_spoken(server):
    store(UNFINISHED_PAIR)
    connections = server.logged().count("Adding client")
    program = start(ZEMLAN)
    expect("vysledek", "z JO70GQ")
    type_pair()
    time.sleep(2)  # a connection would have been made at once
    close(program)
    assert server.logged().count("Adding client") == connections, "the program talked to the speech server"


def without_a_speech_server_the_window_works_and_says_so_once(server):
    store(UNFINISHED_PAIR)
    with tempfile.TemporaryFile() as errors:
        program = started_with_speech_server("unix_socket:" + server.socket + ".missing", stderr=errors)
        expect("vysledek", "z JO70GQ")
        type_pair()
        click("lok2")
        xdotool("key", "ctrl+a")
        xdotool("type", "--delay", "40", "FN31PR")
        expect("vysledek", "6388")

        def warned():
            errors.seek(0)
            return errors.read().decode(errors="replace").count("results cannot be spoken")

        wait_for(lambda: warned() >= 1, "the message on stderr", seconds=30)
        close(program)
        assert warned() == 1, f"said {warned()} times"


def started_with_speech_server(address, **kwargs):
    saved = os.environ.copy()
    os.environ["SPEECHD_ADDRESS"] = address
    try:
        return start(ZEMLAN, args=["--speak"], **kwargs)
    finally:
        os.environ.clear()
        os.environ.update(saved)


def ended_while_the_engine_connects_it_stores_and_exits(server):
    for seconds in (1.5, 2.5, 3.5):  # the stored pair speaks at the first tick
        store(b"[Locator]\nLoc1=JO70GQ\nLoc2=JO70PO\n")
        program = start(ZEMLAN, args=["--speak"])
        expect("vysledek", "54 km")
        time.sleep(seconds - 1)
        program.send_signal(signal.SIGTERM)
        assert program.wait(timeout=15) == 0, f"after {seconds} s: exit status {program.returncode}"
        assert settings()["Loc2"] == "JO70PO", settings()


def a_speech_server_that_never_answers_holds_neither_window_nor_end(server):
    store(UNFINISHED_PAIR)
    path = server.socket + ".silent"
    silent = socket.socket(socket.AF_UNIX)
    silent.bind(path)
    silent.listen()
    try:
        with tempfile.TemporaryFile() as errors:
            program = started_with_speech_server("unix_socket:" + path, stderr=errors)
            expect("vysledek", "z JO70GQ")
            type_pair()  # the window answers while the engine waits
            program.send_signal(signal.SIGTERM)
            assert program.wait(timeout=20) == 0, f"exit status {program.returncode}"
            errors.seek(0)
            assert b"speech server does not answer" in errors.read()
        assert settings()["Loc2"] == "JN89PR", settings()
    finally:
        silent.close()


folder = tempfile.mkdtemp()
server = SpeechServer(folder)
os.environ["SPEECHD_ADDRESS"] = "unix_socket:" + server.socket
try:
    status = __import__("desktop").run([
        without_the_option_nothing_is_spoken,
        the_menu_action_says_the_typed_pair,
        without_a_speech_server_the_window_works_and_says_so_once,
        ended_while_the_engine_connects_it_stores_and_exits,
        a_speech_server_that_never_answers_holds_neither_window_nor_end,
    ], server)
finally:
    server.stop()
    shutil.rmtree(folder, ignore_errors=True)
sys.exit(status)
