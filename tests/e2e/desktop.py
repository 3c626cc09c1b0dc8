"""Driving the real program on the virtual display: starting it, finding its
controls on the accessibility bus, real keys and pointer through xdotool, and
its settings file."""
import os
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


def retype(description, text):
    click(description)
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


def store(content):
    with open(SETTINGS, "wb") as file:
        file.write(content)


def stored():
    with open(SETTINGS, "rb") as file:
        return file.read()


def settings():
    lines = stored().decode("cp1250").splitlines()
    return dict(line.split("=", 1) for line in lines if "=" in line)


def run(scenarios, *args):
    """Runs each scenario, reports each, and answers the exit status."""
    passed = failed = 0
    for scenario in scenarios:
        try:
            scenario(*args)
            print("PASS", scenario.__name__, flush=True)
            passed += 1
        except Exception as error:  # report every scenario, then fail
            print("FAIL", scenario.__name__, error, flush=True)
            failed += 1
    print(f"{passed} passed, {failed} failed")
    return 1 if failed else 0
