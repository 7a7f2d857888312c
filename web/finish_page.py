#!/usr/bin/env python3
"""Finishes the browser build's folder after each build: copies the manifest and icons in,
writes the service worker with the list of the game's files and a cache name made from their
contents, and writes a .gz (and, when the brotli tool is there, a .br) beside every file a
server may send compressed. A compressed copy newer than its file is left alone, so a build that
changed nothing does no work.

Usage: finish_page.py WEB_SOURCE_DIR WEB_DIR
"""
import gzip
import hashlib
import json
import os
import shutil
import subprocess
import sys

COPIED = ["manifest.webmanifest", "icons/favicon.png", "icons/icon-192.png", "icons/icon-512.png",
          "icons/icon-maskable-512.png"]
# What the page loads, in the order a first visit needs it.
GAME = ["index.html", "index.js", "index.wasm", "index.data", "menus.json", "menus.data",
        "play.json", "play.data"]
COMPRESSED = (".html", ".js", ".wasm", ".data", ".json", ".webmanifest")


def copy_if_changed(source, target):
    with open(source, "rb") as f:
        content = f.read()
    try:
        with open(target, "rb") as f:
            if f.read() == content:
                return
    except FileNotFoundError:
        pass
    with open(target, "wb") as f:
        f.write(content)


def fresh(copy, source):
    return os.path.exists(copy) and os.path.getmtime(copy) >= os.path.getmtime(source)


def compress(path, brotli):
    if not fresh(path + ".gz", path):
        with open(path, "rb") as f, open(path + ".gz.tmp", "wb") as out:
            # No name or time in the header: the same file always gives the same bytes.
            with gzip.GzipFile(filename="", mode="wb", fileobj=out, compresslevel=9, mtime=0) as z:
                shutil.copyfileobj(f, z)
        os.replace(path + ".gz.tmp", path + ".gz")
    if brotli and not fresh(path + ".br", path):
        subprocess.run([brotli, "-f", "-q", "11", "-o", path + ".br.tmp", path], check=True)
        os.utime(path + ".br.tmp")  # the tool gives it the source's time, cut to the second
        os.replace(path + ".br.tmp", path + ".br")


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    source, web = sys.argv[1:]
    for name in COPIED:
        copy_if_changed(os.path.join(source, name), os.path.join(web, os.path.basename(name)))
    files = GAME + [os.path.basename(n) for n in COPIED]
    missing = [f for f in files if not os.path.isfile(os.path.join(web, f))]
    if missing:
        sys.exit("finish_page.py: missing from %s: %s" % (web, ", ".join(missing)))
    digest = hashlib.sha256()
    for name in files:
        with open(os.path.join(web, name), "rb") as f:
            digest.update(name.encode() + b"\0" + hashlib.sha256(f.read()).digest())
    with open(os.path.join(source, "sw.js"), encoding="utf-8") as f:
        worker = f.read()
    worker = worker.replace("@VERSION@", digest.hexdigest()[:16]).replace("@FILES@", json.dumps(files))
    sw = os.path.join(web, "sw.js")
    with open(sw + ".tmp", "w", encoding="utf-8") as f:
        f.write(worker)
    copy_if_changed(sw + ".tmp", sw)
    os.remove(sw + ".tmp")

    brotli = shutil.which("brotli")
    if not brotli:
        print("finish_page.py: no brotli tool; only .gz copies (apt-get install brotli)")
    for name in files + ["sw.js"]:
        if name.endswith(COMPRESSED):
            compress(os.path.join(web, name), brotli)


if __name__ == "__main__":
    main()
