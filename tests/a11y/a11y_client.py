#!/usr/bin/python3
"""An assistive client for the tests, over AT-SPI (Debian's pyatspi): what a screen reader
would read of a running program. Each command prints JSON on one line.

  tree APP                 the accessible tree: [depth, role, name, [states]] per object
  text APP                 the focused text object (else the first): text, caret, line at it
  at APP OFFSET KIND       the piece (char, word, line) at, before and after OFFSET
  setcaret APP OFFSET      moves the caret through the text object
  labels APP               the names of the status bar's labels
  dialog APP               the dialog (alert) shown: its name, labels, buttons, default button
  press APP BUTTON         presses the dialog's button of that name through its action
  listen APP FILE          writes every text, caret and focus event of APP to FILE, one JSON
                           line each, until it is stopped; "ready" first once it listens
"""
import json
import sys

import pyatspi
from gi.repository import GLib

BOUNDARIES = {
    "char": pyatspi.TEXT_BOUNDARY_CHAR,
    "word": pyatspi.TEXT_BOUNDARY_WORD_START,
    "line": pyatspi.TEXT_BOUNDARY_LINE_START,
}


def application(name):
    desktop = pyatspi.Registry.getDesktop(0)
    for i in range(desktop.childCount):
        app = desktop.getChildAtIndex(i)
        if app is not None and app.name == name:
            return app
    sys.exit("no application named %r on the accessibility bus" % name)


def walk(acc, depth=0):
    yield depth, acc
    for i in range(acc.childCount):
        child = acc.getChildAtIndex(i)
        if child is not None:
            yield from walk(child, depth + 1)


def states(acc):
    return sorted(pyatspi.stateToString(s) for s in acc.getState().getStates())


def text_object(app):
    # A monitor's output is a terminal; a document's text is text.
    found = [acc for _, acc in walk(app) if acc.getRoleName() in ("text", "terminal")]
    if not found:
        sys.exit("no text object in %s" % app.name)
    focused = [acc for acc in found if acc.getState().contains(pyatspi.STATE_FOCUSED)]
    return (focused or found)[0]


def piece(text, call, offset, kind):
    s, start, end = call(offset, BOUNDARIES[kind])
    return {"text": s, "start": start, "end": end}


def describe_text(acc):
    text = acc.queryText()
    caret = text.caretOffset
    count = text.characterCount
    attrs, start, end = text.getAttributeRun(0, False)
    return {
        "name": acc.name,
        "states": states(acc),
        "interfaces": sorted(pyatspi.listInterfaces(acc)),
        "text": text.getText(0, -1),
        "count": count,
        "caret": caret,
        "line": piece(text, text.getTextAtOffset, caret, "line"),
        "run": [start, end, sorted(attrs)],
        "selections": text.getNSelections(),
    }


def dialog_info(app):
    for _, acc in walk(app):
        if acc.getRoleName() in ("dialog", "alert", "file chooser"):
            buttons, labels, default = [], [], None
            for _, child in walk(acc):
                role = child.getRoleName()
                if role == "push button":
                    buttons.append(child.name)
                    if child.getState().contains(pyatspi.STATE_IS_DEFAULT):
                        default = child.name
                elif role == "label":
                    labels.append(child.name)
            return {"role": acc.getRoleName(), "name": acc.name, "buttons": buttons,
                    "default": default, "labels": labels}
    return None


def listen(app_name, path):
    out = open(path, "a", buffering=1)

    def event(e):
        try:
            app = e.source.getApplication()
            if app is None or app.name != app_name:
                return
            role = e.source.getRoleName()
        except Exception:
            return
        kind = e.type
        if kind.startswith("object:text-changed:insert"):
            record = {"event": "insert", "offset": e.detail1, "text": e.any_data}
        elif kind.startswith("object:text-changed:delete"):
            record = {"event": "remove", "offset": e.detail1, "text": e.any_data}
        elif kind.startswith("object:text-caret-moved"):
            record = {"event": "caret", "offset": e.detail1}
        elif kind.startswith("object:state-changed:focused"):
            if not e.detail1:
                return
            record = {"event": "focus"}
        elif kind.startswith("object:property-change:accessible-name"):
            record = {"event": "name", "name": e.source.name}
        else:
            return
        record["role"] = role
        out.write(json.dumps(record, ensure_ascii=False) + "\n")

    pyatspi.Registry.registerEventListener(
        event, "object:text-changed", "object:text-caret-moved",
        "object:state-changed:focused", "object:property-change:accessible-name")
    out.write('"ready"\n')
    pyatspi.Registry.start()


def main():
    command, app_name = sys.argv[1], sys.argv[2]
    if command == "listen":
        listen(app_name, sys.argv[3])
        return
    app = application(app_name)
    if command == "tree":
        result = [[d, acc.getRoleName(), acc.name, states(acc)] for d, acc in walk(app)]
    elif command == "text":
        result = describe_text(text_object(app))
    elif command == "at":
        text = text_object(app).queryText()
        offset, kind = int(sys.argv[3]), sys.argv[4]
        result = {where: piece(text, call, offset, kind) for where, call in
                  (("at", text.getTextAtOffset), ("before", text.getTextBeforeOffset),
                   ("after", text.getTextAfterOffset))}
    elif command == "setcaret":
        result = text_object(app).queryText().setCaretOffset(int(sys.argv[3]))
    elif command == "labels":
        result = [acc.name for _, acc in walk(app) if acc.getRoleName() == "label"]
    elif command == "dialog":
        result = dialog_info(app)
    elif command == "press":
        buttons = [acc for _, acc in walk(app)
                   if acc.getRoleName() == "push button" and acc.name == sys.argv[3]]
        if not buttons:
            sys.exit("no button %r" % sys.argv[3])
        result = buttons[-1].queryAction().doAction(0)
    else:
        sys.exit("unknown command " + command)
    print(json.dumps(result, ensure_ascii=False))


if __name__ == "__main__":
    main()
