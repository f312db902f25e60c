"""The game's command line as a player or a script meets it: exit statuses, the one line a failure
prints, and what is left in the data directory afterwards.

Run by CTest with TIMBER_ISLES (the game) and TIMBER_CONTENT_DIR (the shipped content) set. The
cases that need a file the game may not read run the game as the user nobody when the tests run
as root, and are skipped when that is not possible. They run a copy of the game and its content in
a temporary folder: a checkout in a private home (root's /root is mode 700) is out of nobody's reach.
"""
import json
import os
import shutil
import signal
import stat
import subprocess
import sys
import tempfile
import time
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "tools"))
import make_big_world  # noqa: E402

GAME = os.environ.get("TIMBER_ISLES", "")
CONTENT = os.environ.get("TIMBER_CONTENT_DIR", make_big_world.DEFAULT_CONTENT)
NOBODY = 65534
IS_ROOT = os.geteuid() == 0
# The browser build's game, run by Node.js: no lock on the data directory, and its file calls are
# Node's own.
IN_NODE = os.environ.get("TIMBER_ISLES_IN_NODE") == "1"


def run(*args, user=None, stdout=subprocess.PIPE, content=CONTENT, game=None, env=None):
    command = [game or GAME, *args]
    if content is not None and args and args[0] in ("simulate", "play"):
        command += ["--content-dir", content]
    if user is not None:
        command = ["setpriv", f"--reuid={user}", f"--regid={user}", "--clear-groups", *command]
    return subprocess.run(command, stdout=stdout, stderr=subprocess.PIPE, text=True, timeout=600, env=env)


def error_lines(result):
    return [line for line in result.stderr.splitlines() if line.strip()]


def as_nobody(command):
    return ["setpriv", f"--reuid={NOBODY}", f"--regid={NOBODY}", "--clear-groups", *command]


def copy_for_nobody(folder):
    """The game and its content in `folder`, where nobody may read them; (game, content), or the
    reason why nobody cannot run the game even there."""
    if not IS_ROOT or shutil.which("setpriv") is None:
        return None, None, "needs root and setpriv to run the game as nobody"
    os.chmod(folder, 0o755)
    game = os.path.join(folder, "timber-isles")
    try:
        os.link(GAME, game)
    except OSError:
        shutil.copy2(GAME, game)
    os.chmod(game, 0o755)
    content = os.path.join(folder, "content")
    shutil.copytree(CONTENT, content)
    for root, dirs, files in os.walk(content):
        os.chmod(root, 0o755)
        for name in files:
            os.chmod(os.path.join(root, name), 0o644)
    started = subprocess.run(as_nobody([game, "--version"]), capture_output=True, text=True)
    if started.returncode != 0:
        return None, None, "nobody cannot start the game even from " + folder + ": " + started.stderr.strip()
    return game, content, None


