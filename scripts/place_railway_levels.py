#!/usr/bin/env python3
"""Lays out the railway and small-machine levels and writes their files whole into data/levels/
(the play scene includes them; see docs/scene-format.md). Run from anywhere:
    python3 scripts/place_railway_levels.py
"""
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from site_dressing import compound, fence_line, prop, stock  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
RAILWAY = "models/railway.glb"
RAIL_TOP = 0.31  # rail tops above the ground, as the track model lays them


def model(node, name, pos, yaw=0.0):
    o = {"model": {"file": RAILWAY, "node": node}, "name": name, "position": pos}
    if yaw:
        o["rotation"] = [0, yaw, 0]
    return o


def box(name, pos, size, color, texture=None, tile=None, collider=False):
    rend = {"type": "MeshRenderer", "mesh": "box", "size": size, "color": color}
    if texture:
        rend.update({"texture": texture, "tile": tile or [4, 4], "detail": "textures/detail.png",
                     "detailTile": 3})
    comps = [rend]
    if collider:
        comps.insert(0, {"type": "BoxCollider", "size": size})
    return {"name": name, "position": pos, "components": comps}


# --- Level 8: the works train ------------------------------------------------------------
# A straight siding runs north through the rail yard of a building site to the site's halt,
# where the materials are unloaded. The train starts at the south end; the bay is marked
# between the platform's ends and the track ends at a buffer stop past it.
TRACK_FROM, TRACK_TO = -50, 70  # z of the laid track's ends
TRAIN_START = -30.0
TRAIN_STOP = 54.0  # the mover's last waypoint: the front buffers short of the buffer stop
BAY_Z = 46.0


def level8():
    g = "Levels/Level8"
    track = [model("Track", f"Track{i}", [0, 0, z + 5])
             for i, z in enumerate(range(TRACK_FROM, TRACK_TO, 10))]
    route = {"name": "Route", "children": [
        {"name": "Start", "position": [0, RAIL_TOP, TRAIN_START]},
        {"name": "Stop", "position": [0, RAIL_TOP, TRAIN_STOP]}]}
    train = {"prefab": "train", "name": "Train", "position": [0, RAIL_TOP, TRAIN_START],
             "overrides": [{"path": ".", "components": {"PathMover": {
                 "waypoints": [g + "/Route/Start", g + "/Route/Stop"]}}}]}
    # The bay: a marker between the rails the length of the train, its trigger low over them.
    bay = {"prefab": "zone_marker", "name": "StationBay", "position": [0, 1.0, BAY_Z],
           "overrides": [{"path": ".", "components": {
               "MeshRenderer": {"mesh": "box", "color": [1.0, 0.8, 0.1, 0.5], "center": [0, -0.95, 0],
                                "size": [3.4, 0.06, 14]},
               "BoxCollider": {"size": [3.0, 2, 6]}},
               "add": [{"type": "TrainPointStop"}]}]}
    platform = [
        box("Platform", [3.9, 0.45, 46], [4.2, 0.9, 30], [0.85, 0.85, 0.82],
            "textures/concrete.png", [4, 4], collider=True),
        box("PlatformEdge", [1.86, 0.905, 46], [0.14, 0.02, 30], [0.95, 0.85, 0.1]),
        model("Shelter", "Shelter", [4.4, 0.9, 50]),
        model("BufferStop", "BufferStop", [0, 0, 61.0]),
    ]
    yard = [
        box("YardGround", [0, -0.1, 10], [60, 0.2, 130], [0.52, 0.49, 0.43], collider=True),
        box("UnloadingPad", [14, 0.01, 46], [16, 0.02, 30], [1, 1, 1], "textures/concrete.png"),
    ]
    # The site the train feeds: stock waiting on the pad beside the halt, the welfare cabins
    # and the yard's fence round it all, open where the track comes in from the south.
    dressing = stock("Stock", [("pallet_stack", 10, 38, 0), ("pallet_stack", 11.6, 38, 5),
                               ("pipe_stack", 16, 42, 90), ("block_stack", 11, 52, 0),
                               ("rebar", 17, 53, 0), ("block_stack", 13, 55, 10)])
    dressing += compound("Welfare", -16, 20, 90)
    dressing += [prop("floodlight", "Floodlight0", 8, 30, 200), prop("floodlight", "Floodlight1", 8, 62, 160),
                 prop("sand_pile", "SandPile", -14, 50, 0), prop("gravel_pile", "GravelPile", -15, -5, 0),
                 prop("skip", "Skip", 20, 30, 90)]
    dressing += fence_line("WestFence", (-28, -55), (-28, 72))
    dressing += fence_line("EastFence", (28, -55), (28, 72))
    dressing += fence_line("NorthFence", (-28, 72), (28, 72))
    dressing += fence_line("SouthFenceW", (-28, -55), (-4, -55))
    dressing += fence_line("SouthFenceE", (4, -55), (28, -55))
    return {
        "name": "Level8", "active": False,
        "components": [{"type": "Level8", "TrainControls": "Canvas/TrainControls"}],
        "children": yard + track + [route, train, bay] + platform +
                    [{"name": "Site", "children": dressing}],
    }


LEVELS = {8: ("08-train", level8)}


def main():
    for n, (name, build) in LEVELS.items():
        with open(os.path.join(ROOT, "data", "levels", name + ".json"), "w") as f:
            json.dump(build(), f, indent=1, ensure_ascii=False)
            f.write("\n")


if __name__ == "__main__":
    main()
