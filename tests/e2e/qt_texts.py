"""Qt's own texts in the real program's dialogs are Czech: the file dialogs of
the map (Ctrl+S, Ctrl+O), their buttons, and the question before a picture
replaces a file, read through the accessibility bus."""
import os
import subprocess
import sys
import time

import pyatspi

import desktop
from desktop import application, main_window, visible_window, wait_for, xdotool

ZEMLAN = sys.argv[1]
SAVE_TITLE = "^Uložit obrázek mapy$"
OPEN_TITLE = "^Zobrazit deník$"
ENGLISH = ("Look in", "File name", "Files of type", "Open", "Save", "Cancel", "Yes", "No", "already exists",
           "Do you want to replace it")


def dialog_texts(title):
    """The names of the labels, buttons and alerts in the dialog of the title."""
    app = application()
    app.clearCache()
    dialogs = [acc for acc in app if acc is not None and acc.name == title.strip("^$")]
    assert dialogs, f"no dialog {title} on the bus"
    texts = []
    for dialog in dialogs:
        for acc in pyatspi.findAllDescendants(dialog, lambda a: a.getRole() in (
                pyatspi.ROLE_LABEL, pyatspi.ROLE_PUSH_BUTTON)):
            texts.append(acc.name)
    return texts


def expect_czech(texts, czech):
    missing = [text for text in czech if text not in texts]
    assert not missing, f"missing {missing} among {texts}"
    english = [text for text in texts if any(text.startswith(word) for word in ENGLISH)]
    assert not english, f"English {english} among {texts}"


def open_map():
    xdotool("windowactivate", "--sync", main_window(), "key", "ctrl+m")
    wait_for(lambda: visible_window("^Mapa$"), "the map window")
    time.sleep(0.3)


def close(title):
    for _ in range(3):
        if visible_window(title) is None:
            return
        xdotool("windowactivate", "--sync", visible_window(title), "key", "Escape")
        time.sleep(0.3)
    assert visible_window(title) is None, f"Esc does not close {title}"


def the_save_dialog_and_the_replace_question_are_czech(program):
    existing = os.path.join(os.environ["XDG_DATA_HOME"], "mapa.png")
    with open(existing, "wb") as picture:
        picture.write(b"stays")
    open_map()
    xdotool("windowactivate", "--sync", visible_window("^Mapa$"), "key", "ctrl+s")
    wait_for(lambda: visible_window(SAVE_TITLE), "the save dialog")
    time.sleep(0.5)
    expect_czech(dialog_texts(SAVE_TITLE), ["Hledat v:", "Název souboru:", "Soubory typu:", "Uložit", "Zrušit"])
    shot = os.path.join(os.environ["XDG_CACHE_HOME"], "save-dialog.png")
    subprocess.run(["import", "-window", "root", shot], check=True)
    xdotool("windowactivate", "--sync", visible_window(SAVE_TITLE))
    xdotool("type", "--delay", "20", existing)
    xdotool("key", "Return")
    wait_for(lambda: len(desktop.visible_windows(SAVE_TITLE)) > 1, "the question before replacing")
    time.sleep(0.3)
    expect_czech(dialog_texts(SAVE_TITLE), ["Soubor mapa.png již existuje.\nChcete jej nahradit?", "Ano", "Ne"])
    xdotool("key", "Escape")  # No: the dialog stays, the file too
    time.sleep(0.3)
    close(SAVE_TITLE)
    with open(existing, "rb") as picture:
        assert picture.read() == b"stays", "the picture replaced the file after No"


def the_open_dialog_is_czech(program):
    xdotool("windowactivate", "--sync", visible_window("^Mapa$"), "key", "ctrl+o")
    wait_for(lambda: visible_window(OPEN_TITLE), "the open dialog")
    time.sleep(0.5)
    expect_czech(dialog_texts(OPEN_TITLE), ["Hledat v:", "Název souboru:", "Otevřít", "Zrušit"])
    close(OPEN_TITLE)


def run():
    desktop.store(b"[Language]\nStart=1\n")
    program = desktop.start(ZEMLAN)
    passed, failed = desktop.run_group(program, (the_save_dialog_and_the_replace_question_are_czech,
                                                 the_open_dialog_is_czech))
    print(f"{passed} passed, {failed} failed")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(run())
