"""Scenarios that prove the whole chain: real keys and a real pointer in, what
the window shows read back through the accessibility bus and from the screen,
the window manager's view of the window, the settings file on disk."""
import os
import re
import subprocess
import sys
import tempfile
import time

import pyatspi

import desktop
from desktop import (SETTINGS, centre, click, close, colours, double_click, expect, find, frame_of, main_window, point_at,
                     retype, settings, shown, visible_window, wait_for, wait_idle, window_info, xdotool)

ZEMLAN = sys.argv[1]
WORK = tempfile.mkdtemp(dir=os.environ["XDG_RUNTIME_DIR"])
# A stand-in for the desktop's opener, first on PATH: it records each request.
OPENED = os.path.join(WORK, "opened")
BELLS = os.path.join(WORK, "bells")
BY_LINE = "  ZEMLANY by Zorbek QZ7 - https://www.cbklub-zbrdlov.cz/"
EXPEDITION_HINT = ("  Sem si můžeš vložit základní info o expedici, aby sis ho nemusel pamatovat - "
                   "stačí je přečíst :-)")
TOO_LONG = "  Příliš dlouhý řetězec, lokátor má mít přesně 6 znaků !!!"


def prepare_stand_ins():
    with open(os.path.join(WORK, "xdg-open"), "w") as script:
        script.write(f'#!/bin/sh\necho "$*" >> {OPENED}\n')
    os.chmod(os.path.join(WORK, "xdg-open"), 0o755)
    with open(os.path.join(WORK, "bell.cf"), "w") as config:
        config.write(f'Bell() shell "echo bell >> {BELLS}"\n')
    # Counts the X bells the program rings.
    return subprocess.Popen(["xkbevd", "-cfg", os.path.join(WORK, "bell.cf")], stdout=subprocess.DEVNULL,
                            stderr=subprocess.DEVNULL)


def start():
    return desktop.start(ZEMLAN, PATH=WORK + os.pathsep + os.environ["PATH"])


def typing_with_the_czech_number_row(program):
    # The first tick restores the default pair and evaluates it.
    expect("vysledek", "54 km")
    click("lok1")
    xdotool("key", "ctrl+a")
    xdotool("type", "--delay", "50", "jo")
    xdotool("key", "--delay", "50", "10", "19")  # + and é on the Czech number row: 1 and 0
    xdotool("type", "--delay", "50", "gq")
    expect("lok1", "JO10GQ")
    expect("vysledek", "897 km")
    expect("L03", "10")


def an_error_answer(program):
    # The other station's locator has the focus with its text selected.
    xdotool("type", "--delay", "50", "JO70P1")
    expect("vysledek", "JO70P1")
    expect("L11", " Chyba ")
    expect("stat1", "  Nějaký znak do lokátoru nepatří, místo čísla jsi napsal místo písmene a pod.")


def enter_completion(program):
    xdotool("type", "--delay", "50", "po")
    xdotool("key", "Return")
    expect("lok2", "JO10PO")
    expect("vysledek", "54 km")


def a_character_outside_the_code_page_changes_nothing(program):
    wait_idle(program)
    rung = len(lines(BELLS))
    click("lok1")
    xdotool("key", "End")
    xdotool("key", "oslash")  # ø: not in Windows-1250
    time.sleep(0.5)
    expect("lok1", "JO10GQ")
    assert find("lok1").getState().contains(pyatspi.STATE_FOCUSED), "the refused key moved the focus"
    assert len(lines(BELLS)) == rung, "the refused key rang the bell"


def state_restored_at_the_next_start(program):
    close(program)
    stored = settings()
    assert stored["Loc1"] == "JO10GQ", stored
    assert stored["Loc2"] == "JO10PO", stored
    assert stored["Expedice"] == "Název expedice, QTH, výška nad mořem ....", stored
    again = start()
    try:
        expect("lok1", "JO10GQ")
        expect("lok2", "JO10PO")
        expect("vysledek", "54 km")
        expect("L16", "Otakar")
    finally:
        close(again)


def the_course_beside_the_distance(program):
    # The dialog, shown at start, would stand over the course.
    with open(SETTINGS, "ab") as file:
        file.write(b"[Language]\nStart=1\n")
    again = start()
    try:
        expect("vysledek", "54 km")
        click("lok1")
        xdotool("key", "ctrl+a")
        xdotool("type", "--delay", "50", "JO70GQ")
        # The other station's locator now has the focus with its text selected.
        xdotool("type", "--delay", "50", "JN89PR")
        expect("vysledek", "223 km")
        expect("azimut", "118°")
        point_at("azimut")
        expect("stat1", "  Azimut: směr k protistanici ve stupních od severu ... Klikni pro mapu (Ctrl+M).")
        point_at("L01")
        # The by-line ends with the club's address, which the build chooses.
        wait_for(lambda: shown("stat1").startswith("  ZEMLANY by Zorbek QZ7 - "), "the by-line")
        click("lok2")
        xdotool("key", "ctrl+a")
        xdotool("type", "--delay", "50", "JO70P1")
        expect("vysledek", "JO70P1")
        expect("azimut", "")
    finally:
        close(again)


