"""The window "Profil" on the real program: opened by Ctrl+P, following a pair
typed in the main window, its folder chosen in the folder dialog, the readout
under the real pointer over a ridge of a tile made here, the blocked stretch
on the map, Ctrl+S, and its [Profil] section on disk; typing while a folder of
10,000 other files is read, and closing in the middle of a reading."""
import os
import shutil
import struct
import subprocess
import sys
import tempfile
import time

import pyatspi

import desktop
from desktop import close, expect, find, main_window, retype, shown, stored, visible_window, wait_for, xdotool

ZEMLAN = sys.argv[1]
SHOTS = os.environ.get("ZEMLAN_E2E_SHOTS")
WORK = tempfile.mkdtemp(prefix="zemlan-profile-")
TILES = os.path.join(WORK, "tiles")
# The same tile among 10,000 files that are none: the first reading takes a
# good part of a second.
CROWDED = os.path.join(WORK, "crowded")
# Flat ground of 100 m with a ridge of 170 m across the 37 km path due north
# from JN39GE to JN39GM, 18.1 km from its start.
RIDGE_KM = 18.1
BLOCKED = "trasa je zakrytá: ve 18,1 km od JN39GE terén 170 m n. m. převyšuje přímou viditelnost o 80 m"


def make_tile():
    os.makedirs(TILES)
    flat, ridge = struct.pack(">h", 100) * 1201, struct.pack(">h", 170) * 1201
    with open(os.path.join(TILES, "N49E006.hgt"), "wb") as tile:
        for row in range(1201):
            tile.write(ridge if 779 <= row < 782 else flat)
    os.makedirs(CROWDED)
    shutil.copy(os.path.join(TILES, "N49E006.hgt"), CROWDED)
    for i in range(10000):
        with open(os.path.join(CROWDED, f"N00E000_{i}.hgt"), "w") as other:
            other.write("not heights")


def screenshot(name):
    if SHOTS:
        os.makedirs(SHOTS, exist_ok=True)
        subprocess.run(["import", "-window", "root", os.path.join(SHOTS, name + ".png")], check=True)


def verdict_holds(text):
    return lambda: text in (shown("profilVerdikt") or "")


def never_opened_writes_no_profile_section(program):
    close(program)
    assert b"[Profil]" not in stored(), stored()


def ctrl_p_opens_the_profile_of_the_pair(program):
    xdotool("windowactivate", "--sync", main_window())
    xdotool("key", "ctrl+p")
    wait_for(lambda: visible_window("^Profil$"), "the profile window")
    expect("profilVlastni", "JN39GE")
    expect("profilProtistanice", "JN39GK")
    expect("profilK", "4/3")
    wait_for(verdict_holds("chybí výšková data: N49E006.hgt"), "the missing tile named")


def the_profile_follows_the_typed_pair(program):
    xdotool("windowactivate", "--sync", main_window())
    retype("lok2", "jn39gm")
    expect("profilProtistanice", "JN39GM")
    wait_for(verdict_holds("JN39GE – JN39GM: 37,0 km"), "the profile of the new pair")


def choose_folder(folder):
    xdotool("windowactivate", "--sync", visible_window("^Profil$"))
    desktop.click("profilData")
    wait_for(lambda: visible_window("Složka výškových dat"), "the folder dialog")
    time.sleep(0.5)
    xdotool("key", "ctrl+a")
    xdotool("type", "--delay", "20", folder)
    xdotool("key", "Return")
    wait_for(lambda: visible_window("Složka výškových dat") is None, "the folder dialog closed")
    expect("profilSlozka", folder)


def the_folder_dialog_chooses_the_data(program):
    choose_folder(TILES)
    wait_for(verdict_holds(BLOCKED), "the blocked verdict")
    screenshot("profile-blocked")


