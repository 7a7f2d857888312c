"""What the level generators share: where they write, how a file names its owner, and the parts
several layouts are built from (grounds, boxes, zones, model nodes).

Every generator takes one optional argument, the data folder it reads from and writes into
(the repository's data/ when left out), so a test can run it on a copy and compare:
    python3 scripts/place_levels.py [DATA_DIR]
"""
import json
import os
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))


class Output:
    """The data folder a generator works in. Each file it writes whole carries a top-level
    "generatedBy" naming the script, so whoever opens it knows to edit the script instead."""

    def __init__(self, script):
        if len(sys.argv) > 2 or (len(sys.argv) == 2 and sys.argv[1].startswith("-")):
            sys.exit(f"usage: {sys.argv[0]} [DATA_DIR]")
        self.data = os.path.abspath(sys.argv[1]) if len(sys.argv) == 2 else os.path.join(ROOT, "data")
        if not os.path.isdir(self.data):
            sys.exit(f"{self.data}: no such data folder")
        self.owner = os.path.relpath(os.path.abspath(script), ROOT).replace(os.sep, "/")

    def path(self, relative):
        return os.path.join(self.data, relative)

    def read(self, relative):
        """A JSON file of the data folder the layout needs."""
        found = self.read_if_there(relative)
        if found is None:
            sys.exit(f"{self.path(relative)}: no such file")
        return found

    def read_if_there(self, relative):
        """A JSON file of the data folder, or None when it is not there."""
        if not os.path.exists(self.path(relative)):
            return None
        with open(self.path(relative), encoding="utf-8") as f:
            return json.load(f)

    def write(self, relative, obj):
        """Writes a file the script owns whole, its owner's name first."""
        self.write_json(relative, {"generatedBy": self.owner, **obj})

    def write_json(self, relative, obj):
        """Writes a file as it is given: one the script only edits a part of."""
        os.makedirs(os.path.dirname(self.path(relative)), exist_ok=True)
        with open(self.path(relative), "w", encoding="utf-8") as f:
            json.dump(obj, f, indent=1, ensure_ascii=False)
            f.write("\n")
        self.wrote(relative)

    def write_bytes(self, relative, data):
        os.makedirs(os.path.dirname(self.path(relative)), exist_ok=True)
        with open(self.path(relative), "wb") as f:
            f.write(data)
        self.wrote(relative)

    @staticmethod
    def wrote(relative):
        # One line per file, read by the test that compares them with the committed ones.
        print("wrote " + relative)


def rounded(v):
    return round(v, 3)


def yard(size=90):
    """The level's bare ground, centred on the origin with its top at y = 0."""
    return {"name": "Yard", "position": [0, -0.1, 0], "components": [
        {"type": "BoxCollider", "size": [size, 0.2, size]},
        # The ground shadows nothing: nothing lies under it.
        {"type": "MeshRenderer", "mesh": "box", "size": [size, 0.2, size], "color": [0.55, 0.52, 0.45],
         "castShadows": False}]}


# A textured box takes the ground's detail layer unless `detail` is False: the floors under a
# roof, whose slab joints already break the repeat and where the layer's two extra texture
# reads over most of the view cost a 2-core frame ~4 ms for no visible difference.
def box(name, pos, size, color, texture=None, tile=None, collider=False, casts=True,
        detail=True):
    """A drawn box, solid too with `collider`."""
    rend = {"type": "MeshRenderer", "mesh": "box", "size": size, "color": color}
    if texture:
        rend.update({"texture": texture, "tile": tile or [4, 4]})
        if detail:
            rend.update({"detail": "textures/detail.png", "detailTile": 3})
    if not casts:
        rend["castShadows"] = False
    comps = [rend]
    if collider:
        comps.insert(0, {"type": "BoxCollider", "size": size})
    return {"name": name, "position": [rounded(p) for p in pos], "components": comps}


def zone(name, component, pos, yaw, color, active=True):
    """A zone_marker in `color` carrying the level's `component`."""
    o = {"prefab": "zone_marker", "name": name, "position": pos, "rotation": [0, yaw, 0],
         "overrides": [{"path": ".", "components": {"MeshRenderer": {"color": color}},
                        "add": [component]}]}
    if not active:
        o["active"] = False
    return o


def model_part(file, node, name, pos, yaw=0.0):
    """An object standing for `node` of the model `file`."""
    o = {"model": {"file": file, "node": node}, "name": name, "position": pos}
    if yaw:
        o["rotation"] = [0, yaw, 0]
    return o


RECOVERED = "Canvas/pnGamePlay/txtRecovered"
LEAVING = "Canvas/pnGamePlay/txtLeaving"


def ground_area(ground, top=50):
    """The playable area over a ground box made by `yard` or `box`: its extent drawn in 1 m, so
    a machine is back before a wheel leaves the edge, from 2 m under its top (a machine that
    falls through is caught) to `top` metres."""
    (x, _, z), size = ground["position"], ground["components"][0]["size"]

    def whole(v):
        v = rounded(v)
        return int(v) if v == int(v) else v
    return ([whole(x - size[0] / 2 + 1), -2, whole(z - size[2] / 2 + 1)],
            [whole(x + size[0] / 2 - 1), top, whole(z + size[2] / 2 - 1)])


def recovery(g, machine, area, name="Recovery", home=None):
    """The guard of the machine `g`/`machine` (see MachineRecovery): warned near the edge of
    `area` (min, max), put back once past it. `home` (position, yaw) is where it goes back when
    the level's spawn point is not its start."""
    comp = {"type": "MachineRecovery", "machine": f"{g}/{machine}", "areaMin": area[0],
            "areaMax": area[1], "message": RECOVERED, "warning": LEAVING}
    o = {"name": name, "components": [comp]}
    if home:
        comp["home"] = f"{g}/{name}/Home"
        o["children"] = [{"name": "Home", "position": home[0], "rotation": [0, home[1], 0]}]
    return o
