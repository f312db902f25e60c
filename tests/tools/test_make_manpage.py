"""The manual page and the game's --help say the same: the page the build made is what the
generator makes from this game now, and every command and option any --help lists is on it.

Run by CTest with TIMBER_ISLES (the game) and TIMBER_MANPAGE (the page the build wrote).
"""
import os
import re
import subprocess
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
TOOL = os.path.join(HERE, "..", "..", "tools", "make_manpage.py")
GAME = os.environ.get("TIMBER_ISLES", "")
PAGE = os.environ.get("TIMBER_MANPAGE", "")


def game_help(*command):
    return subprocess.run([GAME, *command, "--help"], capture_output=True, text=True, check=True).stdout


def plain(roff):
    """The page's words without roff's fonts and escapes."""
    return re.sub(r"\\f[BIR]", "", roff).replace("\\-", "-").replace("\\e", "\\")


@unittest.skipUnless(GAME and PAGE, "TIMBER_ISLES and TIMBER_MANPAGE name the game and its page")
class ManualPageTest(unittest.TestCase):
    def test_the_built_page_is_what_the_game_says_now(self):
        with open(PAGE, encoding="utf-8") as built:
            page = built.read()
        date = re.match(r'\.TH \S+ 6 "([^"]*)"', page).group(1)
        with tempfile.TemporaryDirectory() as scratch:
            fresh = os.path.join(scratch, "page.6")
            subprocess.run([sys.executable, TOOL, GAME, fresh, "--date", date], check=True)
            with open(fresh, encoding="utf-8") as made:
                self.assertEqual(made.read(), page)

    def test_every_command_and_option_of_every_help_is_on_the_page(self):
        with open(PAGE, encoding="utf-8") as built:
            page = plain(built.read())
        commands, seen = [()], 0
        while seen < len(commands):
            command = commands[seen]
            seen += 1
            text = game_help(*command)
            listed = re.search(r"^Subcommands:\n((?:  .*\n?)+)", text, re.M)
            for name in re.findall(r"^  (\S+)", listed.group(1), re.M) if listed else []:
                commands.append(command + (name,))
            with self.subTest(command=command):
                if command:
                    self.assertIn(" ".join(("timber-isles",) + command), page)
                for option in re.findall(r"^\s+(-[^\s]+(?: [A-Z]+)?)", text, re.M):
                    self.assertIn(option.replace(",", ", "), page)
        self.assertGreaterEqual(len(commands), 8, "play, simulate, config and its two, balance, save, dump")


if __name__ == "__main__":
    unittest.main()
