"""The include fence: every wrong-way include is refused with its file and line, what a layer may
include passes, and the sources as they stand are inside the fence."""
import os
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "tools"))
import check_include_fence  # noqa: E402
import include_graph  # noqa: E402

REFUSED = [
    ("game/loop/Probe.cpp", "<SDL2/SDL.h>"),
    ("game/loop/Probe.cpp", "<SDL.h>"),
    ("game/ui/Probe.h", "<GL/gl.h>"),
    ("game/ui/Probe.h", "<epoxy/gl.h>"),
    ("game/ui/Probe.h", "<imgui/imgui.h>"),
    ("game/ui/Probe.h", "<imgui.h>"),
    ("game/core/Probe.cpp", "<CLI/CLI.hpp>"),
    ("game/gameplay/Probe.cpp", "<pugixml.hpp>"),
    ("engine/scene/Probe.cpp", "<pugixml.hpp>"),
    ("engine/scene/Probe.cpp", "<CLI/CLI.hpp>"),
    ("engine/render/Probe.cpp", "<SDL2/SDL_timer.h>"),
    ("desktop/Probe.cpp", "<pugixml.hpp>"),
    ("app/Probe.cpp", "<pugixml.hpp>"),
    ("game/loop/Probe.cpp", '"../../desktop/SdlInput.h"'),
    ("engine/core/Probe.cpp", '"../../game/core/CommandBase.h"'),
    ("app/Probe.cpp", '"autoplay/../../game/loop/GameContext.h"'),
    # Inside the game: a subsystem including one above it.
    ("game/models/Probe.h", '"persistence/GameProgressContainer.h"'),
    ("game/world/Probe.cpp", '"models/GamePlayerModel.h"'),
    ("game/records/Probe.h", '"loop/GameEvents.h"'),
    ("game/loop/Probe.cpp", '"gameplay/OpenBuildingCommand.h"'),
    ("game/persistence/Probe.cpp", '"scene/SceneEffects.h"'),
    ("game/ui/Probe.cpp", '"assembly/GameSceneLoader.h"'),
    ("game/gameplay/Probe.cpp", '"ui/UpgradeShopRouter.h"'),
    ("game/settings/Probe.cpp", '"ui/UIManager.h"'),
    ("game/audio/Probe.cpp", '"ui/UIManager.h"'),
    ("game/scene/Probe.cpp", '"ui/GameUI.h"'),
    # A folder the order does not place.
    ("game/weather/Probe.cpp", '"loop/GameContext.h"'),
]

ALLOWED = [
    ("desktop/Probe.cpp", "<SDL.h>"),
    ("desktop/Probe.cpp", "<epoxy/gl.h>"),
    ("desktop/Probe.cpp", "<imgui.h>"),
    ("app/Probe.cpp", "<CLI/CLI.hpp>"),
    ("game/persistence/GameConfigDocument.cpp", "<pugixml.hpp>"),
    ("game/scene/SceneDocument.h", "<pugixml.hpp>"),
    ("game/loop/Probe.cpp", '"loop/GameContext.h"'),
    ("engine/scene/Probe.cpp", "<vector>"),
    ("game/models/Probe.h", '"records/FieldTableRecord.h"'),
    ("game/ui/Probe.cpp", '"gameplay/BuyUpgradeCommand.h"'),
    ("game/assembly/Probe.cpp", '"ui/GameUI.h"'),
]


def tree_with(path, header):
    root = tempfile.mkdtemp()
    full = os.path.join(root, path)
    os.makedirs(os.path.dirname(full))
    with open(full, "w") as source:
        source.write("// a probe\n#include <string>\n#include " + header + "\n")
    return root


class IncludeFenceTest(unittest.TestCase):
    def test_wrong_way_includes_are_refused_with_file_and_line(self):
        for path, header in REFUSED:
            with self.subTest(path=path, header=header):
                problems = check_include_fence.check(tree_with(path, header))
                self.assertEqual(len(problems), 1, problems)
                self.assertTrue(problems[0].startswith(f"src/{path}:3: #include {header}:"), problems)

    def test_what_a_layer_may_include_passes(self):
        for path, header in ALLOWED:
            with self.subTest(path=path, header=header):
                self.assertEqual(check_include_fence.check(tree_with(path, header)), [])

    def test_the_sources_are_inside_the_fence(self):
        src = os.path.join(HERE, "..", "..", "src")
        self.assertEqual(check_include_fence.check(src), [])
        self.assertEqual(check_include_fence.main(["fence", src]), 0)

    def test_the_order_names_exactly_the_game_s_subsystem_folders(self):
        game = os.path.join(HERE, "..", "..", "src", "game")
        folders, _ = include_graph.count(game)
        self.assertEqual(sorted(folders), sorted(check_include_fence.GAME_SUBSYSTEMS))


if __name__ == "__main__":
    unittest.main()
