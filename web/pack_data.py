#!/usr/bin/env python3
"""Splits the data folder for the browser build in three, so the game starts after a small
download and the rest arrives in the background:

- start: what the first scene in build order reaches (scenes, prefabs, includes and the models,
  textures, sounds and images they name, followed through), plus every text file (the level
  list and the settings read level files without playing them). Preloaded with the page.
- menus: what the other opening scenes reach beyond that (the consent screen, the menus' music,
  backdrop models and pictures). Fetched as soon as the game runs, while its first scene waits
  out its hand-over, which waits for it (ads/scene_loading_script.cpp).
- play: everything else (the play scene's models, textures and sounds: it builds every level at
  once). Fetched once the first screen is up; play waits for it.

Usage: pack_data.py DATA_DIR STAGE_DIR WEB_DIR
  STAGE_DIR/start/       the start files, for emcc --preload-file (changed files only rewritten)
  STAGE_DIR/start.stamp  rewritten only when the start files changed (relinks the page)
  WEB_DIR/NAME.data      for menus and play: the files end to end, rewritten only when changed
  WEB_DIR/NAME.json      {"files": [{"path": "/data/...", "start": N, "end": N}, ...]}, likewise
"""
import json
import os
import shutil
import sys

# Opened before play: the build order's scenes but these, which build levels or machines and
# wait for the play package (shell/flow/loading_scene.h, shell/free_play/free_play_entry.cpp).
PLAY_SCENES = {"GamePlay", "FreePlay", "Demo"}
ASSET_FOLDERS = ("models/", "textures/", "sounds/", "images/")
# Not read by the game: the translations' sources (it reads their compiled catalogs, which
# cmake/web.cmake preloads as /data/locale).
LEFT_OUT = ("i18n/",)


def strings(value):
    if isinstance(value, str):
        yield value
    elif isinstance(value, dict):
        for v in value.values():
            yield from strings(v)
    elif isinstance(value, list):
        for v in value:
            yield from strings(v)


def reached(data, roots):
    """Every file below data that the JSON files `roots` name, followed through JSON files."""
    seen, todo = set(), list(roots)
    while todo:
        name = todo.pop()
        if name in seen or not os.path.isfile(os.path.join(data, name)):
            continue
        seen.add(name)
        if not name.endswith(".json"):
            continue
        with open(os.path.join(data, name), encoding="utf-8") as f:
            doc = json.load(f)
        for s in strings(doc):
            if s.startswith(ASSET_FOLDERS) or s.endswith(".json"):
                todo.append(s)
            else:
                todo.append("prefabs/" + s + ".json")
    return seen


def write_if_changed(path, content):
    try:
        with open(path, "rb") as f:
            if f.read() == content:
                return False
    except FileNotFoundError:
        pass
    with open(path, "wb") as f:
        f.write(content)
    return True


def main():
    if len(sys.argv) != 4:
        sys.exit(__doc__)
    data, out, web = sys.argv[1:]
    every = sorted(n for n in (os.path.relpath(os.path.join(d, f), data).replace(os.sep, "/")
                               for d, _, files in os.walk(data) for f in files)
                   if not n.startswith(LEFT_OUT))
    with open(os.path.join(data, "build.json"), encoding="utf-8") as f:
        scenes = json.load(f)["scenes"]
    start = reached(data, ["scenes/%s.json" % scenes[0]])
    start |= {n for n in every if not n.startswith(ASSET_FOLDERS)}
    opening = reached(data, ["scenes/%s.json" % s for s in scenes if s not in PLAY_SCENES])
    menus = [n for n in every if n in opening and n not in start]
    play = [n for n in every if n not in opening and n not in start]

    # The start files as a folder of their own; a file the same as before is left untouched.
    stage = os.path.join(out, "start")
    changed = False
    for name in sorted(start):
        with open(os.path.join(data, name), "rb") as f:
            content = f.read()
        os.makedirs(os.path.dirname(os.path.join(stage, name)), exist_ok=True)
        changed |= write_if_changed(os.path.join(stage, name), content)
    for d, _, files in os.walk(stage):
        for f in files:
            name = os.path.relpath(os.path.join(d, f), stage).replace(os.sep, "/")
            if name not in start:
                os.remove(os.path.join(d, f))
                changed = True
    stamp = os.path.join(out, "start.stamp")
    if changed or not os.path.exists(stamp):
        with open(stamp, "w") as f:
            f.write("\n".join(sorted(start)) + "\n")

    os.makedirs(web, exist_ok=True)
    sizes = ["start %d files, %.2f MB" % (len(start), sum(os.path.getsize(os.path.join(data, n))
                                                         for n in start) / 1e6)]
    for package, names in (("menus", menus), ("play", play)):
        blob, index = bytearray(), []
        for name in names:
            with open(os.path.join(data, name), "rb") as f:
                content = f.read()
            index.append({"path": "/data/" + name, "start": len(blob),
                          "end": len(blob) + len(content)})
            blob += content
        write_if_changed(os.path.join(web, package + ".data"), bytes(blob))
        write_if_changed(os.path.join(web, package + ".json"),
                         json.dumps({"files": index}, indent=0).encode() + b"\n")
        sizes.append("%s %d files, %.2f MB" % (package, len(names), len(blob) / 1e6))
    print("pack_data.py: " + "; ".join(sizes))


if __name__ == "__main__":
    main()
