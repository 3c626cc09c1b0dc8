"""The window under the window managers of the desktops users have (openbox,
Xfce's xfwm4, GNOME's mutter): resizing by the frame, maximising, a place
stored off every screen, and the dialog that closes itself at start. Each
scenario judges the window by what the window manager and the screen show."""
import os
import subprocess
import sys
import time

import pyatspi

import desktop
from desktop import (active_window, close, colours, expect, find, main_window, managed_windows, outer_geometry,
                     settings, store, wait_for, wait_idle, window_info, window_property, xdotool)

ZEMLAN = sys.argv[1]
WINDOW_MANAGER = os.environ.get("ZEMLAN_E2E_WM", "openbox")
SCREEN = (1280, 800)
# Where screenshots are kept for a look, when asked for.
SHOTS = os.environ.get("ZEMLAN_E2E_SHOTS", os.environ["XDG_RUNTIME_DIR"])
STATUS_BAR = (166, 202, 240)
DESIGN_FRAME = (4, 4, 23, 4)  # left, right, top, bottom: how zemlan.ini counts the outer size


STARTED = []


def start():
    program = desktop.start(ZEMLAN)
    STARTED.append(program)
    return program


def proportional(width):
    """The client height for a width on the 1280 x 800 desktop: the work area less the status bar's 19."""
    return width * (SCREEN[1] - 19) // SCREEN[0]


def screenshot(name):
    path = os.path.join(SHOTS, f"{WINDOW_MANAGER}-{name}.png")
    subprocess.run(["import", "-window", "root", path], check=True)
    return path


def laid_out_and_painted(window, name):
    """The hint line ends where the client area ends, and the screen shows it there."""
    x, y, w, h = window_info(window)
    bar = find("stat1").queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    assert (bar.x, bar.y + bar.height, bar.width) == (x, y + h, w), \
        f"{name}: the hint line at {tuple(bar)}, the client area {(x, y, w, h)}"
    assert y + h <= SCREEN[1], f"{name}: the client area {(x, y, w, h)} ends below the screen"
    bottom_rows = (x + 2, y + h - 3, w - 4, 2)
    found = colours(bottom_rows, screenshot(name))
    assert found[0][1] == STATUS_BAR, f"{name}: the bottom rows show {found[:3]}"


def resized_to(window, size):
    xdotool("windowsize", window, str(size[0]), str(size[1]))


