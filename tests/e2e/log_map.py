"""A contest log on the map of the real program: opened from the map's
context menu with the real pointer and from Ctrl+O through Qt's file dialog,
a marker hovered and double-clicked where the projection puts it, the layer
hidden, and what the dialog lets a user choose that is no log."""
import math
import os
import shutil
import subprocess
import sys
import time

import pyatspi
from gi.repository import GLib

import desktop
from desktop import close, colours, expect, main_window, settings, shown, visible_window, wait_for, xdotool
from map import answer, expect_map, screenshot, the_map

ZEMLAN = sys.argv[1]
LOGS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "map", "logs")
# The logs are shown from a folder of this run's own, which the map remembers.
FOLDER = os.path.join(os.environ["XDG_DATA_HOME"], "deniky")
TWO_METRES = os.path.join(FOLDER, "jo70gq-2m.edi")
SEVENTY_CM = os.path.join(FOLDER, "jo70gq-70cm.adi")
ELSEWHERE = os.path.join(FOLDER, "io91wm-2m.edi")
BIG = os.path.join(FOLDER, "velky.edi")
MAKE_LOG = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "bench", "make_contest_log.py")
TWO_METRES_SHOWN = "Deník: 144 MHz (jo70gq-2m.edi) – 9 spojení na mapě"

SPHERE_KM = 6367.6301182  # the locator engine's sphere
# The farthest contact (767 km) and a quarter more for its label: the map's 1000 km step.
LOG_RADIUS_KM = 1000
# 500 km to S59DEM: the 700 km step.
SEVENTY_CM_RADIUS_KM = 700
# Round the disc: the course labels and, with a log, the sector bars.
TICK_ROOM, BAR_ROOM = 26, 36
MARKED_OK = (0, 114, 178)


def subsquare_centre(locator):
    """Latitude and longitude in radians, as the locator engine gives them."""
    letters = [ord(c) - ord("A") for c in locator.upper()]
    longitude = 20 * letters[0] - 180 + 2 * int(locator[2]) + letters[4] / 12 + 1 / 24
    latitude = 10 * letters[1] - 90 + int(locator[3]) + letters[5] / 24 + 1 / 48
    return math.radians(latitude), math.radians(longitude)


def projected_km(centre, point):
    """Kilometres east and north of the centre on the azimuthal equidistant map."""
    (lat0, lon0), (lat, lon) = centre, point
    x, y, z = math.cos(lat) * math.cos(lon), math.cos(lat) * math.sin(lon), math.sin(lat)
    east = -math.sin(lon0) * x + math.cos(lon0) * y
    north = -math.sin(lat0) * math.cos(lon0) * x - math.sin(lat0) * math.sin(lon0) * y + math.cos(lat0) * z
    up = math.cos(lat0) * math.cos(lon0) * x + math.cos(lat0) * math.sin(lon0) * y + math.sin(lat0) * z
    sideways = math.hypot(east, north)
    km = math.atan2(sideways, up) * SPHERE_KM
    return km * east / sideways, km * north / sideways


def marker_pixel(locator, own="JO70GQ", radius_km=LOG_RADIUS_KM, bar_room=BAR_ROOM):
    """Where a contact's marker lies on the screen; without a log, where its locator lies."""
    x, y, width, height = the_map().queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    scale = (min(width, height) / 2 - TICK_ROOM - bar_room) / radius_km
    east, north = projected_km(subsquare_centre(own), subsquare_centre(locator))
    return round(x + width / 2 + east * scale), round(y + height / 2 - north * scale)


def point_at(pixel):
    """The pointer onto a pixel of the map, coming from its corner: a move always arrives."""
    x, y = the_map().queryComponent().getExtents(pyatspi.DESKTOP_COORDS)[:2]
    xdotool("mousemove", str(x + 2), str(y + 2))
    xdotool("mousemove", str(pixel[0]), str(pixel[1]))


def map_window():
    return visible_window("^Mapa$")