@unittest.skipUnless(GAME, "TIMBER_ISLES names the game")
class CommandLineTest(unittest.TestCase):
    def setUp(self):
        self.scratch = tempfile.mkdtemp(prefix="ti-cli-")
        os.chmod(self.scratch, 0o755)
        self.data = os.path.join(self.scratch, "data")

    def tearDown(self):
        shutil.rmtree(self.scratch, ignore_errors=True)

    def progress(self, name="GameProgress.dat"):
        return os.path.join(self.data, name)

    # The loading screen takes the first game seconds; a shorter run saves nothing.
    def play_a_while(self, seconds="5"):
        result = run("simulate", "--seconds", seconds, "--autoplay", "--seed", "3", "--data-dir", self.data)
        self.assertEqual(result.returncode, 0, result.stderr)

    def test_user_mistakes_exit_2_with_one_line(self):
        cases = [
            ("simulate", "--data-dir", ""),
            ("save", "dump", "--data-dir", ""),
            ("simulate", "--dt", "0.00001", "--data-dir", self.data),
            ("simulate", "--seconds", "1000000000", "--dt", "0.5", "--data-dir", self.data),
            # Past either end of a seed's range, rather than read as 2^64 - 1.
            ("simulate", "--seed", "-1", "--data-dir", self.data),
            ("simulate", "--seed", "18446744073709551616", "--data-dir", self.data),
            ("play", "--seed", "-1", "--data-dir", self.data),
        ]
        for args in cases:
            with self.subTest(args=args):
                result = run(*args)
                self.assertEqual(result.returncode, 2, result.stderr)
                self.assertEqual(len(error_lines(result)), 1, result.stderr)
        self.assertFalse(os.path.exists(os.path.join(os.getcwd(), "GameProgress.dat")))

    @unittest.skipIf(IN_NODE, "the browser build has no lock on its data directory")
    def test_a_second_game_on_the_same_data_directory_says_so_and_exits_2(self):
        first = subprocess.Popen([GAME, "simulate", "--seconds", "100000", "--data-dir", self.data,
                                  "--content-dir", CONTENT], stdout=subprocess.DEVNULL,
                                 stderr=subprocess.DEVNULL)
        try:
            deadline = time.time() + 60
            while not os.path.exists(os.path.join(self.data, "timber-isles.log")) and time.time() < deadline:
                time.sleep(0.05)
            second = run("simulate", "--seconds", "1", "--data-dir", self.data)
            self.assertEqual(second.returncode, 2, second.stderr)
            self.assertEqual(error_lines(second),
                             [f"timber-isles: another game is already running on {self.data}"])
            # Its trace is opened only once the folder is its own: the loser truncates nothing.
            trace = os.path.join(self.scratch, "earlier.jsonl")
            with open(trace, "w") as earlier:
                earlier.write("an earlier trace\n")
            traced = run("simulate", "--seconds", "1", "--data-dir", self.data, "--trace", trace)
            self.assertEqual(traced.returncode, 2, traced.stderr)
            with open(trace) as kept:
                self.assertEqual(kept.read(), "an earlier trace\n")
        finally:
            first.kill()
            first.wait()
        # Killed, the first game lets go of the folder.
        self.assertEqual(run("simulate", "--seconds", "1", "--data-dir", self.data).returncode, 0)

    @unittest.skipIf(IN_NODE, "the browser build keeps everything in its one data folder")
    def test_without_data_dir_the_files_go_to_the_xdg_folders_and_an_older_games_files_follow(self):
        home = os.path.join(self.scratch, "home")
        env = {k: v for k, v in os.environ.items() if not k.startswith("XDG_")}
        env["HOME"] = home
        old = os.path.join(home, ".local", "share", "timber-isles")
        os.makedirs(old)
        with open(os.path.join(old, "preferences.txt"), "w") as preferences:
            preferences.write("MusicVolume=i:3\n")
        with open(os.path.join(old, "timber-isles.log"), "w") as log:
            log.write("an older game's run\n")
        result = run("simulate", "--seconds", "5", "--autoplay", "--seed", "3", env=env)
        self.assertEqual(result.returncode, 0, result.stderr)
        config = os.path.join(home, ".config", "timber-isles")
        state = os.path.join(home, ".local", "state", "timber-isles")
        self.assertEqual(sorted(os.listdir(config)), ["preferences.txt"])
        with open(os.path.join(config, "preferences.txt")) as preferences:
            self.assertIn("MusicVolume=i:3", preferences.read())
        with open(os.path.join(state, "timber-isles.log")) as log:
            self.assertTrue(log.read().startswith("an older game's run\n"))
        left = set(os.listdir(old))
        self.assertIn("GameProgress.dat", left)
        self.assertFalse(left & {"preferences.txt", "timber-isles.log"}, left)
        # The XDG variables name the folders; --data-dir keeps everything in the one it names.
        env.update(XDG_CONFIG_HOME=os.path.join(self.scratch, "c"), XDG_STATE_HOME=os.path.join(self.scratch, "s"))
        result = run("simulate", "--seconds", "1", "--data-dir", self.data, env=env)
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertIn("timber-isles.log", os.listdir(self.data))
        self.assertFalse(os.path.exists(os.path.join(self.scratch, "c")))
        self.assertFalse(os.path.exists(os.path.join(self.scratch, "s")))

    def test_output_that_cannot_be_written_exits_1(self):
        self.play_a_while()
        with open("/dev/full", "w") as full:
            for args in (("save", "dump", self.progress()),
                         ("config", "check", os.path.join(CONTENT, "GameConfig.dat")),
                         ("--help",), ("--version",), ("simulate", "--help")):
                with self.subTest(args=args):
                    result = run(*args, stdout=full)
                    self.assertEqual(result.returncode, 1, result.stderr)
                    self.assertEqual(len(error_lines(result)), 1, result.stderr)
        if IS_ROOT:
            # A private node of the always-full device: -o writes into it and leaves the node alone.
            device = os.path.join(self.scratch, "full")
            os.mknod(device, 0o666 | stat.S_IFCHR, os.makedev(1, 7))
            result = run("config", "normalize", os.path.join(CONTENT, "GameConfig.dat"), "-o", device)
            self.assertEqual(result.returncode, 1, result.stderr)
            self.assertIn("No space left on device", result.stderr)
            self.assertTrue(stat.S_ISCHR(os.stat(device).st_mode))

    def test_a_trace_never_replaces_the_games_own_files_and_one_not_written_exits_1(self):
        self.play_a_while()
        link = os.path.join(self.scratch, "trace-link")
        os.symlink(self.progress(), link)
        hard = os.path.join(self.scratch, "trace-hard")
        os.link(self.progress("GameProgress.dat.bak"), hard)
        own = ("GameProgress.dat", "GameProgress.dat.bak", "preferences.txt")

        def own_files():
            return {name: open(self.progress(name), "rb").read() for name in own}

        cases = [
            (self.progress(), 2),
            (self.progress("GameProgress.dat.bak"), 2),
            (os.path.join(self.data, "..", "data", "preferences.txt"), 2),
            (os.path.join(self.data, "Models", "trace.jsonl"), 2),
            (link, 2),
            (hard, 2),
            (os.path.join(self.scratch, "missing", "trace.jsonl"), 1),
            ("/dev/full", 1),
        ]
        for trace, status in cases:
            with self.subTest(trace=trace):
                before = own_files()
                result = run("simulate", "--seconds", "2", "--data-dir", self.data, "--trace", trace)
                self.assertEqual(result.returncode, status, result.stderr)
                self.assertEqual(len(error_lines(result)), 1, result.stderr)
                if status == 2:
                    self.assertIn("one of the game's own files", result.stderr)
                    self.assertEqual(own_files(), before)
                else:
                    self.assertIn("Cannot write the trace", result.stderr)
        # Beside them, a trace is the user's to write.
        result = run("simulate", "--seconds", "2", "--data-dir", self.data, "--trace",
                     os.path.join(self.data, "trace.jsonl"))
        self.assertEqual(result.returncode, 0, result.stderr)

    @unittest.skipIf(IN_NODE, "Node.js takes the signals of the browser build's game")
    def test_a_signal_ends_simulate_after_its_frame_with_a_save_and_its_summary(self):
        for sig in (signal.SIGTERM, signal.SIGINT, signal.SIGHUP):
            with self.subTest(signal=sig.name):
                shutil.rmtree(self.data, ignore_errors=True)
                game = subprocess.Popen([GAME, "simulate", "--seconds", "100000", "--autoplay", "--seed", "3",
                                         "--data-dir", self.data, "--content-dir", CONTENT],
                                        stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
                try:
                    deadline = time.time() + 60
                    while not os.path.exists(self.progress()) and time.time() < deadline:
                        time.sleep(0.02)
                    time.sleep(0.2)  # in the middle of the game
                    game.send_signal(sig)
                    out, err = game.communicate(timeout=120)
                finally:
                    game.kill()
                self.assertEqual(game.returncode, 128 + sig, err)
                self.assertIn("game seconds in", out)
                self.assertIn("Autoplay:", out)
                # The save is the game the summary tells of: made at its end.
                dump = run("save", "dump", self.progress())
                self.assertEqual(dump.returncode, 0, dump.stderr)
                player = json.loads(dump.stdout)["Player"]
                amounts = {r["Kind"]: r["Amount"] for r in player["Resources"]}
                told = (f"Level {player['Level']} ({player['Experience']} experience), {amounts['Coins']} coins, "
                        f"{amounts['Wood']} wood")
                self.assertTrue(out.startswith(told), (told, out[:200]))

    def test_a_world_document_that_cannot_be_loaded_stops_the_game_and_saves_nothing(self):
        self.play_a_while()
        with open(self.progress(), "rb") as saved:
            before = saved.read()
        broken = os.path.join(self.scratch, "content")
        shutil.copytree(CONTENT, broken)
        with open(os.path.join(broken, "GameConfig.dat"), "w") as document:
            document.write("<GameConfig><Buildings><BuildingConfig><Kind>Sawmill</Kind>")
        result = run("simulate", "--seconds", "5", "--data-dir", self.data, content=broken)
        self.assertEqual(result.returncode, 2, result.stderr)
        self.assertEqual(len(error_lines(result)), 1, result.stderr)
        self.assertIn("Cannot load the game configuration", result.stderr)
        with open(self.progress(), "rb") as saved:
            self.assertEqual(saved.read(), before)

    def test_a_world_holding_a_value_the_game_refuses_stops_it_with_the_line_config_check_gives(self):
        self.play_a_while()
        with open(self.progress(), "rb") as saved:
            before = saved.read()
        refused = os.path.join(self.scratch, "refused")
        shutil.copytree(CONTENT, refused)
        document = os.path.join(refused, "GameConfig.dat")
        with open(document) as shipped:
            text = shipped.read()
        with open(document, "w") as changed:
            changed.write(text.replace("</GameConfig>", "<ExchangeWoodRate>0</ExchangeWoodRate></GameConfig>"))
        finding = "ExchangeWoodRate is 0: an exchange takes from 1 to 1000000 wood"
        check = run("config", "check", document)
        self.assertEqual(check.returncode, 1, check.stderr)
        self.assertIn(f"{document}: {finding}\n", check.stdout)
        result = run("simulate", "--seconds", "5", "--data-dir", self.data, content=refused)
        self.assertEqual(result.returncode, 2, result.stderr)
        self.assertEqual(error_lines(result), [f"timber-isles: {document}: {finding}"])
        with open(self.progress(), "rb") as saved:
            self.assertEqual(saved.read(), before)

    def test_a_world_a_hundred_times_the_shipped_one_saves_and_loads_again(self):
        world = os.path.join(self.scratch, "world")
        subprocess.run([sys.executable, os.path.join(HERE, "..", "..", "tools", "make_big_world.py"), "100",
                        world], check=True, capture_output=True)
        for _ in range(2):
            result = run("simulate", "--seconds", "2", "--data-dir", self.data, content=world)
            self.assertEqual(result.returncode, 0, result.stderr)
            self.assertEqual(error_lines(result), [])
        self.assertGreater(os.path.getsize(self.progress()), 64000)
        with open(os.path.join(self.data, "timber-isles.log")) as log:
            self.assertNotIn("unreadable", log.read())

    @unittest.skipUnless(shutil.which("strace"), "strace shows the calls")
    @unittest.skipIf(IN_NODE, "Node.js makes the file calls of the browser build's game")
    def test_the_folder_is_flushed_after_the_rename(self):
        trace = os.path.join(self.scratch, "trace")
        os.makedirs(self.data)
        traced = subprocess.run(["strace", "-f", "-o", trace, "-e",
                                 "trace=openat,rename,renameat,renameat2,fsync", GAME, "simulate", "--seconds",
                                 "5", "--data-dir", self.data, "--content-dir", CONTENT],
                                capture_output=True, text=True, timeout=600)
        if traced.returncode != 0 and "ptrace" in traced.stderr:
            self.skipTest("this machine does not let strace trace: " + traced.stderr.strip()[-200:])
        self.assertEqual(traced.returncode, 0, traced.stderr)
        with open(trace) as calls:
            lines = [line.split(None, 1)[1] for line in calls if " " in line]
        renamed = [i for i, line in enumerate(lines)
                   if line.startswith("rename") and f'"{self.progress()}"' in line and ".tmp-" in line]
        self.assertTrue(renamed, "the progress file was replaced by a rename")
        after = lines[renamed[-1] + 1:]
        folder = [line for line in after if line.startswith("openat") and f'"{self.data}"' in line
                  and "O_DIRECTORY" in line]
        self.assertTrue(folder, "the folder is opened after the rename")
        descriptor = folder[0].rsplit("=", 1)[1].strip()
        self.assertTrue(any(line.startswith(f"fsync({descriptor})") for line in after), "and flushed")


@unittest.skipUnless(GAME and shutil.which("Xvfb"), "the window needs a display: Xvfb gives one")
@unittest.skipIf(IN_NODE, "the browser build has no window of its own")
class SignalsToTheWindowTest(unittest.TestCase):
    """Closed by the system (a shutdown, Ctrl+C, a closed terminal), the window ends as closed by hand."""

    @classmethod
    def setUpClass(cls):
        read, write = os.pipe()
        cls.display = subprocess.Popen(["Xvfb", "-displayfd", str(write), "-screen", "0", "1280x720x24"],
                                       pass_fds=(write,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write)
        with os.fdopen(read) as told:
            cls.number = told.readline().strip()

    @classmethod
    def tearDownClass(cls):
        cls.display.terminate()
        cls.display.wait()

    def test_play_saves_and_exits_128_and_the_signal(self):
        scratch = tempfile.mkdtemp(prefix="ti-cli-play-")
        self.addCleanup(shutil.rmtree, scratch, True)
        environment = dict(os.environ, DISPLAY=":" + self.number)
        # Under the sanitizers, the GL driver stays loaded to the end (cmake/Sanitize.cmake).
        if os.environ.get("TIMBER_WINDOW_PRELOAD"):
            environment["LD_PRELOAD"] = os.environ["TIMBER_WINDOW_PRELOAD"]
        for sig in (signal.SIGTERM, signal.SIGINT, signal.SIGHUP):
            with self.subTest(signal=sig.name):
                data = os.path.join(scratch, sig.name)
                progress = os.path.join(data, "GameProgress.dat")
                game = subprocess.Popen([GAME, "play", "--mute", "--window", "640x360", "--data-dir", data,
                                         "--content-dir", CONTENT], env=environment,
                                        stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
                try:
                    deadline = time.time() + 120
                    while not os.path.exists(progress) and time.time() < deadline and game.poll() is None:
                        time.sleep(0.05)
                    self.assertTrue(os.path.exists(progress), "the game started")
                    # Playing, and a minute from the next autosave.
                    time.sleep(1.0)
                    before = os.stat(progress).st_mtime_ns
                    game.send_signal(sig)
                    out, err = game.communicate(timeout=120)
                finally:
                    game.kill()
                self.assertEqual(game.returncode, 128 + sig, err)
                self.assertGreater(os.stat(progress).st_mtime_ns, before, "saved as it ended")
                self.assertEqual(run("save", "dump", progress).returncode, 0)


@unittest.skipUnless(GAME, "TIMBER_ISLES names the game")
@unittest.skipIf(IN_NODE, "the browser build runs as whoever runs Node.js")
class FilesTheGameMayNotTouchTest(unittest.TestCase):
    """A progress file the game may not read belongs to someone: it is never saved over."""

    @classmethod
    def setUpClass(cls):
        cls.copy = tempfile.mkdtemp(prefix="ti-cli-nobody-")
        cls.game, cls.content, why = copy_for_nobody(cls.copy)
        if why:
            shutil.rmtree(cls.copy, ignore_errors=True)
            raise unittest.SkipTest(why)

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.copy, ignore_errors=True)

    def setUp(self):
        self.scratch = tempfile.mkdtemp(prefix="ti-cli-perm-")
        os.chmod(self.scratch, 0o755)
        self.data = os.path.join(self.scratch, "data")
        result = self.run_game("simulate", "--seconds", "5", "--autoplay", "--seed", "3", user=None)
        self.assertEqual(result.returncode, 0, result.stderr)
        self.progress = os.path.join(self.data, "GameProgress.dat")
        with open(self.progress, "rb") as saved:
            self.saved = saved.read()
        for name in os.listdir(self.data):
            if name != "GameProgress.dat":
                os.remove(os.path.join(self.data, name))
        os.chmod(self.progress, 0o600)

    def tearDown(self):
        shutil.rmtree(self.scratch, ignore_errors=True)

    def run_game(self, *args, user=NOBODY):
        return run(*args, "--data-dir", self.data, user=user, game=self.game, content=self.content)

    def kept_aside(self):
        return [name for name in os.listdir(self.data) if name.startswith("GameProgress.dat.corrupt-")]

    def listing(self):
        return {name: os.stat(os.path.join(self.data, name)).st_mtime_ns for name in os.listdir(self.data)}

    def test_a_file_the_game_may_not_read_stops_it_and_is_left_as_it_is(self):
        # Root's own file (0600), and a file of nobody's made unreadable (0000); and a missing file
        # whose backup nobody may read, which the game would otherwise load in its place.
        backup = self.progress + ".bak"

        def unreadable_backup():
            os.rename(self.progress, backup)

        cases = [
            ("another owner's file", lambda: None, self.progress),
            ("mode 000", lambda: (os.chown(self.progress, NOBODY, NOBODY), os.chmod(self.progress, 0)),
             self.progress),
            ("a missing file's backup", unreadable_backup, backup),
        ]
        for name, make, refused in cases:
            with self.subTest(name):
                for entry in os.listdir(self.data):
                    os.remove(os.path.join(self.data, entry))
                with open(self.progress, "wb") as saved:
                    saved.write(self.saved)
                os.chmod(self.progress, 0o600)
                make()
                os.chown(self.data, NOBODY, NOBODY)
                before = self.listing()
                result = self.run_game("simulate", "--seconds", "120", "--autoplay")
                self.assertEqual(result.returncode, 1, result.stderr)
                lines = error_lines(result)
                self.assertEqual(len(lines), 1, result.stderr)
                self.assertIn(f"Progress file {refused} may not be read: Permission denied", lines[0])
                self.assertEqual(self.kept_aside(), [])
                after = self.listing()
                # Nothing saved: the files there are as they were (the log may have begun).
                self.assertEqual({k: v for k, v in after.items() if k != "timber-isles.log"}, before)
                os.chmod(refused, 0o600)
                with open(refused, "rb") as kept:
                    self.assertEqual(kept.read(), self.saved)

    def test_a_file_that_cannot_even_be_moved_aside_is_not_saved_over(self):
        # Anyone may write in a sticky folder, but nobody may rename root's file in it; this one
        # may be read, and holds no save.
        damaged = b"\xff" * 5000
        with open(self.progress, "wb") as saved:
            saved.write(damaged)
        os.chmod(self.progress, 0o644)
        os.chmod(self.data, 0o1777)
        result = self.run_game("simulate", "--seconds", "120")
        self.assertEqual(result.returncode, 1, result.stderr)
        self.assertEqual(sum("could not be moved aside" in line for line in error_lines(result)), 1,
                         result.stderr)
        self.assertFalse(any("Progress not saved" in line for line in error_lines(result)), result.stderr)
        with open(self.progress, "rb") as kept:
            self.assertEqual(kept.read(), damaged)

    def test_a_save_that_cannot_be_written_exits_1_with_its_one_line(self):
        os.chmod(self.progress, 0o644)
        os.chmod(self.data, 0o755)
        result = self.run_game("simulate", "--seconds", "130")
        self.assertEqual(result.returncode, 1, result.stderr)
        lines = error_lines(result)
        self.assertEqual(len(lines), 1, result.stderr)
        self.assertTrue(lines[0].startswith(f"Progress not saved to {self.progress}"), lines[0])
        self.assertIn("Permission denied", lines[0])


if __name__ == "__main__":
    unittest.main()
