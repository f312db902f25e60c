"""A window the system takes away saves and exits as a close does: destroyed under the game (as
`xdotool windowclose` or a session ending does) or with the whole display gone (Xvfb killed).
Xlib's own handlers would end the game with status 1 and nothing saved.

Run by CTest with TIMBER_ISLES (the game) and TIMBER_CONTENT_DIR; starts an Xvfb of its own.
"""
import os
import shutil
import subprocess
import tempfile
import time
import unittest

GAME = os.environ.get("TIMBER_ISLES", "")
CONTENT = os.environ.get("TIMBER_CONTENT_DIR", "")


def wait_for(condition, seconds, what):
    deadline = time.time() + seconds
    while time.time() < deadline:
        value = condition()
        if value:
            return value
        time.sleep(0.1)
    raise AssertionError(f"waited {seconds} s for {what}")


@unittest.skipUnless(GAME and shutil.which("Xvfb") and shutil.which("xdotool"),
                     "TIMBER_ISLES names the game; Xvfb and xdotool are installed")
class WindowLostTest(unittest.TestCase):
    def setUp(self):
        self.scratch = tempfile.mkdtemp(prefix="ti-window-lost-")
        read, write = os.pipe()
        self.server = subprocess.Popen(["Xvfb", "-displayfd", str(write), "-screen", "0", "1280x720x24",
                                        "-nolisten", "tcp"], pass_fds=(write,), stderr=subprocess.DEVNULL)
        os.close(write)
        with os.fdopen(read) as display:
            self.env = dict(os.environ, DISPLAY=":" + display.readline().strip())

    def tearDown(self):
        self.server.kill()
        self.server.wait()
        shutil.rmtree(self.scratch, ignore_errors=True)

    def play_until_saved(self, data):
        game = subprocess.Popen([GAME, "play", "--data-dir", data, "--content-dir", CONTENT, "--mute",
                                 "--window", "640x360"], env=self.env, stdout=subprocess.DEVNULL,
                                stderr=subprocess.PIPE, text=True)
        progress = os.path.join(data, "GameProgress.dat")
        window = wait_for(lambda: subprocess.run(["xdotool", "search", "--pid", str(game.pid)], env=self.env,
                                                 capture_output=True, text=True).stdout.split(), 60,
                          "the window")[0]
        wait_for(lambda: os.path.exists(progress), 60, "the first save")
        time.sleep(1)  # a few frames into the game
        return game, window, os.stat(progress).st_mtime_ns

    def test_the_game_saves_and_exits_0_when_its_window_or_display_is_taken_away(self):
        # The display last: nothing runs on it after.
        cases = {
            "the window destroyed": lambda window: subprocess.run(["xdotool", "windowclose", window],
                                                                   env=self.env, check=True),
            "the display gone": lambda window: self.server.kill(),
        }
        for name, take_away in cases.items():
            with self.subTest(name):
                data = os.path.join(self.scratch, name.replace(" ", "-"))
                game, window, saved = self.play_until_saved(data)
                take_away(window)
                try:
                    _, errors = game.communicate(timeout=60)
                except subprocess.TimeoutExpired:
                    game.kill()
                    raise
                self.assertEqual(game.returncode, 0, errors)
                self.assertGreater(os.stat(os.path.join(data, "GameProgress.dat")).st_mtime_ns, saved,
                                   "saved again on the way out")
                with open(os.path.join(data, "timber-isles.log")) as log:
                    self.assertIn("saving and closing", log.read())


if __name__ == "__main__":
    unittest.main()
