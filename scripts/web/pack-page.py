#!/usr/bin/python3
"""Finishes the page in PAGE_DIR once Emscripten has written timber-isles.js, .wasm and .data (and
scripts/web/make-icons.py the icons): writes index.html from its template with the build's version
and the size of each file the game waits for (the loading bar counts their bytes), the service
worker with the files it keeps for playing offline and their digests, and beside every file that
compresses a .gz (gzip -9) and a .br (brotli -q 11) copy for a server to send as they are.

    /usr/bin/python3 scripts/web/pack-page.py WEB_DIR PAGE_DIR

The version is a digest of everything the page is made of: any change to the game, its content or
the page gives a new version, and the service worker of a new version replaces the old one's files.
"""
import concurrent.futures
import gzip
import hashlib
import json
import os
import re
import shutil
import subprocess
import sys

# What the game waits for before its first frame, counted by the loading bar.
GAME_FILES = ["timber-isles.js", "timber-isles.wasm", "timber-isles.data"]
# Everything else the page and an installed app ask for.
PAGE_FILES = ["manifest.webmanifest", "favicon.ico", "apple-touch-icon.png", "icon-192.png", "icon-512.png",
              "icon-maskable-512.png"]
# Copied from the web folder as they are.
COPIED = ["manifest.webmanifest"]
# A compressed copy is kept only where it saves at least this share of the file.
WORTH_COMPRESSING = 0.05
BUILD_MARK = re.compile(r"/\*BUILD\*/.*?/\*END\*/", re.S)


def digest(path):
    with open(path, "rb") as f:
        return hashlib.sha256(f.read()).hexdigest()


def write_if_changed(path, text):
    data = text.encode("utf-8")
    if os.path.exists(path):
        with open(path, "rb") as f:
            if f.read() == data:
                return
    with open(path, "wb") as f:
        f.write(data)


def compress(path):
    with open(path, "rb") as f:
        data = f.read()
    copies = {path + ".gz": gzip.compress(data, compresslevel=9, mtime=0)}
    brotli = shutil.which("brotli")
    if brotli:
        copies[path + ".br"] = subprocess.run([brotli, "-q", "11", "-c", path], check=True,
                                              stdout=subprocess.PIPE).stdout
    for copy, contents in copies.items():
        if len(contents) <= len(data) * (1 - WORTH_COMPRESSING):
            with open(copy, "wb") as f:
                f.write(contents)
        elif os.path.exists(copy):
            os.remove(copy)


def main():
    if len(sys.argv) != 3:
        sys.exit("usage: pack-page.py WEB_DIR PAGE_DIR")
    web, page = sys.argv[1:]
    for name in COPIED:
        shutil.copyfile(os.path.join(web, name), os.path.join(page, name))
    missing = [name for name in GAME_FILES + PAGE_FILES if not os.path.isfile(os.path.join(page, name))]
    if missing:
        sys.exit("pack-page.py: not in " + page + ": " + ", ".join(missing))

    with open(os.path.join(web, "index.html"), encoding="utf-8") as f:
        template = f.read()
    with open(os.path.join(web, "service-worker.js"), encoding="utf-8") as f:
        worker = f.read()
    if not BUILD_MARK.search(template):
        sys.exit("pack-page.py: index.html has no /*BUILD*/ ... /*END*/ to fill in")

    version = hashlib.sha256()
    for text in (template, worker):
        version.update(hashlib.sha256(text.encode("utf-8")).digest())
    for name in GAME_FILES + PAGE_FILES:
        version.update(name.encode("utf-8") + bytes.fromhex(digest(os.path.join(page, name))))
    build = {
        "version": version.hexdigest()[:16],
        "files": {name: os.path.getsize(os.path.join(page, name)) for name in GAME_FILES},
    }
    index = BUILD_MARK.sub(lambda _: "/*BUILD*/" + json.dumps(build) + "/*END*/", template)
    write_if_changed(os.path.join(page, "index.html"), index)

    kept = {name: digest(os.path.join(page, name)) for name in ["index.html"] + GAME_FILES + PAGE_FILES}
    worker = worker.replace("'__VERSION__'", json.dumps(build["version"]))
    worker = worker.replace("'__FILES__'", json.dumps(kept, indent=2))
    write_if_changed(os.path.join(page, "service-worker.js"), worker)

    # Side by side: brotli at its best takes seconds on the larger files.
    with concurrent.futures.ThreadPoolExecutor() as pool:
        names = ["index.html", "service-worker.js"] + GAME_FILES + PAGE_FILES
        list(pool.map(compress, [os.path.join(page, name) for name in names]))
    first = sum(os.path.getsize(os.path.join(page, name + ".gz")) if os.path.exists(os.path.join(page, name + ".gz"))
                else os.path.getsize(os.path.join(page, name)) for name in ["index.html"] + GAME_FILES)
    print(f"Page {build['version']}: {first} bytes to the first frame (gzip -9)")


if __name__ == "__main__":
    main()
