"""Picks a class with the keyboard alone, as a user without a mouse does, and reads the window
through AT-SPI as a screen reader does: 7, Tab (which focuses the first class and picks
nothing), Space (which picks it) give the results 770 and 879.

Usage: keyboard_only.py PID
"""

import subprocess
import sys

import pyatspi

from accessibility_tree import describe, end_program, expect, find, related, wait_for, window


def state_of(node, state):
    node.clear_cache()
    return node.getState().contains(state)


def results(frame):
    found = []
    for caption in ("První pozice animace :", "Poslední pozice animace :"):
        found += related(find(frame, "label", caption), pyatspi.RELATION_LABEL_FOR)
    for result in found:
        result.clear_cache()
    return [result.name for result in found]


def key(*names):
    subprocess.run(["xdotool", "key", "--delay", "100", *names], check=True)


def main(pid):
    frame = wait_for(
        "no frame named 'Kvintor Calculator'",
        lambda: window(pid, "frame", "Kvintor Calculator"),
    )
    number = find(frame, "text", "Číslo animace")
    first = find(frame, "radio button", "High Detail")

    def number_reads(text):
        number.clear_cache()
        return number.queryText().getText(0, -1) == text

    key("7")
    wait_for("typing 7 did not reach the number", lambda: number_reads("7"))
    key("Tab")
    wait_for(
        "Tab did not focus the first class\n" + describe(frame),
        lambda: state_of(first, pyatspi.STATE_FOCUSED),
    )
    expect(not state_of(first, pyatspi.STATE_CHECKED), "Tab picked the first class", frame)
    expect(results(frame) == ["0", "0"], f"Tab changed the results: {results(frame)}", frame)
    key("space")
    wait_for(
        "Space did not give 770 and 879: " + str(results(frame)),
        lambda: results(frame) == ["770", "879"],
    )
    expect(state_of(first, pyatspi.STATE_CHECKED), "Space did not check the class", frame)
    print("PASS: 7, Tab and Space, with no mouse, read 770 and 879")


if __name__ == "__main__":
    if len(sys.argv) != 2:
        print(__doc__, file=sys.stderr)
        sys.exit(2)
    main(int(sys.argv[1]))
    end_program(int(sys.argv[1]))
