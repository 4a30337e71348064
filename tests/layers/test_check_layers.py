#!/usr/bin/env python3
"""The layer check on small trees, each with one fault planted, and on a sound one."""
import sys
import tempfile
import unittest
from pathlib import Path

sys.path.insert(0, str(Path(__file__).parent))
from check_layers import check  # noqa: E402

# A sound tree: low <- mid <- (top, side); top and side are siblings.
SOUND = {
    "low/CMakeLists.txt": "pinwell_add_library(NAME pinwell_low SOURCES a.cpp LIBS Qt6::Core)",
    "low/a.h": "#pragma once\n",
    "mid/CMakeLists.txt": "pinwell_add_library(NAME pinwell_mid SOURCES b.cpp\n"
                          "    LIBS pinwell_low Qt6::Core)",
    "mid/b.cpp": '#include "mid/b.h"\n#include "low/a.h"\n#include <QString>\n',
    "top/CMakeLists.txt": "pinwell_add_library(NAME pinwell_top SOURCES c.cpp LIBS pinwell_mid)",
    "top/c.cpp": '#include "mid/b.h"\n#include "c.moc"\n',
    "side/CMakeLists.txt": "pinwell_add_library(NAME pinwell_side SOURCES d.cpp LIBS pinwell_mid)",
    "side/d.cpp": '#include "mid/b.h"\n',
}

CASES = [
    ("a sibling's header", {"side/d.cpp": '#include "mid/b.h"\n#include "top/c.h"\n'},
     "side/d.cpp:2: side includes top/c.h, but links no library of src/top"),
    ("a header of a layer linked only further down",
     {"top/c.cpp": '#include "mid/b.h"\n#include "low/a.h"\n'},
     "top includes low/a.h, but links no library of src/low"),
    ("a link for nothing",
     {"side/CMakeLists.txt": "pinwell_add_library(NAME pinwell_side SOURCES d.cpp\n"
                             "    LIBS pinwell_mid pinwell_low)"},
     "src/side links src/low for nothing"),
    ("an include without its folder", {"mid/b.cpp": '#include "b.h"\n#include "low/a.h"\n'},
     "src/mid/b.cpp:1: include without its folder: b.h"),
    ("a folder without a library", {"loose/e.cpp": "int e;\n"}, "src/loose builds no library"),
    ("a link no folder builds",
     {"top/CMakeLists.txt": "pinwell_add_library(NAME pinwell_top LIBS pinwell_mid pinwell_gone)"},
     "src/top links pinwell_gone, which no folder builds"),
    ("links in a circle",
     {"low/CMakeLists.txt": "pinwell_add_library(NAME pinwell_low LIBS pinwell_mid)",
      "low/a.h": '#include "mid/b.h"\n'},
     "src/low links itself through its own links"),
]


def faults_of(tree):
    with tempfile.TemporaryDirectory() as root:
        for name, text in tree.items():
            path = Path(root, name)
            path.parent.mkdir(parents=True, exist_ok=True)
            path.write_text(text)
        return check(Path(root))[0]


class CheckLayers(unittest.TestCase):
    def test_sound_tree_passes(self):
        self.assertEqual(faults_of(SOUND), [])

    def test_each_planted_fault_is_named(self):
        for what, change, expected in CASES:
            with self.subTest(what):
                faults = faults_of({**SOUND, **change})
                self.assertTrue(any(expected in fault for fault in faults), faults)

    def test_this_tree_passes(self):
        src = Path(__file__).resolve().parents[2] / "src"
        self.assertEqual(check(src)[0], [])


if __name__ == "__main__":
    unittest.main()
