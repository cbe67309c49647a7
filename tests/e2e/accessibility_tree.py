"""Reads the running program's windows through AT-SPI, as a screen reader does.

Usage: accessibility_tree.py main|about PID
       accessibility_tree.py state PID NUMBER FIRST LAST
       accessibility_tree.py captioned PID TITLE FIELD TEXT [CAPTION RESULT]...
  main:  the main window's tree (roles, names, the relations between captions and what they
         caption); then text that is no number put into the number field, as a paste would:
         the error box is an alert named by the program's title, Enter closes it and Backspace
         reaches the field again; then a class picked through its radio button's action, after
         which the results are named by their new numbers and have said so by name-change
         events.
  about: the About window opened through the menu bar's action, its tree, its version text,
         and Ok's action closing it.
  state: waits until the number field and the two results read the given texts (for a script
         that drives the program with real keys and the mouse).
  captioned: the same for any window of the program, by its title: waits until the text field
         named FIELD reads TEXT and each CAPTION labels one label that reads RESULT.
  menu:  accessibility_tree.py menu PID TITLE NAME: waits until the window of that title has a
         menu item of that name.
Every wait polls until what it waits for holds, failing at a deadline. An object that vanishes
while it is read (the program frees a window as the walk goes: "No such object path") counts as
gone, wherever it is read.
"""

import subprocess
import sys
import time

import pyatspi
from gi.repository import GLib

TIMEOUT = 20


def fail(message):
    print("FAIL: " + message, file=sys.stderr)
    sys.exit(1)


def pump_events():
    context = GLib.MainContext.default()
    while context.iteration(False):
        pass


def wait_for(what, probe):
    """Polls probe until it gives something; what says the failure, or makes the text saying it."""
    deadline = time.monotonic() + TIMEOUT
    while True:
        pump_events()
        found = probe()
        if found:
            return found
        if time.monotonic() > deadline:
            fail(what() if callable(what) else what)
        time.sleep(0.05)


def unless_gone(read, gone):
    """What read gives, or gone when its object has vanished meanwhile."""
    try:
        return read()
    except GLib.Error:
        return gone


def children(node):
    """The node's children that are still there."""

    def read():
        return [node.getChildAtIndex(i) for i in range(node.childCount)]

    return [child for child in unless_gone(read, []) if child is not None]


def walk(node):
    yield node
    for child in children(node):
        yield from walk(child)


def is_(node, role, name):
    return unless_gone(lambda: node.getRoleName() == role and node.name == name, False)


def names(root, role=None):
    """The names of the nodes under root of that role (of any, if None) that are still there."""

    def name_of(node):
        return node.name if role is None or node.getRoleName() == role else None

    found = (unless_gone(lambda node=node: name_of(node), None) for node in walk(root))
    return [name for name in found if name is not None]


def application(pid):
    for app in children(pyatspi.Registry.getDesktop(0)):
        if unless_gone(lambda: app.get_process_id() == pid, False):
            # Read afresh: names and children change while we wait.
            unless_gone(app.clear_cache, None)
            return app
    return None


def window(pid, role, name):
    app = application(pid)
    if app is None:
        return None
    for top in children(app):
        if is_(top, role, name):
            return top
    return None


def find(root, role, name):
    matches = [n for n in walk(root) if is_(n, role, name)]
    if len(matches) != 1:
        fail(f"{len(matches)} {role} named {name!r} in {describe(root)}")
    return matches[0]


def related(node, relation):
    def read():
        targets = []
        for entry in node.getRelationSet():
            if entry.getRelationType() == relation:
                targets += [entry.getTarget(i) for i in range(entry.getNTargets())]
        return targets

    return unless_gone(read, [])


def describe(root):
    lines = []

    def line(node):
        relations = [
            f"{pyatspi.relationToString(entry.getRelationType())} {target.name!r}"
            for entry in node.getRelationSet()
            for target in [entry.getTarget(i) for i in range(entry.getNTargets())]
        ]
        return f"{node.getRoleName()} {node.name!r}" + (
            f" [{'; '.join(relations)}]" if relations else ""
        )

    def visit(node, depth):
        lines.append("  " * depth + unless_gone(lambda: line(node), "(gone)"))
        for child in children(node):
            visit(child, depth + 1)

    visit(root, 0)
    return "\n".join(lines)


def press(node):
    actions = node.queryAction()
    names = [actions.getName(i) for i in range(actions.nActions)]
    for wanted in ("press", "click", "toggle"):
        for index, name in enumerate(names):
            if name.lower() == wanted:
                actions.doAction(index)
                return
    fail(f"{node.getRoleName()} {node.name!r} has no press action: {names}")


def expect(condition, message, root):
    if not condition:
        fail(f"{message}\n{describe(root)}")


