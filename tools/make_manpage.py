#!/usr/bin/env python3
"""Writes the game's manual page (section 6) from its own --help, so the two cannot drift.

    make_manpage.py GAME OUT.6 [--date YYYY-MM-DD]

Runs `GAME --help`, `GAME --version` and `GAME COMMAND --help` for every command the help lists
(and their commands in turn), and turns what CLI11 prints into roff: a synopsis of every command,
each command's options, and the top-level help's closing "Files:" text as the FILES section.
"""
import argparse
import re
import subprocess
import sys

NAME = "timber-isles"


class Help:
    """One command's --help, read back: its description, usage, positionals, options, commands and
    the closing text."""

    def __init__(self, text):
        self.description = ""
        self.usage = ""
        self.sections = {}  # "Options" / "Positionals" / "Subcommands" -> [(term, text)]
        self.footer = []
        section = None
        for line in text.splitlines():
            if not line.strip():
                if section is not None and self.sections.get(section):
                    section = "after"
                continue
            if line.startswith("Usage: "):
                self.usage = line[len("Usage: "):].strip()
                section = None
            elif re.fullmatch(r"[A-Z][a-z]+:", line.strip()) and not line.startswith(" "):
                section = line.strip()[:-1]
                if section in ("Options", "Positionals", "Subcommands"):
                    self.sections[section] = []
                else:
                    self.footer.append(line.strip())
                    section = "footer"
            elif section in ("footer", "after") or (section is None and self.usage):
                self.footer.append(line.rstrip())
                section = "footer"
            elif section is None:
                self.description = (self.description + " " + line.strip()).strip()
            elif line.startswith("    ") and self.sections[section]:
                # A term too long for its column puts its text on the next line.
                term, rest = self.sections[section][-1]
                self.sections[section][-1] = (term, (rest + " " + line.strip()).strip())
            else:
                parts = re.split(r"\s{2,}", line.strip(), maxsplit=1)
                self.sections[section].append((parts[0], parts[1] if len(parts) > 1 else ""))


def run(game, *args):
    result = subprocess.run([game, *args], capture_output=True, text=True, check=True)
    return result.stdout


def commands(game, path=()):
    """(path, Help) for the command at `path` and every command below it, depth first."""
    help_ = Help(run(game, *path, "--help"))
    found = [(path, help_)]
    for term, _ in help_.sections.get("Subcommands", []):
        found += commands(game, path + (term,))
    return found


def roff(text):
    """Plain text as roff: backslashes and minus signs escaped, no line starting a request."""
    text = text.replace("\\", "\\e").replace("-", "\\-")
    return re.sub(r"^([.'])", r"\\&\1", text, flags=re.M)


def option_term(term):
    """'-o,--output TEXT' as bold names and an italic value."""
    names, _, value = term.partition(" ")
    bold = ", ".join(f"\\fB{roff(n)}\\fR" for n in names.split(","))
    return bold + (f" \\fI{roff(value)}\\fR" if value else "")


def manpage(game, date):
    version = run(game, "--version").strip()
    found = commands(game)
    top = found[0][1]
    summary = top.description.split(":", 1)[-1].strip().rstrip(".")
    out = [f'.TH {NAME.upper()} 6 "{date}" "Timber Isles {roff(version)}" "Games"',
           ".SH NAME", f"{NAME} \\- {roff(summary)}", ".SH SYNOPSIS"]
    leaves = [(p, h) for p, h in found if p and "Subcommands" not in h.sections]
    for index, (_, help_) in enumerate([found[0]] + leaves):
        out += ([".br"] if index else []) + [".B " + roff(help_.usage)]
    out += [".SH DESCRIPTION", roff(top.description)]
    for path, help_ in found:
        heading = " ".join((NAME,) + path)
        if path:
            out += [f'.SS "{roff(heading)}"', roff(help_.description)]
        else:
            out += [".SH OPTIONS"]
        # The top's commands are the COMMANDS section that follows.
        for section in ("Positionals", "Options") + (("Subcommands",) if path else ()):
            for term, text in help_.sections.get(section, []):
                out += [".TP", roff(term) if section == "Subcommands" else option_term(term), roff(text)]
        if not path:
            out += [".SH COMMANDS"]
    if top.footer and top.footer[0].rstrip(":").lower() == "files":
        out += [".SH FILES"]
        for line in top.footer[1:]:
            if line.startswith("    "):
                out += [roff(line.strip())]
            elif line.startswith("  "):
                out += [".TP", roff(line.strip())]
            else:
                out += [".PP", roff(line.strip())]
    out += [".SH SEE ALSO", f"\\fB{NAME} \\-\\-help\\fR prints what this page says, as the game you have runs it."]
    return "\n".join(out) + "\n"


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("game")
    parser.add_argument("out")
    parser.add_argument("--date", default="", help="the page's date (the release's)")
    args = parser.parse_args()
    try:
        page = manpage(args.game, args.date)
    except (subprocess.CalledProcessError, OSError) as error:
        print(f"make_manpage.py: cannot read the game's help: {error}", file=sys.stderr)
        return 1
    with open(args.out, "w", encoding="utf-8") as out:
        out.write(page)
    return 0


if __name__ == "__main__":
    sys.exit(main())