def drag(window, edge, by, hold):
    """Drags the frame's bottom edge or bottom-right corner by (dx, dy), held still before the release or not."""
    x, y, w, h = outer_geometry(window)
    # mutter's resize borders lie just outside the frame it draws.
    inside = -3 if WINDOW_MANAGER == "mutter" else 2
    grip = {"bottom": (x + w // 2, y + h - inside), "corner": (x + w - inside, y + h - inside)}[edge]
    xdotool("mousemove", str(grip[0]), str(grip[1]))
    time.sleep(0.2)
    xdotool("mousedown", "1")
    steps = 5
    for _ in range(steps):
        xdotool("mousemove_relative", "--", str(by[0] // steps), str(by[1] // steps))
        time.sleep(0.05)
    time.sleep(0.6 if hold else 0.05)
    xdotool("mouseup", "1")


HOLDS = (False, True)


def a_drag_of_the_frame_ends_at_the_proportions(program):
    window = main_window()
    cases = [(edge, by, hold) for edge, by in (("bottom", (0, 100)), ("corner", (200, 0)), ("corner", (-100, 60)))
             for hold in HOLDS]
    for edge, by, hold in cases:
        resized_to(window, (584, proportional(584)))
        wait_idle(program)
        drag(window, edge, by, hold)
        wait_idle(program)
        name = f"{edge}-{by[0]}-{by[1]}{'-held' if hold else ''}"
        width = window_info(window)[2]
        assert window_info(window)[2:] == (width, proportional(width)) and width >= 580, \
            f"{name}: {window_info(window)[2:]}"
        if edge == "bottom":
            assert width == 584, f"{name}: the width changed to {width}"
        laid_out_and_painted(window, name)


def corner_drags_from_a_stored_size(program):
    close(program)
    store(b"[Main]\ntop=30\nleft=40\nWidth=800\nHeight=520\n")
    program = start()
    try:
        window = main_window()
        expect("lok2", "JO70PO")
        wait_idle(program)
        for number, by in enumerate(((100, 0), (0, 80), (-60, -60), (120, 40), (40, 0), (-150, 10))):
            drag(window, "corner", by, hold=HOLDS[number % len(HOLDS)])
            wait_idle(program)
            width = window_info(window)[2]
            assert window_info(window)[2:] == (width, proportional(width)), f"drag {number}: {window_info(window)}"
            laid_out_and_painted(window, f"stored-size-drag-{number}")
        width, height = window_info(window)[2:]
        close(program)
        stored = settings()
        assert (int(stored["Width"]), int(stored["Height"])) == (width + 8, height + 27), stored
    finally:
        if program.poll() is None:
            program.kill()


def a_place_off_every_screen_comes_into_view(program):
    close(program)
    store(b"[Main]\ntop=5000\nleft=5000\n")
    program = start()
    try:
        window = main_window()
        expect("lok2", "JO70PO")
        wait_idle(program)
        x, y, w, h = outer_geometry(window)
        shown_width = min(x + w, SCREEN[0]) - max(x, 0)
        shown_height = min(y + h, SCREEN[1]) - max(y, 0)
        assert shown_width >= 100 and shown_height >= 50, f"the window at {(x, y, w, h)}"
        screenshot("off-screen")
    finally:
        close(program)


def maximised(window):
    return "_NET_WM_STATE_MAXIMIZED_VERT" in window_property(window, "_NET_WM_STATE")


def title_bar(window):
    x, y, w, _ = outer_geometry(window)
    top = window_info(window)[1] - y
    return x + w // 3, y + max(top // 2, 4)


def maximising_keeps_the_hint_line_and_the_size_before(program):
    window = main_window()
    resized_to(window, (700, proportional(700)))
    wait_idle(program)
    before = window_info(window)
    xdotool("mousemove", *map(str, title_bar(window)), "click", "--repeat", "2", "--delay", "80", "1")
    wait_for(lambda: maximised(window), "the window maximised")
    wait_idle(program)
    time.sleep(0.5)
    assert maximised(window), f"the window left the maximised state at {window_info(window)}"
    laid_out_and_painted(window, "maximised")
    w, h = window_info(window)[2:]
    assert w >= SCREEN[0] - 20 and h >= SCREEN[1] - 120, f"maximised to {(w, h)}"
    close(program)
    stored = settings()
    assert (int(stored["Width"]), int(stored["Height"])) == (before[2] + 8, before[3] + 27), \
        f"stored {stored['Width']} x {stored['Height']}, the size before maximising {before[2:]}"
    # Back at that size, not maximised.
    program = start()
    try:
        window = main_window()
        expect("lok2", "JO70PO")
        wait_idle(program)
        assert window_info(window)[2:] == before[2:], f"{window_info(window)} after {before}"
        assert not maximised(window)
    finally:
        close(program)


def a_dialog_closing_itself_at_start_never_shows(program):
    # Shown and hidden within the first tick, the dialog stayed behind as an
    # empty frame under xfwm4 at some starts: started a few times.
    for number in range(4):
        if number > 0:
            close(program)
            program = start()
            expect("lok2", "JO70PO")  # the first tick
            wait_idle(program)
        window = main_window()
        assert "Vizitka" not in managed_windows(), f"start {number}: the window manager has {managed_windows()}"
        assert active_window() == window, f"start {number}: {active_window()} has the keyboard, not {window}"
    screenshot("closing-itself")
    # The clock still opens it.
    desktop.double_click("cas")
    wait_for(lambda: desktop.visible_window("^Vizitka$") is not None, "the dialog")
    close(program)


def run():
    failed = 0
    for scenario in (a_drag_of_the_frame_ends_at_the_proportions, corner_drags_from_a_stored_size,
                     a_place_off_every_screen_comes_into_view, maximising_keeps_the_hint_line_and_the_size_before,
                     a_dialog_closing_itself_at_start_never_shows):
        store(b"[Language]\nStart=1\n")
        program = start()
        try:
            expect("lok2", "JO70PO")
            wait_idle(program)
            scenario(program)
            print("PASS", WINDOW_MANAGER, scenario.__name__, flush=True)
        except Exception as error:  # report every scenario, then fail
            print("FAIL", WINDOW_MANAGER, scenario.__name__, error, flush=True)
            failed += 1
        finally:
            for started in STARTED:
                if started.poll() is None:
                    started.kill()
    print(f"{failed} failed")
    return 1 if failed else 0


sys.exit(run())
