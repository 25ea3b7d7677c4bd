#!/usr/bin/env python3
"""Assembles the browser build's site from the game's files.

    make_site.py GAME_FOLDER SITE_FOLDER [--label TEXT] [--no-precompress]

The big files (wordgame.js, .wasm, .data) are named by their content, so a new build never meets an old file
under the same name in any cache; the page, the test page and the service worker are written with those names.
Beside each big file go .br and .gz copies for the server to send as they are. Files of the site being replaced
are reused where their name (and so their content) is the same, so a build with nothing changed is quick.
"""
import argparse
import hashlib
import json
import os
import re
import shutil
import subprocess
import sys

WEB = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(WEB)
BIG = ("wordgame.js", "wordgame.wasm", "wordgame.data")
TEST_BLOCK = re.compile(r"[ \t]*<!--test-page-->\n(.*?)[ \t]*<!--/test-page-->\n", re.S)
ENCODINGS = {".br": ["brotli", "-q", "11", "-c"], ".gz": ["gzip", "-9", "-n", "-c"]}


def digest(data, length=12):
    return hashlib.sha256(data).hexdigest()[:length]


def read(path):
    with open(path, "rb") as f:
        return f.read()


def write(path, data):
    with open(path, "wb") as f:
        f.write(data)


def hashed_name(name, data):
    stem, ext = os.path.splitext(name)
    return f"{stem}.{digest(data)}{ext}"


def big_files(game, label):
    """The big files by their plain name: (hashed name, bytes). The script starts by naming its build."""
    raw = {name: read(os.path.join(game, name)) for name in BIG}
    build = label or digest(b"".join(raw.values()), 16)
    # The test page reports this, so a test can tell which build's files run.
    raw["wordgame.js"] = f"var wgBuild = {json.dumps(build)};\n".encode() + raw["wordgame.js"]
    return {name: (hashed_name(name, data), data) for name, data in raw.items()}, build


def pages(template, files):
    """The shipped page (no test interface) and the test page, from the one template."""
    locations = {name: hashed for name, (hashed, _) in files.items() if name != "wordgame.js"}
    text = template.replace("@GAME_SCRIPT@", files["wordgame.js"][0]).replace("@GAME_FILES@", json.dumps(locations))
    # The loading bar's whole: the sizes of what the page fetches for the game.
    for name, (_, data) in files.items():
        text = text.replace(f"@{os.path.splitext(name)[1][1:].upper()}_BYTES@", str(len(data)))
    if TEST_BLOCK.search(text) is None:
        sys.exit("make_site.py: the page has no <!--test-page--> block")
    return TEST_BLOCK.sub("", text), TEST_BLOCK.sub(lambda m: m.group(1), text)


def precompress(site, name, previous):
    """Writes NAME.br and NAME.gz beside NAME (copied from the previous site when it has them)."""
    sizes = {}
    for ext, command in ENCODINGS.items():
        target = os.path.join(site, name + ext)
        old = os.path.join(previous, name + ext) if previous else None
        if old and os.path.isfile(old):
            shutil.copy2(old, target)
        else:
            with open(os.path.join(site, name), "rb") as source, open(target, "wb") as out:
                subprocess.run(command, stdin=source, stdout=out, check=True)
        sizes[ext] = os.path.getsize(target)
    return sizes


def icons(folder, cache):
    """The icons, drawn again only when their drawing changed (drawing them takes seconds)."""
    drawn = os.path.join(cache, digest(read(os.path.join(WEB, "make_icons.py"))))
    if not os.path.isdir(drawn):
        shutil.rmtree(cache, ignore_errors=True)
        os.makedirs(drawn + ".new")
        subprocess.run([sys.executable, os.path.join(WEB, "make_icons.py"), drawn + ".new"], check=True)
        os.rename(drawn + ".new", drawn)
    for name in os.listdir(drawn):
        shutil.copy2(os.path.join(drawn, name), folder)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("game", help="the folder of wordgame.js, wordgame.wasm and wordgame.data")
    parser.add_argument("site", help="the site folder to write (replaced whole)")
    parser.add_argument("--label", help="the build's name the test page reports (default: a hash of the files)")
    parser.add_argument("--no-precompress", action="store_true", help="no .br and .gz files")
    args = parser.parse_args()

    site = os.path.abspath(args.site)
    fresh = site + ".new"
    previous = site if os.path.isdir(site) else None
    shutil.rmtree(fresh, ignore_errors=True)
    os.makedirs(fresh)

    for name in ("manifest.webmanifest",):
        shutil.copy2(os.path.join(WEB, "site", name), fresh)
    shutil.copy2(os.path.join(ROOT, "data", "privacy.html"), fresh)
    icons(fresh, site + ".icons")

    files, build = big_files(args.game, args.label)
    sizes = {}
    for hashed, data in files.values():
        old = os.path.join(previous, hashed) if previous else None
        if old and os.path.isfile(old):
            shutil.copy2(old, fresh)
        else:
            write(os.path.join(fresh, hashed), data)
        sizes[hashed] = {"": len(data)}
        if not args.no_precompress:
            sizes[hashed].update(precompress(fresh, hashed, previous))

    shipped, test = pages(read(os.path.join(WEB, "site", "index.html")).decode(), files)
    write(os.path.join(fresh, "index.html"), shipped.encode())
    write(os.path.join(fresh, "test.html"), test.encode())

    # The worker's cache is named after everything it keeps, so each build replaces it once.
    worker = read(os.path.join(WEB, "site", "sw.js")).decode()
    hashed_list = ", ".join(f"'{hashed}'" for hashed, _ in files.values())
    worker = worker.replace("'@HASHED_FILES@'", hashed_list)
    kept = [read(os.path.join(fresh, n)) for n in sorted(os.listdir(fresh)) if not n.endswith((".br", ".gz"))]
    worker = worker.replace("@VERSION@", digest(b"".join(kept) + worker.encode(), 16))
    write(os.path.join(fresh, "sw.js"), worker.encode())

    shutil.rmtree(site, ignore_errors=True)
    os.rename(fresh, site)

    page = len(shipped.encode())
    total = {ext: sum(s.get(ext, s[""]) for s in sizes.values()) for ext in ("", ".gz", ".br")}
    mb = {ext: (value + page) / 1048576 for ext, value in total.items()}
    print(f"build {build}: the first start downloads {mb['']:.2f} MB raw, {mb['.gz']:.2f} MB gzip, "
          f"{mb['.br']:.2f} MB brotli")
    for hashed, s in sizes.items():
        print(f"  {hashed}: {s['']} raw, {s.get('.gz', '-')} gzip, {s.get('.br', '-')} brotli")


if __name__ == "__main__":
    main()
