"""How the program ends and what it leaves in zemlan.ini: ended by signals,
two copies closed together, odd files, killed writes, settings that cannot
be saved, hostile settings files, Qt's own options, and a bell without a sound
card."""
import glob
import os
import shutil
import signal
import socket
import stat
import subprocess
import sys
import tempfile
import time

import pyatspi

from desktop import (SETTINGS, application, click, expect, main_window, retype, settings, start, store, stored,
                     visible_window, visible_windows, wait_for, xdotool)

ZEMLAN = sys.argv[1]


def fresh_settings():
    for path in glob.glob(SETTINGS + "*") + glob.glob(os.path.join(os.path.dirname(SETTINGS), "hostile*")):
        if os.path.isdir(path) and not os.path.islink(path):
            shutil.rmtree(path)
        else:
            os.remove(path)


def box_text():
    """The text of the error box on the accessibility bus, or None while there is none."""
    app = application()
    if app is None:
        return None
    app.clearCache()
    box = pyatspi.findDescendant(app, lambda acc: acc.getRole() == pyatspi.ROLE_ALERT)
    if box is None:
        return None
    label = pyatspi.findDescendant(box, lambda acc: acc.getRole() == pyatspi.ROLE_LABEL and acc.name)
    return label.name if label is not None else ""


def ends(program, seconds=5):
    """The exit status of a program that must end within a few seconds."""
    try:
        return program.wait(timeout=seconds)
    except subprocess.TimeoutExpired:
        program.kill()
        program.wait()
        raise AssertionError(f"{program.args} still running {seconds} s later")


def said(errors):
    errors.seek(0)
    return errors.read().decode(errors="replace")


def ended_by_a_signal_stores_what_was_typed():
    for number, locator in ((signal.SIGTERM, "jn89pr"), (signal.SIGINT, "fn31pr"), (signal.SIGHUP, "io91wm")):
        fresh_settings()
        program = start(ZEMLAN)
        expect("lok2", "JO70PO")  # the first tick has shown the stored pair
        retype("lok2", locator)
        expect("lok2", locator.upper())
        program.send_signal(number)
        assert program.wait(timeout=10) == 0, f"{number.name}: exit status {program.returncode}"
        assert settings()["Loc2"] == locator.upper(), f"{number.name}: {settings()}"


def closed_before_the_first_tick_keeps_the_stored_locators():
    fresh_settings()
    store(b"[Locator]\nLoc1=JN89PR\nLoc2=FN31PR\n")
    env = dict(os.environ, QT_QPA_PLATFORM="xcb")
    program = subprocess.Popen([ZEMLAN], env=env, stderr=subprocess.DEVNULL)
    subprocess.run(["xdotool", "search", "--sync", "--onlyvisible", "--name", "^ZEMLAN"], capture_output=True,
                   check=True, timeout=10)
    program.send_signal(signal.SIGTERM)
    program.wait(timeout=10)
    assert settings()["Loc1"] == "JN89PR" and settings()["Loc2"] == "FN31PR", settings()


def two_copies_closed_together_lose_no_key():
    # Each copy opens where its file told it; the stored place must be one copy's whole.
    places = {"near the corner": (10, 10), "further in": (200, 300)}
    for _ in range(3):
        fresh_settings()
        programs = []
        for top, left in places.values():
            store(f"[Main]\ntop={top}\nleft={left}\n".encode())
            programs.append(start(ZEMLAN))
            wait_for(lambda: len(visible_windows("^ZEMLAN")) == len(programs), "the copy's window")
        time.sleep(1.5)  # both past their first tick
        for program in programs:
            program.send_signal(signal.SIGTERM)
        for program in programs:
            program.wait(timeout=10)
        text = stored().decode("cp1250")
        for section in ("[Main]", "[Locator]", "[Volacka]"):
            assert text.count(section) == 1, text
        values = settings()
        for key in ("top", "left", "Width", "Height", "Loc1", "Loc2", "Loc3", "Loc4", "Loc5", "Volacka3", "Volacka4",
                    "Volacka5", "Expedice"):
            assert key in values, f"{key} lost: {text}"
        top, left = int(values["top"]), int(values["left"])
        assert any(abs(top - t) < 60 and abs(left - l) < 60 for t, l in places.values()), f"a mixed place: {text}"


