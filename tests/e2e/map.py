"""The map window on the real program: opened by a click on the course with
the real pointer and by Ctrl+M, read through the accessibility bus, hovered
and double-clicked with the real pointer, and its [Mapa] section on disk."""
import os
import subprocess
import sys
import time

import pyatspi

import desktop
from desktop import (SETTINGS, click, close, expect, find, main_window, retype, stored, visible_window, wait_for,
                     xdotool)

ZEMLAN = sys.argv[1]
# Where the screenshots go to be looked at; none are kept without it.
SHOTS = os.environ.get("ZEMLAN_E2E_SHOTS")


def screenshot(name):
    if SHOTS:
        os.makedirs(SHOTS, exist_ok=True)
        subprocess.run(["import", "-window", "root", os.path.join(SHOTS, name + ".png")], check=True)


def the_map():
    """The drawn map: the control named "Mapa" whose description is the pair (the window's is "Mapa")."""
    app = desktop.application()
    app.clearCache()
    found = pyatspi.findDescendant(app, lambda acc: acc.name == "Mapa" and acc.description.startswith(("Mapa z", "Mapa:")))
    if found is not None:
        found.clearCache()
    return found


def expect_map(description):
    wait_for(lambda: the_map() is not None and the_map().description == description,
             f"the map to describe {description!r}")


def answer(first, second):
    """What the command line answers for a pair: the readout shows the same."""
    return subprocess.run([ZEMLAN, first, second], capture_output=True, text=True, check=True).stdout.split()


def never_opened_writes_no_map_section(program):
    close(program)
    assert b"[Mapa]" not in stored(), stored()


def a_click_on_the_course_opens_the_map(program):
    retype("lok2", "jn89pr")
    expect("vysledek", "223 km")
    expect("azimut", "118°")
    click("azimut")
    wait_for(lambda: visible_window("^Mapa$"), "the map window")
    expect_map("Mapa z JO70GQ: JN89PR, 223 km, azimut 118°")
    time.sleep(0.5)
    screenshot("map-opened")


def the_map_follows_the_main_window(program):
    xdotool("windowactivate", "--sync", main_window())
    retype("lok2", "jn79")
    expect_map("Mapa z JO70GQ")
    xdotool("type", "--delay", "50", "ax")
    km, course = answer("JO70GQ", "JN79AX")[::2]
    expect_map(f"Mapa z JO70GQ: JN79AX, {km} km, azimut {course}")


def hover_and_double_click(program):
    window = visible_window("^Mapa$")
    xdotool("windowactivate", "--sync", window)
    # From the stored 2000 km to the closest view, 50 km.
    xdotool("key", "--delay", "80", *["plus"] * 12)
    time.sleep(0.5)
    x, y, width, height = the_map().queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    centre = (x + width // 2, y + height // 2)
    xdotool("mousemove", str(centre[0]), str(centre[1]))
    expect("mapaOdecet", "JO70GQ   0 km")
    # 17 km east of the centre lies the subsquare JO70JQ at 50 km radius.
    pixels_per_km = (min(width, height) / 2 - 26) / 50
    xdotool("mousemove", str(centre[0] + round(17.2 * pixels_per_km)), str(centre[1]))
    km, course = answer("JO70GQ", "JO70JQ")[::2]
    expect("mapaOdecet", f"JO70JQ   {km} km   {course}")
    screenshot("map-hover")
    xdotool("click", "--repeat", "2", "--delay", "80", "1")
    expect("lok2", "JO70JQ")
    expect("vysledek", f"{km} km")
    expect_map(f"Mapa z JO70GQ: JO70JQ, {km} km, azimut {course}")


def escape_closes_and_ctrl_m_opens(program):
    xdotool("windowactivate", "--sync", visible_window("^Mapa$"))
    xdotool("key", "Escape")
    wait_for(lambda: visible_window("^Mapa$") is None, "the map window closed")
    xdotool("windowactivate", "--sync", main_window())
    xdotool("key", "ctrl+m")
    wait_for(lambda: visible_window("^Mapa$"), "the map window again")
    xdotool("key", "Home")
    time.sleep(0.5)
    screenshot("map-world")


def the_map_section_is_written(program):
    close(program)
    text = stored().decode("cp1250")
    assert "[Mapa]" in text and "Polomer=20004" in text, text


def run():
    # The dialog closes itself at start, so that nothing covers the course.
    return desktop.run_groups(ZEMLAN, ((never_opened_writes_no_map_section,),
                                       (a_click_on_the_course_opens_the_map, the_map_follows_the_main_window,
                                        hover_and_double_click, escape_closes_and_ctrl_m_opens,
                                        the_map_section_is_written)),
                              b"[Language]\nStart=1\n", lambda: expect("vysledek", "54 km"))


if __name__ == "__main__":
    sys.exit(run())