def lines(path):
    try:
        with open(path) as file:
            return file.read().splitlines()
    except FileNotFoundError:
        return []


def reference_results_in_their_colours(program):
    expect("vysl3", "54 km")
    screenshot = os.path.join(WORK, "results.png")
    xdotool("mousemove", "1270", "790")
    subprocess.run(["import", "-window", "root", screenshot], check=True)
    for result, ground in (("vysl3", (255, 255, 255)), ("vysl4", (255, 255, 225)), ("vysl5", (255, 255, 255))):
        extents = find(result).queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        found = colours(extents, screenshot)
        assert found[0][1] == ground, f"{result} drawn on {found[0][1]}, expected {ground}"
        dark = sum(count for count, rgb in found if max(rgb) < 80)
        assert dark > 100, f"{result} shows no dark text: {found[:5]}"


def a_click_on_the_clock_keeps_the_selection(program):
    retype("lok2", "JO70P1")  # answered, and selected
    expect("vysledek", "JO70P1")
    wait_idle(program)
    click("cas")
    wait_idle(program)
    xdotool("type", "j")  # replaces the selected answer
    expect("lok2", "j")
    time.sleep(0.5)
    assert shown("stat1") != TOO_LONG, "the key was appended to the answer"
    xdotool("type", "--delay", "50", "o70po")
    expect("vysledek", "54 km")


def a_double_click_on_the_clock_evaluates_once(program):
    retype("lok2", "JO70P1")
    expect("vysledek", "JO70P1")
    wait_idle(program)
    rung = len(lines(BELLS))
    double_click("cas")
    wait_for(lambda: visible_window("^Vizitka$") is not None, "the dialog")
    wait_idle(program)
    assert len(lines(BELLS)) - rung == 1, f"{len(lines(BELLS)) - rung} evaluations, expected 1"
    expect("vysledek", "JO70P1")


def close_dialog():
    dialog = visible_window("^Vizitka$")
    if dialog is not None:
        xdotool("windowactivate", "--sync", dialog, "key", "alt+F4")
        wait_for(lambda: visible_window("^Vizitka$") is None, "the dialog to close")


def a_double_click_on_the_club_opens_one_page(program):
    try:
        double_click("Label1")
        wait_for(lambda: len(lines(OPENED)) >= 1, "the club's page")
        time.sleep(1.5)
        click("Label2")
        wait_for(lambda: len(lines(OPENED)) >= 2, "the mail link")
        time.sleep(0.5)
        opened = lines(OPENED)
        assert len(opened) == 2 and opened[0] == "https://www.cbklub-zbrdlov.cz/", opened
        assert re.fullmatch(r"mailto:[^?#]+@[^?#]+\?subject=ZEMLANY", opened[1]), opened
    finally:
        close_dialog()


def a_drag_by_the_distance_ends_with_the_release(program):
    frame = frame_of(main_window())
    before = window_info(frame)
    x, y = centre("vysledek")
    xdotool("mousemove", str(x), str(y))
    expect("stat1", "  Při stisknutém tlačítku myši můžeš přemísťovat celé okno")
    xdotool("mousedown", "1")
    for _ in range(6):
        xdotool("mousemove_relative", "10", "7")
        time.sleep(0.1)
    xdotool("mouseup", "1")
    time.sleep(0.5)
    dragged = window_info(frame)
    assert dragged[:2] == (before[0] + 50, before[1] + 35), f"dragged from {before[:2]} to {dragged[:2]}"
    try:
        xdotool("mousemove_relative", "120", "90")  # no button held
        time.sleep(0.5)
        xdotool("mousemove_relative", "30", "20")
        time.sleep(0.5)
        assert window_info(frame)[:2] == dragged[:2], f"the window followed the pointer to {window_info(frame)[:2]}"
    finally:
        xdotool("mousemove", "1270", "790", "click", "1")  # ends a move still running


