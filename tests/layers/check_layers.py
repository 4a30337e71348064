#!/usr/bin/env python3
"""Checks the layers of src/ against the libraries' link lists.

Each folder of src/ is built as one or more libraries (pinwell_add_library in its
CMakeLists.txt), and a library's LIBS list is the rule: a folder may include its
own headers and those of the folders whose libraries it links, always by their
path from src/ ("storage/ini_file.h"). A linked folder that is never included is
a link for nothing, and the links must not go round in a circle.

usage: check_layers.py <src folder>
"""
import re
import sys
from pathlib import Path

LIBRARY = re.compile(r"pinwell_add_library\s*\((.*?)\)", re.S)
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)


def libraries(src):
    """Every folder's libraries and the pinwell libraries each one links."""
    folder_of, links = {}, {}
    for cmake in sorted(src.glob("*/CMakeLists.txt")):
        folder = cmake.parent.name
        links.setdefault(folder, set())
        for body in LIBRARY.findall(cmake.read_text()):
            words = body.split()
            name = words[words.index("NAME") + 1]
            folder_of[name] = folder
            if "LIBS" in words:
                links[folder].update(w for w in words[words.index("LIBS") + 1:]
                                     if w.startswith("pinwell_"))
    return folder_of, links


def check(src):
    folder_of, links = libraries(src)
    faults = []
    uses = {}
    for folder in sorted(p.name for p in src.iterdir() if p.is_dir()):
        if folder not in links:
            faults.append(f"src/{folder} builds no library")
            continue
        allowed = {folder_of[lib] for lib in links[folder] if lib in folder_of}
        unknown = sorted(lib for lib in links[folder] if lib not in folder_of)
        faults += [f"src/{folder} links {lib}, which no folder builds" for lib in unknown]
        used = uses.setdefault(folder, set())
        for path in sorted((src / folder).rglob("*")):
            if path.suffix not in (".h", ".cpp"):
                continue
            text = path.read_text(errors="replace")
            for match in INCLUDE.finditer(text):
                target = match.group(1)
                line = text.count("\n", 0, match.start()) + 1
                where = f"src/{path.relative_to(src)}:{line}"
                if target.endswith(".moc"):
                    continue
                if "/" not in target:
                    faults.append(f"{where}: include without its folder: {target}")
                    continue
                top = target.split("/")[0]
                if top == folder:
                    continue
                used.add(top)
                if top not in allowed:
                    faults.append(f"{where}: {folder} includes {target}, but links no "
                                  f"library of src/{top}")
        for top in sorted(allowed - used - {folder}):
            faults.append(f"src/{folder} links src/{top} for nothing: it includes none "
                          f"of its headers")

    # The folders' links, followed from each folder, never lead back to it.
    graph = {f: {folder_of[l] for l in links[f] if l in folder_of} - {f} for f in links}
    for start in sorted(graph):
        seen, stack = set(), list(graph[start])
        while stack:
            folder = stack.pop()
            if folder == start:
                faults.append(f"src/{start} links itself through its own links")
                break
            if folder not in seen:
                seen.add(folder)
                stack.extend(graph.get(folder, ()))
    return faults, graph


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    faults, graph = check(Path(sys.argv[1]))
    for fault in faults:
        print(fault)
    if faults:
        return 1
    for folder in sorted(graph):
        print(f"{folder} -> {' '.join(sorted(graph[folder])) or '(nothing)'}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