def a_byte_order_mark_hides_no_section():
    fresh_settings()
    store(b"\xef\xbb\xbf[Main]\r\ntop=40\r\nleft=50\r\n[Locator]\r\nLoc2=JN89PR\r\n")
    program = start(ZEMLAN)
    expect("lok2", "JN89PR")
    program.send_signal(signal.SIGTERM)
    program.wait(timeout=10)
    text = stored()
    assert text.startswith(b"\xef\xbb\xbf[Main]\r\n"), text
    assert text.count(b"[Main]") == 1 and text.count(b"[Locator]") == 1, text
    assert b"\r\n" in text and b"\n" not in text.replace(b"\r\n", b""), f"line ends changed: {text}"


def a_killed_write_leaves_nothing_after_the_next_start():
    fresh_settings()
    store(b"[Main]\ntop=10\n")
    # What a write killed between its temporary file and the rename leaves.
    open(SETTINGS + ".lock", "wb").close()
    with open(SETTINGS + ".tmp-Ab12Cd", "wb") as leftover:
        leftover.write(b"[Main]\ntop=10\n")
    program = start(ZEMLAN)
    try:
        assert not os.path.exists(SETTINGS + ".tmp-Ab12Cd"), "the leftover is still there"
    finally:
        program.send_signal(signal.SIGTERM)
        program.wait(timeout=10)


def the_bell_without_a_sound_card_stays_quiet():
    fresh_settings()
    with tempfile.TemporaryFile() as errors:
        program = start(ZEMLAN, stderr=errors)
        expect("lok2", "JO70PO")
        for text in ("jo70p1", "jo70p2", "jo70p3"):  # each an error answer with its beep
            retype("lok2", text)
            expect("L11", " Chyba ")
        program.send_signal(signal.SIGTERM)
        program.wait(timeout=10)
        errors.seek(0)
        said = errors.read().decode(errors="replace")
    assert "ALSA" not in said, said
    assert said.count("sound theme") <= 1, said


LOCK = SETTINGS + ".lock"
SAVE_REFUSED = "Nastavení okna se nepodařilo uložit."


def a_refused_save_asked_by_a_signal_is_told_on_stderr():
    # A folder where the lock file belongs stops root too; the report names it.
    for number in (signal.SIGTERM, signal.SIGINT, signal.SIGHUP):
        fresh_settings()
        os.mkdir(LOCK)
        with tempfile.TemporaryFile() as errors:
            program = start(ZEMLAN, stderr=errors)
            expect("lok2", "JO70PO")
            program.send_signal(number)
            status = ends(program)
            text = said(errors)
        assert status != 0, f"{number.name}: a refused save ended with status 0"
        assert SAVE_REFUSED in text and f"Týká se: {LOCK}\n" in text and "Důvod: " in text, text


def a_signal_ends_the_program_while_an_error_box_is_open():
    for number, box_from in ((signal.SIGTERM, "the end"), (signal.SIGHUP, "the end"), (signal.SIGINT, "O K")):
        fresh_settings()
        os.mkdir(LOCK)
        program = start(ZEMLAN)
        expect("lok2", "JO70PO")
        if box_from == "the end":
            xdotool("windowactivate", "--sync", main_window(), "key", "alt+F4")
            expected = SAVE_REFUSED
        else:
            wait_for(lambda: visible_window("^Vizitka$") is not None, "the dialog")
            click("Button1")
            expected = "Volby se nepodařilo uložit."
        wait_for(lambda: box_text() is not None, f"the error box at {box_from}")
        text = box_text()
        assert text.startswith(expected) and f"Týká se: {LOCK}\n" in text and "Důvod: " in text, text
        program.send_signal(number)
        status = ends(program)
        assert status != 0, f"{number.name}: status {status} after a refused save"


def zero_device():
    """A /dev/zero of this test's own, so that no failure can touch /dev; only
    root can make one, and no one else could replace /dev/zero."""
    if os.geteuid() != 0:
        return "/dev/zero"
    device = os.path.join(os.path.dirname(SETTINGS), "hostile-zero")
    os.mknod(device, stat.S_IFCHR | 0o666, os.makedev(1, 5))
    return device


