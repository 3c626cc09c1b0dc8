"""How the program ends and what it leaves in zemlan.ini: ended by signals,
two copies closed together, odd files, killed writes, and a bell without a
sound card."""
import glob
import os
import signal
import subprocess
import sys
import tempfile
import time

from desktop import SETTINGS, expect, retype, settings, start, store, stored, visible_windows, wait_for

ZEMLAN = sys.argv[1]


def fresh_settings():
    for path in glob.glob(SETTINGS + "*"):
        os.remove(path)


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


sys.exit(__import__("desktop").run([
    ended_by_a_signal_stores_what_was_typed,
    closed_before_the_first_tick_keeps_the_stored_locators,
    two_copies_closed_together_lose_no_key,
    a_byte_order_mark_hides_no_section,
    a_killed_write_leaves_nothing_after_the_next_start,
    the_bell_without_a_sound_card_stays_quiet,
]))
