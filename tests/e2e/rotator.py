"""The antenna's rotator on the real program: Hamlib's rotctld with its dummy
rotator (about 6° a second) on a free loopback port, started and ended here;
Ctrl+T turns it, the course label and the map show where it points, a rotctld
that dies or never answers is told in the hint line while typing answers at
once, and the program ends at once even while the rotator hangs. Each failed
command is told, whatever the hint line showed; a braked rotator that starts
late still arrives; the map's Esc, Ctrl+T and Ctrl+click do what the hint says.
A position that is no number is a garbled answer; a turn the rotator took
arrives through a dropped connection or a late answer; a rotctld started after
the window takes its failure back."""
import os
import socket
import subprocess
import sys
import threading
import time

import pyatspi

import desktop
from desktop import close, expect, find, main_window, retype, shown, stored, visible_window, wait_for, xdotool
from log_map import LOGS, open_with_ctrl_o
from map import screenshot, the_map

ZEMLAN = sys.argv[1]


def free_port():
    with socket.socket() as probe:
        probe.bind(("127.0.0.1", 0))
        return probe.getsockname()[1]


def accepts(port):
    try:
        socket.create_connection(("127.0.0.1", port), timeout=1).close()
        return True
    except OSError:
        return False


class Rotctld:
    def __init__(self):
        self.port = free_port()
        self.process = subprocess.Popen(["rotctld", "-m", "1", "-T", "127.0.0.1", "-t", str(self.port)],
                                        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        wait_for(lambda: accepts(self.port), "rotctld to listen")

    def azimuth(self):
        read = subprocess.run(["rotctl", "-m", "2", "-r", f"127.0.0.1:{self.port}", "p"], capture_output=True,
                              text=True, check=True)
        return float(read.stdout.split()[0])

    def stop(self):
        self.process.kill()
        self.process.wait()


class Absent:
    """A loopback port where nothing listens."""

    def __init__(self):
        self.port = free_port()


class SilentListener:
    """Accepts every connection and never answers."""

    def __init__(self):
        self.server = socket.create_server(("127.0.0.1", 0))
        self.port = self.server.getsockname()[1]
        self.kept = []
        threading.Thread(target=self.accept, daemon=True).start()

    def accept(self):
        while True:
            self.kept.append(self.server.accept())


class BrakedRotctld:
    """A rotctld of this test's own whose rotator starts 4 s after it is sent a
    course (the old window gave up after 3 s), then turns 20° a second and
    reads its position in steps of 10° until it stands where it was sent;
    each answer takes `pause` seconds."""

    def __init__(self, pause=0.0):
        self.pause = pause
        self.server = socket.create_server(("127.0.0.1", 0))
        self.port = self.server.getsockname()[1]
        self.start, self.target, self.sent = 0.0, 0.0, None
        threading.Thread(target=self.accept, daemon=True).start()

    def azimuth(self):
        if self.sent is None:
            return self.start
        moving = max(0.0, time.monotonic() - self.sent - 4) * 20
        step = min(moving, abs(self.target - self.start))
        return self.start + (step if self.target >= self.start else -step)

    def answer(self, line):
        if line.startswith("\\dump_state"):
            return ("1\n1\nmin_az=0.000000\nmax_az=360.000000\nmin_el=0.000000\nmax_el=90.000000\n"
                    "south_zero=0\nrot_type=Az\ndone\n")
        if line.startswith("p"):
            azimuth = self.azimuth()
            return "%.2f\n0.00\n" % (azimuth if azimuth == self.target else 10 * int(azimuth / 10))
        if line.startswith("P"):
            self.start, self.target, self.sent = self.azimuth(), float(line.split()[1]), time.monotonic()
        return "RPRT 0\n"

    def serve(self, connection):
        with connection:
            for raw in connection.makefile("rb"):
                time.sleep(self.pause)
                connection.sendall(self.answer(raw.decode(errors="replace").strip()).encode())

    def accept(self):
        for _ in range(50):
            threading.Thread(target=self.serve, args=(self.server.accept()[0],), daemon=True).start()


class OddRotctld:
    """A rotctld of this test's own at 0° that turns at once to the course it is
    sent, but as `mode` says: "hello" answers every position with two words,
    "dropturn" drops the connection once at the request after a course,
    "lateturn" takes 3.6 s to take a course."""

    def __init__(self, mode, port=0):
        self.mode, self.azimuth, self.turned, self.dropped = mode, 0.0, False, False
        self.server = socket.create_server(("127.0.0.1", port))
        self.port = self.server.getsockname()[1]
        threading.Thread(target=self.accept, daemon=True).start()

    def answer(self, line):
        if line.startswith("\\dump_state"):
            return ("1\n1\nmin_az=0.000000\nmax_az=360.000000\nmin_el=0.000000\nmax_el=90.000000\n"
                    "south_zero=0\nrot_type=Az\ndone\n")
        if line.startswith("p"):
            return "hello\nworld\n" if self.mode == "hello" else "%.2f\n0.00\n" % self.azimuth
        if line.startswith("P"):
            if self.mode == "lateturn":
                time.sleep(3.6)
            self.azimuth, self.turned = float(line.split()[1]), True
        return "RPRT 0\n"

    def exchange(self, connection):
        for raw in connection.makefile("rb"):
            if self.turned and self.mode == "dropturn" and not self.dropped:
                self.dropped = True
                return
            connection.sendall(self.answer(raw.decode(errors="replace").strip()).encode())

    def serve(self, connection):
        with connection:
            try:
                self.exchange(connection)
            except OSError:
                pass

    def accept(self):
        for _ in range(50):
            threading.Thread(target=self.serve, args=(self.server.accept()[0],), daemon=True).start()


def hints_until(condition, what, seconds):
    """Every hint shown until the condition holds."""
    seen = []
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        hint = shown("stat1")
        if not seen or seen[-1] != hint:
            seen.append(hint)
        if condition(hint):
            return seen
        time.sleep(0.1)
    raise AssertionError(f"{what}: hints {seen}")


def within_two_degrees(azimuth, course):
    difference = (azimuth - course) % 360
    return min(difference, 360 - difference) <= 2


def store_rotator(port):
    desktop.store(b"[Language]\r\nStart=1\r\n[Rotator]\r\nRotator=127.0.0.1:%d\r\nSirka=30\r\n" % port)


def start():
    """The program, once its first tick has shown the stored locators."""
    program = desktop.start(ZEMLAN)
    expect("vysledek", "54 km")
    return program


def answers_at_once(lok2, result):
    """Types a pair and waits for its distance; a window that waited for the
    rotator (3 s per request) would take longer than this bound."""
    retype("lok2", lok2)
    started = time.monotonic()
    expect("vysledek", result)
    took = time.monotonic() - started
    assert took < 1.5, f"the distance took {took:.2f} s"


def the_course_label_shows_the_antenna(program, rotctld):
    retype("lok2", "jo70jx")
    expect("vysledek", "37 km")
    expect("azimut", "28° · anténa 0°")


def ctrl_t_turns_the_antenna_to_the_course(program, rotctld):
    xdotool("windowactivate", "--sync", main_window(), "key", "ctrl+t")
    wait_for(lambda: within_two_degrees(rotctld.azimuth(), 28), "the dummy to reach 28°", seconds=20)
    wait_for(lambda: shown("azimut") in ("28° · anténa 27°", "28° · anténa 28°", "28° · anténa 29°"),
             f"the course label to show the antenna at 28° (it shows {shown('azimut')!r})")
    screenshot("rotator-arrived")


def the_map_draws_the_beam(program, rotctld):
    xdotool("windowactivate", "--sync", main_window(), "key", "ctrl+m")
    wait_for(lambda: the_map() is not None and "anténa 2" in the_map().description, "the map to show the antenna")
    time.sleep(0.5)
    shot = os.path.join(os.environ["XDG_CACHE_HOME"], "rotator-map.png")
    subprocess.run(["import", "-window", "root", shot], check=True)
    screenshot("rotator-map")
    region = the_map().queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    # The wedge's orange over land and sea, and its darker ray: red above green above blue.
    orange = sum(count for count, (r, g, b) in desktop.colours(region, shot) if r - g > 15 and g - b > 40)
    assert orange > 500, f"{orange} orange pixels on the map"


def ctrl_click_on_the_map_turns_towards_the_point(program, rotctld):
    x, y, width, height = the_map().queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    # Straight east of the own station, which is the map's centre.
    xdotool("mousemove", str(x + width // 2 + 120), str(y + height // 2), "keydown", "ctrl", "click", "1",
            "keyup", "ctrl")
    wait_for(lambda: shown("stat1") == "  Natáčím anténu na 90°, Esc ji zastaví.", "the hint that it turns to 90°")
    wait_for(lambda: rotctld.azimuth() > 35, "the dummy to turn towards 90°")
    screenshot("rotator-turning")


def escape_in_the_map_stops_the_antenna_and_keeps_the_map(program, rotctld):
    xdotool("key", "Escape")
    wait_for(lambda: shown("stat1") == "  Anténa zastavena.", f"the hint that it stopped ({shown('stat1')!r})")
    stopped = rotctld.azimuth()
    time.sleep(1)
    assert rotctld.azimuth() == stopped, f"the dummy went on from {stopped}°"
    assert the_map() is not None, "Esc closed the map while the antenna turned"


def ctrl_t_in_the_map_turns_as_in_the_main_window(program, rotctld):
    xdotool("key", "ctrl+t")
    wait_for(lambda: shown("stat1") == "  Natáčím anténu na 28°, Esc ji zastaví.", "the hint that it turns to 28°")
    wait_for(lambda: shown("stat1") == "  Anténa míří na 28°.", "the antenna to arrive at 28°", seconds=20)
    xdotool("key", "Escape")  # the antenna stands: the map closes
    wait_for(lambda: visible_window("^Mapa$") is None, "Esc to close the map")


def escape_stops_the_antenna(program, rotctld):
    retype("lok2", "jn89pr")
    expect("vysledek", "223 km")
    before = rotctld.azimuth()
    xdotool("key", "ctrl+t")
    wait_for(lambda: rotctld.azimuth() > before + 5, "the dummy to start turning")
    xdotool("key", "Escape")
    time.sleep(1)
    stopped = rotctld.azimuth()
    time.sleep(1)
    assert rotctld.azimuth() == stopped and stopped < 110, f"the dummy went on from {stopped}°"


def rotctld_ending_while_it_turns_is_told(program, rotctld):
    xdotool("key", "ctrl+t")
    before = rotctld.azimuth()
    wait_for(lambda: rotctld.azimuth() > before + 5, "the dummy to turn again")
    rotctld.stop()
    wait_for(lambda: shown("stat1").startswith(("  Rotátor: spojení s 127.0.0.1", "  Rotátor: na 127.0.0.1")),
             f"the hint to tell of rotctld (it shows {shown('stat1')!r})", seconds=6)
    answers_at_once("jo70jx", "37 km")


def the_rotator_is_stored(program, rotctld):
    close(program)
    text = stored().decode("cp1250")
    assert f"Rotator=127.0.0.1:{rotctld.port}" in text and "Sirka=30" in text, text


def a_silent_rotator_holds_neither_typing_nor_the_end(program, listener):
    wait_for(lambda: "neodpověděl do 3 s" in shown("stat1"), "the hint to tell of no answer", seconds=8)
    answers_at_once("jn89pr", "223 km")
    xdotool("windowactivate", "--sync", main_window(), "key", "ctrl+t")
    answers_at_once("jo70jx", "37 km")
    started = time.monotonic()
    close(program)
    assert time.monotonic() - started < 3, "the end waited for the rotator"


def told_again_after(program, lok2, result, failure):
    """Ctrl+T after the hint line showed something else: the failure is told again, and the
    hint that the antenna turns does not stay."""
    retype("lok2", lok2)
    expect("vysledek", result)
    xdotool("windowactivate", "--sync", main_window(), "key", "ctrl+t")
    hints_until(lambda hint: hint.startswith(failure), "the failure of Ctrl+T told", seconds=8)


def a_rotator_absent_from_the_start_is_told_on_each_command(program, absent):
    failure = f"  Rotátor: na 127.0.0.1:{absent.port} neběží rotctld"
    wait_for(lambda: shown("stat1").startswith(failure), f"the start's failure ({shown('stat1')!r})")
    told_again_after(program, "jn89pr", "223 km", failure)
    told_again_after(program, "jo70jx", "37 km", failure)
    screenshot("rotator-failed")


def a_rotctld_started_later_takes_the_failure_back(program, absent):
    OddRotctld("normal", absent.port)
    hints_until(lambda hint: hint == "  Rotátor odpovídá: anténa míří na 0°.", "the failure taken back", seconds=8)
    expect("azimut", "28° · anténa 0°")


def a_position_that_is_no_number_is_garbled(program, server):
    wait_for(lambda: "odpověděl nesrozumitelně" in shown("stat1"), f"the garbled answer ({shown('stat1')!r})")
    assert "anténa" not in shown("azimut"), shown("azimut")


def a_turn_the_rotator_took_arrives_through_a_failure(program, server):
    retype("lok2", "jn89pr")
    expect("vysledek", "223 km")
    xdotool("windowactivate", "--sync", main_window(), "key", "ctrl+t")
    hints_until(lambda hint: hint == "  Anténa míří na 118°.", "the arrival at 118°", seconds=15)


def each_ctrl_t_without_an_answer_is_told(program, listener):
    failure = "  Rotátor na 127.0.0.1:%d neodpověděl do 3 s" % listener.port
    wait_for(lambda: shown("stat1").startswith(failure), "the start's failure", seconds=8)
    told_again_after(program, "jn89pr", "223 km", failure)
    told_again_after(program, "jo70jx", "37 km", failure)


def a_braked_rotator_that_starts_late_arrives(program, braked):
    retype("lok2", "jn89pr")
    expect("vysledek", "223 km")
    xdotool("windowactivate", "--sync", main_window(), "key", "ctrl+t")
    seen = hints_until(lambda hint: hint == "  Anténa míří na 118°.", "the arrival at 118°", seconds=25)
    assert not any("nedošla" in hint for hint in seen), seen
    assert within_two_degrees(braked.azimuth(), 118), braked.azimuth()


def a_rotctld_slow_to_answer_shows_the_heading(program, slow):
    """Two answers of 1.8 s each, the connection's and the position's: each has its 3 s."""
    wait_for(lambda: "anténa 0°" in shown("azimut"), f"the heading ({shown('azimut')!r}, {shown('stat1')!r})")
    assert "neodpověděl" not in shown("stat1"), shown("stat1")


def a_device_named_outside_ascii_is_kept(program):
    wait_for(lambda: shown("stat1").startswith("  Rotátor: zařízení /nonexistent/rotátor neexistuje"),
             f"the device told by its name ({shown('stat1')!r})")


def ctrl_click_on_a_log_from_elsewhere_is_refused(program):
    retype("lok1", "jn89pr")
    retype("lok2", "jo70gq")
    expect("vysledek", "223 km")
    xdotool("windowactivate", "--sync", main_window(), "key", "ctrl+m")
    wait_for(lambda: the_map() is not None, "the map")
    open_with_ctrl_o(os.path.join(LOGS, "jo70gq-2m.edi"))
    wait_for(lambda: "Deník" in shown("mapaStav"), "the log on the map")
    x, y, width, height = the_map().queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    xdotool("mousemove", str(x + width // 2 + 120), str(y + height // 2), "keydown", "ctrl", "click", "1",
            "keyup", "ctrl")
    wait_for(lambda: shown("stat1").startswith("  Mapa deníku má střed v JO70GQ, anténa stojí v JN89PR"),
             f"the refusal ({shown('stat1')!r})")
    close(program)
    assert b"Rotator=603@/nonexistent/rot\xe1tor\r\n" in stored(), stored()


def ctrl_click_without_a_rotator_says_so(program):
    xdotool("windowactivate", "--sync", main_window(), "key", "ctrl+m")
    wait_for(lambda: the_map() is not None, "the map")
    x, y, width, height = the_map().queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    xdotool("mousemove", str(x + width // 2 + 120), str(y + height // 2), "keydown", "ctrl", "click", "1",
            "keyup", "ctrl")
    wait_for(lambda: shown("stat1").startswith("  Rotátor není nastaven"), "the hint that no rotator is set")
    xdotool("key", "Escape")
    wait_for(lambda: visible_window("^Mapa$") is None, "Esc to close the map")


def without_a_rotator_nothing_changes(program):
    retype("lok2", "jn89pr")
    expect("azimut", "118°")
    xdotool("key", "ctrl+t")
    wait_for(lambda: shown("stat1").startswith("  Rotátor není nastaven"), "the hint that no rotator is set")
    close(program)
    assert b"[Rotator]" not in stored(), stored()


def with_rotator_at(server, scenarios):
    """Runs the scenarios on a program whose rotator is the server; it ends with them."""
    store_rotator(server.port)
    program = start()
    try:
        group = desktop.run_each(scenarios, program, server)
        if program.poll() is None:
            close(program)
        return group
    finally:
        if program.poll() is None:
            program.kill()


def run():
    passed = failed = 0
    rotctld = Rotctld()
    store_rotator(rotctld.port)
    program = start()
    try:
        group = desktop.run_each((the_course_label_shows_the_antenna, ctrl_t_turns_the_antenna_to_the_course,
                                  the_map_draws_the_beam, ctrl_click_on_the_map_turns_towards_the_point,
                                  escape_in_the_map_stops_the_antenna_and_keeps_the_map,
                                  ctrl_t_in_the_map_turns_as_in_the_main_window,
                                  escape_stops_the_antenna,
                                  rotctld_ending_while_it_turns_is_told,
                                  the_rotator_is_stored), program, rotctld)
        passed, failed = passed + group[0], failed + group[1]
    finally:
        rotctld.stop()
        if program.poll() is None:
            program.kill()

    for server, scenarios in (
            (SilentListener(), (each_ctrl_t_without_an_answer_is_told,
                                a_silent_rotator_holds_neither_typing_nor_the_end)),
            (Absent(), (a_rotator_absent_from_the_start_is_told_on_each_command,
                        a_rotctld_started_later_takes_the_failure_back)),
            (OddRotctld("hello"), (a_position_that_is_no_number_is_garbled,)),
            (OddRotctld("dropturn"), (a_turn_the_rotator_took_arrives_through_a_failure,)),
            (OddRotctld("lateturn"), (a_turn_the_rotator_took_arrives_through_a_failure,)),
            (BrakedRotctld(), (a_braked_rotator_that_starts_late_arrives,)),
            (BrakedRotctld(pause=1.8), (a_rotctld_slow_to_answer_shows_the_heading,))):
        group = with_rotator_at(server, scenarios)
        passed, failed = passed + group[0], failed + group[1]

    desktop.store("[Language]\r\nStart=1\r\n[Rotator]\r\nRotator=603@/nonexistent/rotátor\r\n".encode("cp1250"))
    group = desktop.run_group(start(), (a_device_named_outside_ascii_is_kept,
                                        ctrl_click_on_a_log_from_elsewhere_is_refused))
    passed, failed = passed + group[0], failed + group[1]

    desktop.store(b"[Language]\r\nStart=1\r\n")
    group = desktop.run_group(start(), (ctrl_click_without_a_rotator_says_so, without_a_rotator_nothing_changes))
    passed, failed = passed + group[0], failed + group[1]
    print(f"{passed} passed, {failed} failed")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(run())