def a_return_from_another_window_keeps_the_hint(program):
    click("exped")
    expect("stat1", EXPEDITION_HINT)
    x, y = centre("cas")
    xdotool("mousemove", str(x), str(y))
    expect("stat1", "  Dvojklikni na hodiny ...")
    xdotool("mousemove", "1270", "790")  # off the window
    expect("stat1", BY_LINE)
    other = subprocess.Popen(["xmessage", "-geometry", "+900+600", "another program"])
    try:
        window = main_window()
        wait_for(lambda: subprocess.run(["xdotool", "getactivewindow"], capture_output=True,
                                        text=True).stdout.strip() not in ("", str(int(window))),
                 "the other program's window to be active")
        xdotool("windowactivate", "--sync", window)
        time.sleep(0.5)
        assert shown("stat1") == BY_LINE, f"the hint line shows {shown('stat1')!r} after the return"
        x, y = centre("exped")
        xdotool("mousemove", str(x), str(y), "click", "3")  # the edit's context menu
        time.sleep(0.5)
        xdotool("key", "Escape")
        time.sleep(0.5)
        assert shown("stat1") == BY_LINE, f"the hint line shows {shown('stat1')!r} after the menu"
    finally:
        other.kill()


def a_window_manager_resize_settles(program):
    window = main_window()
    # The work area is the whole 1280 x 800 screen: a client width of 580 gets 580 x 781 / 1280.
    for asked in (("300", "300"), ("5", "5"), ("900", "300")):
        xdotool("windowsize", window, *asked)
        wait_idle(program)
        width = max(580, int(asked[0]))
        assert window_info(window)[2:] == (width, width * 781 // 1280), f"{asked} ends at {window_info(window)[2:]}"
    # Dragging only the bottom edge, twice: the height follows the width each time.
    for _ in range(2):
        fx, fy, fw, fh = window_info(frame_of(window))
        xdotool("mousemove", str(fx + fw // 2), str(fy + fh - 2), "mousedown", "1")
        for _ in range(5):
            xdotool("mousemove_relative", "0", "20")
            time.sleep(0.1)
        xdotool("mouseup", "1")
        wait_idle(program)
        assert window_info(window)[2:] == (900, 549), f"the bottom edge drag ends at {window_info(window)[2:]}"


def a_window_at_the_screen_edge_stays_there(program):
    window = main_window()
    frame = frame_of(window)
    xdotool("windowmove", window, "1", "20")  # the client, so that the frame is at the corner
    wait_for(lambda: window_info(frame)[:2] == (0, 0), "the window at the corner")
    xdotool("windowsize", window, "700", "300")
    wait_idle(program)
    assert window_info(frame)[:2] == (0, 0), f"a resize moved the window to {window_info(frame)[:2]}"
    title = (window_info(frame)[2] // 2, 8)
    xdotool("mousemove", str(title[0]), str(title[1]), "click", "--repeat", "2", "--delay", "80", "1")  # maximise
    wait_for(lambda: window_info(frame)[2:] == (1280, 800), "the window maximised")
    wait_idle(program)
    assert window_info(frame)[:2] == (0, 0), f"the maximised window moved to {window_info(frame)[:2]}"
    xdotool("mousemove", str(title[0]), str(title[1]), "click", "--repeat", "2", "--delay", "80", "1")
    wait_idle(program)


def ok_keeps_what_was_typed(program):
    retype("lok2", "JO70PO")
    retype("lok1", "JO65AB")
    expect("vysledek", "541 km")
    double_click("cas")
    wait_for(lambda: visible_window("^Vizitka$") is not None, "the dialog")
    click("Button1")
    wait_for(lambda: visible_window("^Vizitka$") is None, "the dialog to close")
    time.sleep(2.5)  # the start-up that "O K" re-arms runs at the next tick
    expect("lok1", "JO65AB")
    assert settings()["Loc1"] == "JO65AB", settings()


def run():
    bells = prepare_stand_ins()
    try:
        first = desktop.run_group(start(), (typing_with_the_czech_number_row, an_error_answer, enter_completion,
                                    a_character_outside_the_code_page_changes_nothing,
                                    state_restored_at_the_next_start, the_course_beside_the_distance))
        # All three reference stations, and the dialog closing itself at start.
        with open(SETTINGS, "wb") as file:
            file.write(b"[pocet]\nvysledku=4\n[Language]\nLng=1\nStart=1\n")
        second = desktop.run_group(start(), (reference_results_in_their_colours, a_click_on_the_clock_keeps_the_selection,
                                     a_double_click_on_the_clock_evaluates_once,
                                     a_double_click_on_the_club_opens_one_page,
                                     a_drag_by_the_distance_ends_with_the_release,
                                     a_return_from_another_window_keeps_the_hint, a_window_manager_resize_settles,
                                     a_window_at_the_screen_edge_stays_there, ok_keeps_what_was_typed))
    finally:
        bells.kill()
    passed, failed = first[0] + second[0], first[1] + second[1]
    print(f"{passed} passed, {failed} failed")
    return 1 if failed else 0


sys.exit(run())