def the_readout_follows_the_real_pointer(program):
    x, y, width, height = find("profilGraf").queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    # The chart's margins: 60 px on the left, 16 on the right.
    at = x + 60 + round((width - 76) * RIDGE_KM / 37.0)
    xdotool("mousemove", str(at), str(y + height // 2))
    wait_for(lambda: "km od JN39GE" in (shown("profilUkazatel") or ""), "the readout")
    readout = shown("profilUkazatel")
    assert readout.startswith("18,") and "terén 170 m" in readout and "odstup −80 m" in readout, readout
    xdotool("mousemove", str(x + 60 + 2), str(y + height // 2))
    wait_for(lambda: "terén 100 m" in (shown("profilUkazatel") or ""), "the readout at the start")
    screenshot("profile-readout")


def the_map_marks_where_the_ground_blocks(program):
    xdotool("windowactivate", "--sync", main_window())
    xdotool("key", "ctrl+m")
    wait_for(lambda: visible_window("^Mapa$"), "the map window")
    time.sleep(1)
    window = visible_window("^Mapa$")
    x, y, width, height = desktop.window_info(window)
    shot = os.path.join(WORK, "map.png")
    subprocess.run(["import", "-window", "root", shot], check=True)
    blocked = [count for count, rgb in desktop.colours((x, y, width, height), shot) if rgb == (200, 0, 120)]
    assert blocked and blocked[0] > 100, f"no blocked stretch on the map: {blocked}"
    screenshot("profile-map")
    xdotool("windowactivate", "--sync", window)
    xdotool("key", "Escape")
    wait_for(lambda: visible_window("^Mapa$") is None, "the map window closed")


def ctrl_s_saves_the_picture(program):
    picture = os.path.join(WORK, "profil.png")
    xdotool("windowactivate", "--sync", visible_window("^Profil$"))
    xdotool("key", "ctrl+s")
    wait_for(lambda: visible_window("Uložit profil"), "the save dialog")
    time.sleep(0.5)
    xdotool("key", "ctrl+a")
    xdotool("type", "--delay", "20", picture)
    xdotool("key", "Return")
    wait_for(lambda: os.path.exists(picture) and os.path.getsize(picture) > 1000, "the saved picture")
    with open(picture, "rb") as file:
        assert file.read(8) == b"\x89PNG\r\n\x1a\n"


def the_profile_section_is_written(program):
    # A height the profile refuses is told with what it takes, and not stored.
    retype("profilVyska1", "99999")
    wait_for(verdict_holds("výška antény musí být od 0 do 10000 m"), "the refused height")
    close(program)
    text = stored().decode("cp1250")
    assert "[Profil]" in text and f"Data={TILES}" in text and "Kmitocet=144" in text and "K=4/3" in text, text
    assert "Vyska1=99999" not in text, text


def typing_while_a_crowded_folder_is_read_loses_nothing(program):
    choose_folder(CROWDED)
    xdotool("windowactivate", "--sync", main_window())
    for other in ("jn39gl", "jn39gk", "jn39gm"):
        retype("lok2", other)
    expect("lok2", "JN39GM")
    wait_for(verdict_holds(BLOCKED), "the blocked verdict of the pair typed last")
    assert "přeskočeno dalších 9 997 souborů" in shown("profilVerdikt"), shown("profilVerdikt")
    screenshot("profile-crowded")


def closing_in_the_middle_of_a_reading_ends_at_once(program):
    with open(os.path.join(CROWDED, "arrived.txt"), "w") as arrived:
        arrived.write("a file that came")
    retype("lok2", "jn39gl")
    time.sleep(0.05)  # the profile is being read
    close(program)
    assert program.returncode == 0, program.returncode


def run():
    make_tile()
    # The map at its closest, 50 km, where the path of 37 km is long.
    return desktop.run_groups(ZEMLAN, ((never_opened_writes_no_profile_section,),
                                       (ctrl_p_opens_the_profile_of_the_pair, the_profile_follows_the_typed_pair,
                                        the_folder_dialog_chooses_the_data, the_readout_follows_the_real_pointer,
                                        the_map_marks_where_the_ground_blocks, ctrl_s_saves_the_picture,
                                        the_profile_section_is_written),
                                       (ctrl_p_opens_the_profile_of_the_pair,
                                        typing_while_a_crowded_folder_is_read_loses_nothing,
                                        closing_in_the_middle_of_a_reading_ends_at_once)),
                              b"[Language]\r\nStart=1\r\n[Locator]\r\nLoc1=JN39GE\r\nLoc2=JN39GK\r\n[Mapa]\r\nPolomer=50\r\n",
                              lambda: expect("lok2", "JN39GK"))


if __name__ == "__main__":
    sys.exit(run())
