#!/usr/bin/env python3
"""Cases for check_includes.py: each writes one file with one #include into a scratch tree."""
import os
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import check_includes  # noqa: E402

CASES = [
    # (file, include line, whether it goes against the direction)
    ("game/economy/a.cpp", '#include "game/board/cat.h"', False),
    ("game/board/a.cpp", '#include "game/economy/gold.h"', True),       # up a layer
    ("game/core/a.cpp", '#include "game/board/cat.h"', True),
    ("game/ads/a.cpp", '#include "game/social/x.h"', False),
    ("game/social/a.cpp", '#include "game/ads/x.h"', True),             # sideways, the wrong way
    ("game/ui/a.cpp", '#include "game/scenes/garden_scene.h"', True),
    ("game/board/a.cpp", '#include "game/board/cat.h"', False),
    ("game/board/a.cpp", '#include "cat.h"', False),
    ("game/nowhere/a.cpp", '#include "game/core/x.h"', True),           # a folder with no layer
    ("engine/scene/a.cpp", '#include "game/core/x.h"', True),
    ("services/a.cpp", '#include "game/core/x.h"', True),
    ("services/a.cpp", '#include "engine/core/log.h"', False),
    ("game/core/a.cpp", '#include "app/game.h"', True),
    ("app/a.cpp", '#include "game/scenes/garden_scene.h"', False),
    ("game/core/a.h", "#include <SDL2/SDL.h>", True),
    ("engine/ui/a.cpp", '#include "SDL.h"', True),
    ("engine/backend/sdl/a.cpp", "#include <SDL2/SDL.h>", False),
    ("web/main.cpp", "#include <SDL2/SDL.h>", False),
    ("game/core/a.cpp", "#include <vector>", False),
]


class CheckIncludes(unittest.TestCase):
    def test_cases(self):
        for path, line, bad in CASES:
            with self.subTest(path=path, line=line), tempfile.TemporaryDirectory() as root:
                full = os.path.join(root, path)
                os.makedirs(os.path.dirname(full))
                with open(full, "w") as fh:
                    fh.write("// x\n" + line + "\n")
                problems = check_includes.check(root)
                self.assertEqual(bool(problems), bad, problems)
                if bad:
                    self.assertIn(f"{path}:2:", problems[0])

    def test_the_repository_follows_the_direction(self):
        root = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
        self.assertEqual(check_includes.check(os.path.abspath(root)), [])


if __name__ == "__main__":
    unittest.main()