def colour_at(pixel):
    shot = os.path.join(os.environ["XDG_CACHE_HOME"], "shot.png")
    subprocess.run(["import", "-window", "root", shot], check=True)
    return colours((pixel[0], pixel[1], 1, 1), shot)[0][1]


def focused_accessibles(seconds=0.5):
    """The controls that took the focus within a moment, as the accessibility bus tells."""
    found = []
    listener = lambda event: found.append(event.source)
    pyatspi.Registry.registerEventListener(listener, "object:state-changed:focused")
    context = GLib.MainContext.default()
    deadline = time.time() + seconds
    while time.time() < deadline:
        while context.iteration(False):
            pass
        time.sleep(0.05)
    pyatspi.Registry.deregisterEventListener(listener, "object:state-changed:focused")
    return found


def choose_from_context_menu(name):
    """A right click on the map and a click on the menu's entry, both with the real pointer.
    A popup menu is no child of the application on the bus: its entries are found
    from the one that the pointer highlights."""
    xdotool("windowactivate", "--sync", map_window())
    x, y, width, height = the_map().queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    xdotool("mousemove", str(x + width // 2), str(y + height // 2), "click", "3")
    time.sleep(0.3)
    focused_accessibles(0.2)
    xdotool("mousemove_relative", "20", "8")
    items = [acc for acc in focused_accessibles() if acc.getRole() == pyatspi.ROLE_MENU_ITEM]
    assert items, "no menu entry under the pointer"
    entries = {entry.name: entry for entry in items[-1].parent}
    assert name in entries, f"the menu holds {list(entries)}"
    ex, ey, ew, eh = entries[name].queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    xdotool("mousemove", str(ex + ew // 2), str(ey + eh // 2), "click", "1")


def file_dialog():
    return visible_window("^Zobrazit deník$")


def type_into_dialog(path):
    wait_for(file_dialog, "the file dialog")
    xdotool("windowactivate", "--sync", file_dialog())
    time.sleep(0.3)
    xdotool("type", "--delay", "20", path)
    xdotool("key", "Return")


def close_file_dialog():
    """Esc closes the list of names that the dialog offers first, then the dialog."""
    for _ in range(3):
        if file_dialog() is None:
            return
        xdotool("windowactivate", "--sync", file_dialog(), "key", "Escape")
        time.sleep(0.3)
    assert file_dialog() is None, "Esc does not close the file dialog"


def open_with_ctrl_o(path):
    xdotool("windowactivate", "--sync", map_window())
    xdotool("key", "ctrl+o")
    type_into_dialog(path)


def open_map():
    xdotool("windowactivate", "--sync", main_window())
    xdotool("key", "ctrl+m")
    wait_for(lambda: map_window() and the_map() is not None, "the map window")


def opening_from_the_context_menu_draws_the_log(program):
    open_map()
    time.sleep(0.5)
    before = colour_at(marker_pixel("JN54PD"))
    choose_from_context_menu("Zobrazit deník…")
    type_into_dialog(TWO_METRES)
    wait_for(lambda: file_dialog() is None, "the file dialog to close")
    expect("mapaStav", TWO_METRES_SHOWN)
    time.sleep(0.5)
    screenshot("log-shown")
    after = colour_at(marker_pixel("JN54PD"))
    assert after == MARKED_OK and before != MARKED_OK, (before, after)


def hovering_a_marker_tells_its_contact(program):
    xdotool("windowactivate", "--sync", map_window())
    point_at(marker_pixel("JN54PD"))
    expect("mapaOdecet", "I4ZSQ  JN54PD  767,2 km  16:03  v pořádku")
    # The dupe lies on its first contact and is drawn over it: the problem is shown.
    point_at(marker_pixel("JN89PR"))
    expect("mapaOdecet", "OK2KZR  JN89PR  222,8 km  15:02  duplicitní")
    screenshot("log-hover")


def double_clicking_a_marker_types_its_locator(program):
    point_at(marker_pixel("JN54PD"))
    expect("mapaOdecet", "I4ZSQ  JN54PD  767,2 km  16:03  v pořádku")
    xdotool("click", "--repeat", "2", "--delay", "80", "1")
    expect("lok2", "JN54PD")
    km, course = answer("JO70GQ", "JN54PD")[::2]
    expect("vysledek", f"{km} km")
    expect_map(f"Mapa z JO70GQ: JN54PD, {km} km, azimut {course}")
    # The pair is drawn over the log, which stays.
    expect("mapaStav", TWO_METRES_SHOWN)


def escape_in_the_dialog_keeps_the_log(program):
    xdotool("windowactivate", "--sync", map_window(), "key", "ctrl+o")
    wait_for(file_dialog, "the file dialog")
    close_file_dialog()
    expect("mapaStav", TWO_METRES_SHOWN)


def a_folder_typed_is_entered_not_read(program):
    open_with_ctrl_o(LOGS)
    time.sleep(0.5)
    screenshot("log-folder")
    assert file_dialog() is not None, "the dialog closed on a folder"
    close_file_dialog()
    expect("mapaStav", TWO_METRES_SHOWN)


def a_fifo_is_told_at_once(program):
    fifo = os.path.join(FOLDER, "roura.edi")
    os.mkfifo(fifo)
    open_with_ctrl_o(fifo)
    expect("mapaStav", TWO_METRES_SHOWN + "  „roura.edi“ není obyčejný soubor (je to roura, zařízení nebo soket); "
                                          "deník čtu jen ze souboru.")
    # The log shown stays, and the window answers the pointer at once.
    point_at(marker_pixel("JN75OS"))
    expect("mapaOdecet", "9A1W  JN75OS  548,9 km  15:46  v pořádku")


def a_second_log_replaces_the_first(program):
    open_with_ctrl_o(SEVENTY_CM)
    expect("mapaStav", "Deník: 70cm (jo70gq-70cm.adi) – 3 spojení na mapě")
    point_at(marker_pixel("JO80KU", radius_km=SEVENTY_CM_RADIUS_KM))
    expect("mapaOdecet", "SP6KBL  JO80KU  165,1 km  14:35  v pořádku")


def the_log_stays_when_the_map_is_reopened(program):
    xdotool("windowactivate", "--sync", map_window())
    xdotool("key", "Escape")
    wait_for(lambda: map_window() is None, "the map window closed")
    open_map()
    expect("mapaStav", "Deník: 70cm (jo70gq-70cm.adi) – 3 spojení na mapě")


def hiding_the_log_clears_it(program):
    choose_from_context_menu("Skrýt deník")
    expect("mapaStav", "")
    point_at(marker_pixel("JO80KU", radius_km=SEVENTY_CM_RADIUS_KM, bar_room=0))
    km, course = answer("JO70GQ", "JO80KU")[::2]
    expect("mapaOdecet", f"JO80KU   {km} km   {course}")


def a_text_file_is_told_and_the_map_stays(program):
    text = os.path.join(FOLDER, "poznamky.txt")
    with open(text, "w") as file:
        file.write("Polní den: vzít druhý akumulátor.\n")
    open_with_ctrl_o(text)
    expect("mapaStav", "„poznamky.txt“ není deník EDI ani ADIF: v prvních 8 KiB nemá řádek začínající "
                       "[REG1TEST;1] a nikde značku <EOR>.")
    screenshot("log-refused")
    # The map still answers the pointer and a double click.
    point_at(marker_pixel("JO80KU", radius_km=SEVENTY_CM_RADIUS_KM, bar_room=0))
    km, course = answer("JO70GQ", "JO80KU")[::2]
    expect("mapaOdecet", f"JO80KU   {km} km   {course}")
    xdotool("click", "--repeat", "2", "--delay", "80", "1")
    expect("lok2", "JO80KU")


def both_bands_at_once(program):
    # Names in quotes are several files of the dialog's folder, the one remembered.
    open_with_ctrl_o('"jo70gq-2m.edi" "jo70gq-70cm.adi"')
    expect("mapaStav", "Deník: 144 MHz (jo70gq-2m.edi), 70cm (jo70gq-70cm.adi) – 12 spojení na mapě")
    point_at(marker_pixel("JN76EE"))
    expect("mapaOdecet", "S59DEM  JN76EE  500,5 km  15:12  v pořádku")
    screenshot("log-both")


def logs_from_two_places_are_told(program):
    open_with_ctrl_o('"jo70gq-2m.edi" "io91wm-2m.edi"')
    expect("mapaStav", "Deník: 144 MHz (jo70gq-2m.edi), 144 MHz (io91wm-2m.edi) – 12 spojení na mapě  "
                       "Deníky jsou z různých míst: JO70GQ, IO91WM; výseče jen ze spojení z JO70GQ, ODX měřeno "
                       "z místa jeho spojení.")
    time.sleep(0.5)
    screenshot("log-two-places")
    # TEST0 is 2,500 km from IO91WM, where it was worked; the view shows it with room round it.
    radius_km = 3000
    point_at(marker_pixel("KO85TS", radius_km=radius_km))
    expect("mapaOdecet", "TEST0  KO85TS  2500,1 km  14:02  body se liší")


def other_logs_replace_a_big_one_under_the_pointer(program):
    """The pointer rests on the map while the logs it pointed into are replaced."""
    subprocess.run([sys.executable, MAKE_LOG, "edi", "100000", BIG], check=True)
    open_with_ctrl_o(BIG)
    point_at(marker_pixel("JO70GQ", radius_km=3000))
    wait_for(lambda: (shown("mapaStav") or "").startswith("Deník: velky.edi"), "the big log shown", seconds=30)
    time.sleep(2.5)
    open_with_ctrl_o('"io91wm-2m.edi" "jo70gq-2m.edi"')
    point_at(marker_pixel("JO70GQ", radius_km=3000))
    wait_for(lambda: (shown("mapaStav") or "").startswith("Deník: 144 MHz (io91wm-2m.edi), 144 MHz (jo70gq-2m.edi)"),
             "the two logs shown")
    time.sleep(1)
    assert program.poll() is None, f"the program ended with {program.poll()}"


def the_folder_is_remembered_and_left_as_it_was(program):
    close(program)
    assert settings().get("Denik") == FOLDER, settings()
    assert sorted(os.listdir(FOLDER)) == ["io91wm-2m.edi", "jo70gq-2m.edi", "jo70gq-70cm.adi", "poznamky.txt",
                                          "roura.edi", "velky.edi"], \
        os.listdir(FOLDER)
    for log in (TWO_METRES, SEVENTY_CM, ELSEWHERE):
        with open(log, "rb") as shown, open(os.path.join(LOGS, os.path.basename(log)), "rb") as fixture:
            assert shown.read() == fixture.read(), log


def run():
    os.makedirs(FOLDER)
    for log in (TWO_METRES, SEVENTY_CM, ELSEWHERE):
        shutil.copy(os.path.join(LOGS, os.path.basename(log)), log)
    desktop.store(b"[Language]\nStart=1\n")
    program = desktop.start(ZEMLAN)
    expect("vysledek", "54 km")
    passed, failed = desktop.run_group(program, (
        opening_from_the_context_menu_draws_the_log, hovering_a_marker_tells_its_contact,
        double_clicking_a_marker_types_its_locator, escape_in_the_dialog_keeps_the_log,
        a_folder_typed_is_entered_not_read, a_fifo_is_told_at_once, a_second_log_replaces_the_first,
        the_log_stays_when_the_map_is_reopened, hiding_the_log_clears_it, a_text_file_is_told_and_the_map_stays,
        both_bands_at_once, logs_from_two_places_are_told, other_logs_replace_a_big_one_under_the_pointer,
        the_folder_is_remembered_and_left_as_it_was))
    print(f"{passed} passed, {failed} failed")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(run())