def hostile_settings_files_neither_block_nor_change():
    # Once a FIFO blocked the start, a device fed it without end, and each
    # was replaced by a regular file at the end.
    cases = {
        "a FIFO": lambda: os.mkfifo(SETTINGS),
        "a FIFO as the lock file": lambda: os.mkfifo(LOCK),
        "a link to a device": lambda: os.symlink(zero_device(), SETTINGS),
        "a socket": lambda: socket.socket(socket.AF_UNIX).bind(SETTINGS),
        "a file over 16 MB": lambda: store(b"[Locator]\nLoc2=JN89PR\n") or os.truncate(SETTINGS, (16 << 20) + 1),
    }
    for name, make in cases.items():
        fresh_settings()
        make()
        before = {path: os.lstat(path) for path in glob.glob(SETTINGS + "*")}
        with tempfile.TemporaryFile() as errors:
            program = start(ZEMLAN, stderr=errors)
            expect("lok2", "JO70PO")  # the defaults
            if name != "a FIFO as the lock file":
                wait_for(lambda: box_text() is not None, f"{name}: the notice")
                assert box_text().startswith("Soubor s nastavením se nenačetl."), box_text()
            program.send_signal(signal.SIGTERM)
            status = ends(program)
            text = said(errors)
        assert status != 0 and SAVE_REFUSED in text, f"{name}: status {status}, {text}"
        after = {path: os.lstat(path) for path in glob.glob(SETTINGS + "*")}
        assert before.keys() == after.keys(), f"{name}: {sorted(before)} became {sorted(after)}"
        for path, was in before.items():
            now = after[path]
            assert (stat.S_IFMT(was.st_mode), was.st_ino, was.st_size) == (stat.S_IFMT(now.st_mode), now.st_ino,
                                                                          now.st_size), f"{name}: {path} changed"
        if name == "a link to a device":
            assert stat.S_ISCHR(os.stat(SETTINGS).st_mode), "the device was replaced"


def a_link_to_a_dotfiles_folder_stays_a_link():
    fresh_settings()
    dotfiles = os.path.join(os.path.dirname(SETTINGS), "hostile-dotfiles")
    os.mkdir(dotfiles)
    target = os.path.join(dotfiles, "zemlan.ini")
    with open(target, "wb") as file:
        file.write(b"[Locator]\nLoc2=JN89PR\n")
    os.chmod(target, 0o600)
    if os.geteuid() == 0:
        os.chown(target, 65534, 65534)  # another user's file, as when root starts the program
    os.symlink(target, SETTINGS)
    program = start(ZEMLAN)
    expect("lok2", "JN89PR")
    retype("lok2", "fn31pr")
    expect("lok2", "FN31PR")
    program.send_signal(signal.SIGTERM)
    assert ends(program) == 0
    assert os.readlink(SETTINGS) == target
    assert settings()["Loc2"] == "FN31PR"
    written = os.stat(target)
    assert stat.S_IMODE(written.st_mode) == 0o600, oct(written.st_mode)
    assert os.geteuid() != 0 or written.st_uid == 65534, written.st_uid


def qt_options_open_the_window():
    # The command that Qt registers with the session manager restores the window.
    for args in (("-session", "1234_5678"), ("-style", "fusion", "-display", os.environ["DISPLAY"]),
                 ("-platform", "xcb", "-name", "zemlan")):
        fresh_settings()
        program = start(ZEMLAN, args=args)
        expect("lok2", "JO70PO")
        program.send_signal(signal.SIGTERM)
        assert ends(program) == 0, args


def sighup_ignored_at_start_stays_ignored():
    fresh_settings()
    program = start("nohup", args=(ZEMLAN,))
    expect("lok2", "JO70PO")
    program.send_signal(signal.SIGHUP)
    time.sleep(1.5)
    assert program.poll() is None, f"ended by SIGHUP under nohup: {program.returncode}"
    program.send_signal(signal.SIGTERM)
    assert ends(program) == 0


sys.exit(__import__("desktop").run([
    ended_by_a_signal_stores_what_was_typed,
    closed_before_the_first_tick_keeps_the_stored_locators,
    two_copies_closed_together_lose_no_key,
    a_byte_order_mark_hides_no_section,
    a_killed_write_leaves_nothing_after_the_next_start,
    the_bell_without_a_sound_card_stays_quiet,
    a_refused_save_asked_by_a_signal_is_told_on_stderr,
    a_signal_ends_the_program_while_an_error_box_is_open,
    hostile_settings_files_neither_block_nor_change,
    a_link_to_a_dotfiles_folder_stays_a_link,
    qt_options_open_the_window,
    sighup_ignored_at_start_stays_ignored,
]))
