"""Driving the real program on the virtual display: starting it, finding its
controls on the accessibility bus, real keys and pointer through xdotool, and
its settings file."""
import os
import re
import subprocess
import time

import pyatspi

SETTINGS = os.path.join(os.environ["XDG_CONFIG_HOME"], "zemlan.ini")


def start(zemlan, stderr=subprocess.DEVNULL, args=(), **environment):
    """Starts the program, with arguments and changes to its environment, and waits for its window."""
    env = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_QPA_PLATFORM="xcb", **environment)
    program = subprocess.Popen([zemlan, *args], env=env, stdout=subprocess.DEVNULL, stderr=stderr)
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


def centre(description):
    x, y, w, h = find(description).queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    return x + w // 2, y + h // 2


def point_at(description):
    x, y = centre(description)
    xdotool("mousemove", str(x), str(y))


def click(description):
    x, y = centre(description)
    xdotool("mousemove", str(x), str(y), "click", "1")


def focused(description):
    return find(description).getState().contains(pyatspi.STATE_FOCUSED)


def retype(description, text):
    click(description)
    # Some window managers (mutter) give the window the keyboard a moment after the click.
    wait_for(lambda: focused(description), f"{description} to take the keyboard")
    xdotool("key", "ctrl+a")
    xdotool("type", "--delay", "50", text)


def visible_windows(name):
    return subprocess.run(["xdotool", "search", "--onlyvisible", "--name", name], capture_output=True, text=True,
                          check=False).stdout.split()


def visible_window(name):
    found = visible_windows(name)
    return found[0] if found else None


def main_window():
    return visible_windows("^ZEMLAN")[0]


def close(program):
    window = main_window()
    xdotool("windowactivate", "--sync", window, "key", "alt+F4")
    program.wait(timeout=10)



def double_click(description):
    x, y = centre(description)
    xdotool("mousemove", str(x), str(y), "click", "--repeat", "2", "--delay", "80", "1")


def cpu_ticks(program):
    with open(f"/proc/{program.pid}/stat") as stat:
        fields = stat.read().rsplit(")", 1)[1].split()
    return int(fields[11]) + int(fields[12])  # user and system time


def wait_idle(program, seconds=15):
    """Waits until the program has used (almost) no processor time for a second."""
    deadline = time.time() + seconds
    while time.time() < deadline:
        before = cpu_ticks(program)
        time.sleep(1)
        if cpu_ticks(program) - before <= 3:
            return
    raise AssertionError("the program does not go back to idle")


def window_info(window):
    """A window's place on the screen and its size: (x, y, width, height)."""
    found = subprocess.run(["xwininfo", "-id", window], capture_output=True, text=True, check=True).stdout
    numbers = [int(re.search(pattern + r":\s+(-?\d+)", found).group(1))
               for pattern in ("Absolute upper-left X", "Absolute upper-left Y", "Width", "Height")]
    return tuple(numbers)


def frame_of(window):
    tree = subprocess.run(["xwininfo", "-tree", "-id", window], capture_output=True, text=True, check=True).stdout
    return re.search(r"Parent window id: (0x[0-9a-f]+)", tree).group(1)


def root_property(name):
    return subprocess.run(["xprop", "-root", name], capture_output=True, text=True, check=False).stdout


def window_property(window, name):
    return subprocess.run(["xprop", "-id", window, name], capture_output=True, text=True, check=False).stdout


def frame_extents(window):
    """The frame the window manager draws around a window: (left, right, top, bottom)."""
    found = re.findall(r"\d+", window_property(window, "_NET_FRAME_EXTENTS").split("=", 1)[-1])
    return tuple(int(n) for n in found) if len(found) == 4 else (0, 0, 0, 0)


def outer_geometry(window):
    """A window with the frame that the window manager shows around it."""
    x, y, w, h = window_info(window)
    left, right, top, bottom = frame_extents(window)
    return x - left, y - top, w + left + right, h + top + bottom


def managed_windows():
    """The names of the windows the window manager manages, mapped or not."""
    ids = re.findall(r"0x[0-9a-f]+", root_property("_NET_CLIENT_LIST"))
    return [subprocess.run(["xdotool", "getwindowname", str(int(i, 16))], capture_output=True, text=True,
                           check=False).stdout.strip() for i in ids]


def active_window():
    return subprocess.run(["xdotool", "getactivewindow"], capture_output=True, text=True, check=False).stdout.strip()


def colours(region, screenshot):
    """The colours of a screen region, the most frequent first, as (count, (r, g, b))."""
    x, y, w, h = region
    histogram = subprocess.run(["convert", screenshot, "-crop", f"{w}x{h}+{x}+{y}", "+repage", "-format", "%c",
                                "histogram:info:-"], capture_output=True, text=True, check=True).stdout
    found = [(int(count), tuple(int(c) for c in rgb.split(",")[:3]))
             for count, rgb in re.findall(r"(\d+):\s*\(([\d,.\s]+)\)", histogram)]
    return sorted(found, reverse=True)

def store(content):
    with open(SETTINGS, "wb") as file:
        file.write(content)


def stored():
    with open(SETTINGS, "rb") as file:
        return file.read()


def settings():
    lines = stored().decode("cp1250").splitlines()
    return dict(line.split("=", 1) for line in lines if "=" in line)


def run_each(scenarios, *args):
    """Runs each scenario and reports each; answers how many passed and failed."""
    passed = failed = 0
    for scenario in scenarios:
        try:
            scenario(*args)
            print("PASS", scenario.__name__, flush=True)
            passed += 1
        except Exception as error:  # report every scenario, then fail
            print("FAIL", scenario.__name__, error, flush=True)
            failed += 1
    return passed, failed


def run_group(program, scenarios):
    """Runs the scenarios on one running program, which ends with them."""
    try:
        return run_each(scenarios, program)
    finally:
        if program.poll() is None:
            program.kill()


def run_groups(zemlan, groups, settings, ready):
    """Runs each group of scenarios on a program of its own, started from the
    stored settings once `ready` holds; reports each and answers the exit status."""
    passed = failed = 0
    for scenarios in groups:
        store(settings)
        program = start(zemlan)
        ready()
        group = run_group(program, scenarios)
        passed, failed = passed + group[0], failed + group[1]
    print(f"{passed} passed, {failed} failed")
    return 1 if failed else 0


def run(scenarios, *args):
    """Runs each scenario, reports each, and answers the exit status."""
    passed, failed = run_each(scenarios, *args)
    print(f"{passed} passed, {failed} failed")
    return 1 if failed else 0
