"""Reads the screen while a translation makes the labels run under the controls beside them:
after 42, Tab, Space and the switch to that language, the number box, the first result and the
About window's Ok show the same pixels as before it. Then the keyboard alone: Tab reaches each
result, which Ctrl+C copies, and each About link after Ok, which Enter or Space opens; the focus
on them is drawn. The accessibility bus tells where the controls are; what they show is read
from the screen.

Usage: long_labels.py PID MAIN_WINDOW WORK_FOLDER
"""

import os
import subprocess
import sys
import time

import pyatspi

from accessibility_tree import (
    end_program,
    expect,
    find,
    related,
    unless_gone,
    wait_for,
    walk,
    window,
)

LONG_NUMBER = "Nummer der Animation im Animationsverzeichnis des Spiels :"
LONG_FIRST = "Erste Position der Animation im Verzeichnis des Spiels :"
LONG_LINK = "Die Seite des Programms im Netz der Netze, lange Fassung"


def key(*names):
    subprocess.run(["xdotool", "key", "--delay", "150", *names], check=True)
    time.sleep(0.3)


def extents(node):
    node.clear_cache()
    box = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    return box.x, box.y, box.width, box.height


def shot(work, name, box):
    """The screen's pixels inside the box, less a border of 2 (an edit box's own frame)."""
    x, y, width, height = box
    screen = os.path.join(work, "screen.png")
    subprocess.run(["import", "-window", "root", screen], check=True)
    path = os.path.join(work, name + ".png")
    crop = f"{width - 4}x{height - 4}+{x + 2}+{y + 2}"
    subprocess.run(["convert", screen, "-crop", crop, "+repage", path], check=True)
    return path


def same(first, second):
    compared = subprocess.run(
        ["compare", "-metric", "AE", first, second, "null:"], capture_output=True, text=True
    )
    return compared.returncode == 0


def clipboard():
    read = subprocess.run(
        ["xclip", "-o", "-selection", "clipboard"], capture_output=True, text=True
    )
    return read.stdout


def focused(node):
    node.clear_cache()
    return node.getState().contains(pyatspi.STATE_FOCUSED)


def opened(work):
    try:
        with open(os.path.join(work, "opened"), encoding="utf-8") as file:
            return file.read().split()
    except FileNotFoundError:
        return []


def main(pid, main_window, work):
    frame = wait_for("no main window", lambda: window(pid, "frame", "Kvintor Calculator"))
    number = find(frame, "text", "Číslo animace")
    first, last = [
        related(find(frame, "label", caption), pyatspi.RELATION_LABEL_FOR)[0]
        for caption in ("První pozice animace :", "Poslední pozice animace :")
    ]

    def results():
        for result in (first, last):
            result.clear_cache()
        return [first.name, last.name]

    subprocess.run(["xdotool", "type", "--delay", "100", "42"], check=True)
    key("Tab", "space")
    wait_for(f"42, Tab and Space gave {results()}", lambda: results() == ["4620", "4729"])

    # The About window, centred over the main one; the main window is moved aside, so that both
    # stay in sight while the language changes. Its frame stays whole on the screen, or the
    # window would be moved back onto it when the long texts make it grow.
    key("alt+i")
    about = wait_for("Alt+I opened no About window",
                     lambda: window(pid, "dialog", "Informace o programu"))
    ok = find(about, "push button", "Ok")
    subprocess.run(["xdotool", "windowmove", main_window, "20", "40"], check=True)
    subprocess.run(["xdotool", "windowactivate", "--sync", main_window], check=True)
    time.sleep(0.5)
    places = {"number": extents(number), "result": extents(first), "ok": extents(ok)}
    before = {name: shot(work, name, box) for name, box in places.items()}

    # Jazyk opens at its first item; Up wraps round to the last, the language of the file.
    key("alt+j", "Up", "Return")
    def long_number():
        frame = window(pid, "frame", "Kvintor Calculator")
        named = (n for n in walk(frame) if unless_gone(lambda n=n: n.name == LONG_NUMBER, False))
        return frame and next(named, None)

    long_number = wait_for("the language was not switched", long_number)
    time.sleep(0.5)
    frame = window(pid, "frame", "Kvintor Calculator")
    about = window(pid, "dialog", "Informace o programu")
    long_first = find(frame, "label", LONG_FIRST)
    link = find(about, "link", LONG_LINK)
    for label, over in ((long_number, "number"), (long_first, "result"), (link, "ok")):
        lx, _, lw, _ = extents(label)
        cx, _, cw, _ = places[over]
        expect(lx + lw > cx + cw, f"{label.name!r} does not run under the {over}", frame)
    for name, box in places.items():
        expect(same(before[name], shot(work, "now", box)),
               f"the {name} is not shown whole over the long label", frame)

    # Tab from the class reaches the first result, then the last; Ctrl+C copies each. The one
    # Tab entered shows it: its text is selected.
    key("Tab")
    expect(focused(first), "Tab did not reach the first result", frame)
    expect(not same(before["result"], shot(work, "now", places["result"])),
           "the first result shows no focus", frame)
    key("ctrl+c")
    expect(clipboard() == "4620", f"Ctrl+C copied {clipboard()!r}", frame)
    key("Tab", "ctrl+c")
    expect(focused(last), "Tab did not reach the last result", frame)
    expect(clipboard() == "4729", f"Ctrl+C copied {clipboard()!r}", frame)

    # In the About window Ok has the focus; Tab goes to the first link, framed, which Enter
    # opens, then to the second, which Space opens, then back to Ok.
    about_window = subprocess.run(
        ["xdotool", "search", "--onlyvisible", "--name", "^Informace o programu$"],
        capture_output=True, text=True, check=True).stdout.split()[0]
    subprocess.run(["xdotool", "windowactivate", "--sync", about_window], check=True)
    time.sleep(0.5)
    expect(focused(ok), "Ok has not the About window's focus", about)
    unfocused = shot(work, "link", extents(link))
    key("Tab")
    expect(focused(link), "Tab from Ok did not reach the first link", about)
    expect(not same(unfocused, shot(work, "now", extents(link))),
           "the first link shows no focus", about)
    key("Return")
    wait_for(f"Enter opened {opened(work)}", lambda: opened(work) == ["http://kvintor.example.org/"])
    key("Tab", "space")
    wait_for(f"Space opened {opened(work)}", lambda: len(opened(work)) == 2)
    expect(opened(work)[1] == "http://animace.example.net/", f"opened {opened(work)}", about)
    key("Tab")
    expect(focused(ok), "Tab from the last link did not come back to Ok", about)
    print("PASS: the number, the result and Ok stayed whole over the long labels; Tab reached"
          " the results, which Ctrl+C copied, and the links, which Enter and Space opened")


if __name__ == "__main__":
    if len(sys.argv) != 4:
        print(__doc__, file=sys.stderr)
        sys.exit(2)
    main(int(sys.argv[1]), sys.argv[2], sys.argv[3])
    end_program(int(sys.argv[1]))