def read_main(pid):
    frame = wait_for(
        "no frame named 'Kvintor Calculator'",
        lambda: window(pid, "frame", "Kvintor Calculator"),
    )
    print(describe(frame))
    labels = sorted(names(frame, "label"))
    expected = sorted(
        ["Číslo animace :", "První pozice animace :", "Poslední pozice animace :", "0", "0"]
    )
    expect(labels == expected, f"the labels read {labels}", frame)

    number = find(frame, "text", "Číslo animace")
    caption = find(frame, "label", "Číslo animace :")
    expect(
        [t.name for t in related(number, pyatspi.RELATION_LABELLED_BY)] == ["Číslo animace :"],
        "the number field is not labelled by its caption",
        frame,
    )
    expect(
        [t.name for t in related(caption, pyatspi.RELATION_LABEL_FOR)] == ["Číslo animace"],
        "the caption does not label the number field",
        frame,
    )
    find(frame, "panel", "Typ animace")
    classes = names(frame, "radio button")
    expect(
        classes == ["High Detail", "Low Detail", "Human and Equipment"],
        f"the class buttons read {classes}",
        frame,
    )

    put_text_past_the_key_filter(pid, frame, number)

    results = {}
    for caption_name in ("První pozice animace :", "Poslední pozice animace :"):
        caption = find(frame, "label", caption_name)
        captioned = related(caption, pyatspi.RELATION_LABEL_FOR)
        expect(len(captioned) == 1, f"{caption_name!r} labels {len(captioned)}", frame)
        result = captioned[0]
        expect(result.getRoleName() == "label", f"{caption_name!r} labels no label", frame)
        expect(
            [t.name for t in related(result, pyatspi.RELATION_LABELLED_BY)] == [caption_name],
            f"the result is not labelled by {caption_name!r}",
            frame,
        )
        results[caption_name] = result

    renamed = []

    def record(event):
        renamed.append(event.source)

    pyatspi.Registry.registerEventListener(record, "object:property-change:accessible-name")
    press(find(frame, "radio button", "Human and Equipment"))

    def results_read(first, last):
        for result in results.values():
            result.clear_cache()
        names = [r.name for r in results.values()]
        return names == [first, last]

    wait_for(
        "the results did not become -35000 and -34826: "
        + str([r.name for r in results.values()]),
        lambda: results_read("-35000", "-34826"),
    )
    wait_for(
        "no name-change event from each result, only from "
        + str([source.name for source in renamed]),
        lambda: all(result in renamed for result in results.values()),
    )
    print(describe(frame))
    print("PASS: the main window reads as a frame of named labels, captions tied to what they "
          "caption; the error box as an alert the keyboard leaves for the field; the results "
          "named by their numbers after a pick")


def active(top):
    top.clear_cache()
    return top.getState().contains(pyatspi.STATE_ACTIVE)


def put_text_past_the_key_filter(pid, frame, number):
    # The program answers only once its error box is closed: the text goes in from a process of
    # its own.
    writer = subprocess.Popen([sys.executable, __file__, "put", str(pid), "12a"])
    alert = wait_for(
        "no alert named 'Kvintor Calculator'",
        lambda: window(pid, "alert", "Kvintor Calculator"),
    )
    print(describe(alert))
    message = "'12a' is not a valid integer value."
    expect(
        message in names(alert, "label"),
        f"the alert does not read {message!r}",
        alert,
    )
    # The keys go to the box once the window manager has activated it, and after it to the
    # window it came from.
    wait_for("the alert was not activated", lambda: active(alert))
    subprocess.run(["xdotool", "key", "Return"], check=True)
    wait_for("Enter did not close the alert", lambda: not window(pid, "alert", "Kvintor Calculator"))
    if writer.wait(timeout=TIMEOUT) != 0:
        fail("putting the text into the number field failed")
    wait_for("the main window was not activated again", lambda: active(frame))
    subprocess.run(["xdotool", "key", "BackSpace"], check=True)

    def field_reads(text):
        number.clear_cache()
        return number.queryText().getText(0, -1) == text

    wait_for(
        "Backspace after the alert did not reach the number field: "
        + number.queryText().getText(0, -1),
        lambda: field_reads("12"),
    )
    # Emptied, the field shows 0 again, as at the start.
    subprocess.run(["xdotool", "key", "BackSpace", "BackSpace"], check=True)
    wait_for("the number field was not emptied", lambda: field_reads("0"))


def put(pid, text):
    frame = wait_for(
        "no frame named 'Kvintor Calculator'",
        lambda: window(pid, "frame", "Kvintor Calculator"),
    )
    find(frame, "text", "Číslo animace").queryEditableText().setTextContents(text)


