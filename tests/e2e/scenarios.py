"""A few scenarios that prove the whole chain: real keys in, what the window
shows read back through the accessibility bus, the settings file on disk."""
import os
import subprocess
import sys
import time

import pyatspi

ZEMLAN = sys.argv[1]
SETTINGS = os.path.join(os.environ["XDG_CONFIG_HOME"], "zemlan.ini")


def start():
    env = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_QPA_PLATFORM="xcb")
    program = subprocess.Popen([ZEMLAN], env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    wait_for(lambda: find("vysledek") is not None, "the window on the accessibility bus")
    return program


def application():
    desktop = pyatspi.Registry.getDesktop(0)
    for app in desktop:
        if app is not None and app.name.lower() == "zemlan":
            return app
    return None


def find(description):
    app = application()
    if app is None:
        return None
    app.clearCache()
    found = pyatspi.findDescendant(app, lambda acc: acc.description == description)
    if found is not None:
        found.clearCache()
    return found


def shown(description):
    acc = find(description)
    if acc is None:
        return None
    if "Text" in pyatspi.listInterfaces(acc) and acc.getRole() in (pyatspi.ROLE_TEXT, pyatspi.ROLE_ENTRY):
        return acc.queryText().getText(0, -1)
    return acc.name


def wait_for(condition, what, seconds=10):
    deadline = time.time() + seconds
    while time.time() < deadline:
        try:
            if condition():
                return
        except Exception:  # the bus may not have the window yet
            pass
        time.sleep(0.1)
    raise AssertionError("timed out waiting for " + what)


def expect(description, text):
    try:
        wait_for(lambda: shown(description) == text, f"{description} to show {text!r}")
    except AssertionError:
        raise AssertionError(f"{description} shows {shown(description)!r}, expected {text!r}")


def xdotool(*args):
    subprocess.run(["xdotool", *args], check=True)


def click(description):
    x, y, w, h = find(description).queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    xdotool("mousemove", str(x + w // 2), str(y + h // 2), "click", "1")


def main_window():
    return subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "^ZEMLAN"], capture_output=True, text=True,
                          check=True).stdout.split()[0]


def close(program):
    window = main_window()
    xdotool("windowactivate", "--sync", window, "key", "alt+F4")
    program.wait(timeout=10)


def settings():
    with open(SETTINGS, "rb") as file:
        lines = file.read().decode("cp1250").splitlines()
    return dict(line.split("=", 1) for line in lines if "=" in line)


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


def point_at(description):
    x, y, w, h = find(description).queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    xdotool("mousemove", str(x + w // 2), str(y + h // 2))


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
        expect("stat1", "  Azimut: směr k protistanici ve stupních od severu ...")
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


def run():
    passed = failed = 0
    program = start()
    try:
        for scenario in (typing_with_the_czech_number_row, an_error_answer, enter_completion,
                         state_restored_at_the_next_start, the_course_beside_the_distance):
            try:
                scenario(program)
                print("PASS", scenario.__name__, flush=True)
                passed += 1
            except Exception as error:  # report every scenario, then fail
                print("FAIL", scenario.__name__, error, flush=True)
                failed += 1
    finally:
        if program.poll() is None:
            program.kill()
    print(f"{passed} passed, {failed} failed")
    return 1 if failed else 0


sys.exit(run())
