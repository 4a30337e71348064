#!/usr/bin/python3
"""Prints the accessibility tree of one application as a screen reader meets it on
the AT-SPI bus: a line for each object, "depth<TAB>role<TAB>name<TAB>description"
in tree order. The application is the one whose name (Qt: the program's name) is
argv[1]; exit code 1 when the bus lists none."""
import sys

import pyatspi


def walk(node, depth, out):
    try:
        role = node.getRoleName()
        # A line break of a name or description is shown as \n, so that every
        # object stays on one line.
        name = (node.name or "").replace("\n", "\\n")
        description = (node.description or "").replace("\n", "\\n")
    except Exception:  # an object gone while the walk went on
        return
    out.append(f"{depth}\t{role}\t{name}\t{description}")
    for index in range(node.childCount):
        child = node.getChildAtIndex(index)
        if child is not None:
            walk(child, depth + 1, out)


def main():
    wanted = sys.argv[1]
    desktop = pyatspi.Registry.getDesktop(0)
    for index in range(desktop.childCount):
        app = desktop.getChildAtIndex(index)
        if app is not None and app.name == wanted:
            lines = []
            walk(app, 0, lines)
            print("\n".join(lines))
            return 0
    return 1


sys.exit(main())