def read_about(pid):
    frame = wait_for(
        "no frame named 'Kvintor Calculator'",
        lambda: window(pid, "frame", "Kvintor Calculator"),
    )
    press(find(frame, "menu item", "Info"))
    dialog = wait_for(
        "no dialog named 'Informace o programu'",
        lambda: window(pid, "dialog", "Informace o programu"),
    )
    print(describe(dialog))
    for role, name in (
        ("label", "Kvintor Calculator"),
        ("label", "Copyright (c) 2026 Kvintor"),
        ("link", "kvintor.example.org"),
        ("link", "animace.example.net"),
        ("push button", "Ok"),
    ):
        find(dialog, role, name)
    # The version from the program's own record, after the designed constant.
    versions = [name for name in names(dialog) if name.startswith("Verze")]
    expect(versions == ["Verze : 1.0.1"], f"the version reads {versions}", dialog)
    # Modeless: the main window stays usable while the About window is open.
    expect(
        frame.getState().contains(pyatspi.STATE_SENSITIVE),
        "the main window is not sensitive",
        frame,
    )

    press(find(dialog, "push button", "Ok"))
    wait_for(
        "Ok did not close the About window",
        lambda: window(pid, "frame", "Kvintor Calculator")
        and not window(pid, "dialog", "Informace o programu"),
    )
    print("PASS: the About window reads as a dialog of its texts, links and Ok, which closes it")


def expect_state(pid, number, first, last):
    frame = wait_for(
        "no frame named 'Kvintor Calculator'",
        lambda: window(pid, "frame", "Kvintor Calculator"),
    )
    field = find(frame, "text", "Číslo animace")
    results = []
    for caption_name in ("První pozice animace :", "Poslední pozice animace :"):
        captioned = related(find(frame, "label", caption_name), pyatspi.RELATION_LABEL_FOR)
        expect(len(captioned) == 1, f"{caption_name!r} labels {len(captioned)}", frame)
        results += captioned

    def reads():
        for node in [field] + results:
            node.clear_cache()
        return [field.queryText().getText(0, -1)] + [r.name for r in results]

    wait_for(
        lambda: f"expected the number and the results {[number, first, last]}, read {reads()}",
        lambda: reads() == [number, first, last],
    )


def expect_menu_item(pid, title, name):
    def item():
        frame = window(pid, "frame", title)
        return frame and any(is_(n, "menu item", name) for n in walk(frame))

    wait_for(f"the window {title!r} has no menu item named {name!r}", item)


def expect_captioned(pid, title, field_name, text, pairs):
    def top_named():
        app = application(pid)
        tops = children(app) if app is not None else []
        return next((t for t in tops if unless_gone(lambda t=t: t.name == title, False)), None)

    top = wait_for(f"no window named {title!r}", top_named)

    def read_all():
        read = []
        for node in walk(top):
            node.clear_cache()
        fields = [n for n in walk(top) if is_(n, "text", field_name)]
        read.append(fields[0].queryText().getText(0, -1) if len(fields) == 1 else None)
        for caption_name in pairs[0::2]:
            captions = [n for n in walk(top) if is_(n, "label", caption_name)]
            captioned = (
                related(captions[0], pyatspi.RELATION_LABEL_FOR) if len(captions) == 1 else []
            )
            read.append(captioned[0].name if len(captioned) == 1 else None)
        return read

    def reads():
        return unless_gone(read_all, None)

    wanted = [text] + pairs[1::2]
    wait_for(
        lambda: f"expected {wanted} in {title!r}, read {reads()}\n{describe(top)}",
        lambda: reads() == wanted,
    )


def end_program(pid):
    """Ends the program through its menu, so that its exit is checked too."""
    frame = window(pid, "frame", "Kvintor Calculator")
    if frame is None:
        fail("the main window is gone before the end")
    try:
        press(find(frame, "menu item", "Konec"))
    except GLib.Error:
        pass  # the program may end before it answers


if __name__ == "__main__":
    if len(sys.argv) == 4 and sys.argv[1] == "put":
        put(int(sys.argv[2]), sys.argv[3])
    elif len(sys.argv) == 5 and sys.argv[1] == "menu":
        expect_menu_item(int(sys.argv[2]), *sys.argv[3:])
    elif len(sys.argv) == 6 and sys.argv[1] == "state":
        expect_state(int(sys.argv[2]), *sys.argv[3:])
    elif len(sys.argv) >= 6 and len(sys.argv) % 2 == 0 and sys.argv[1] == "captioned":
        expect_captioned(int(sys.argv[2]), sys.argv[3], sys.argv[4], sys.argv[5], sys.argv[6:])
    elif len(sys.argv) == 3 and sys.argv[1] in ("main", "about"):
        {"main": read_main, "about": read_about}[sys.argv[1]](int(sys.argv[2]))
        end_program(int(sys.argv[2]))
    else:
        fail(__doc__)
