#!/usr/bin/env python3
"""Lays out the train, pallet-stacker, robot-arm and flyer levels and their control panels, and
writes their files whole into data/levels/ and data/panels/ (the play scene includes them; see
docs/scene-format.md). Run from anywhere, with the data folder as its argument (see levelgen):
    python3 scripts/place_machine_levels.py
"""
import levelgen
from levelgen import box, model_part
from levelgen.site import compound, fence_line, prop, stock

RAILWAY = "models/railway.glb"
RAIL_TOP = 0.31  # rail tops above the ground, as the track model lays them


def model(node, name, pos, yaw=0.0):
    return model_part(RAILWAY, node, name, pos, yaw)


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
        box("YardGround", [0, -0.1, 10], [60, 0.2, 130], [0.52, 0.49, 0.43], collider=True,
            casts=False),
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
        "components": [{"type": "Level8", "TrainControls": "Canvas/TrainControls"},
                       {"type": "CameraTarget", "targets": [g + "/StationBay"]}],
        "children": yard + track + [route, train, bay] + platform +
                    [{"name": "Site", "children": dressing}],
    }


# --- Level 18: the builders' merchant's store --------------------------------------------
# A pallet of cartons has come in and waits on the goods-in mark inside the open-fronted
# shed; the stacker puts it away into the empty slot, lit green, on the first beam level of the
# rack across the aisle, straight ahead. The other slots hold stock already.
WAREHOUSE = "models/warehouse.glb"
RACK_Z = 9.0
BEAM_TOP = 1.4
STACKER_START = -4.5


def wmodel(node, name, pos, yaw=0.0):
    return model_part(WAREHOUSE, node, name, pos, yaw)


def rack(name, x, filled):
    """A rack of three bays with its beams as colliders; `filled` lists (bay, level) slots
    that hold a pallet of stock (bay -1, 0, 1; level 0 on the floor, 1 and 2 on the beams)."""
    beams = []
    for level, top in enumerate((BEAM_TOP, 2.8)):
        for z in (-0.45, 0.45):
            beams.append({"name": f"Beam{level}{'F' if z < 0 else 'B'}", "position": [0, top - 0.06, z],
                          "components": [{"type": "BoxCollider", "size": [4.8, 0.12, 0.05]}]})
    uprights = [{"name": f"Upright{i}", "position": [ux, 1.75, 0],
                 "components": [{"type": "BoxCollider", "size": [0.08, 3.5, 1.08]}]}
                for i, ux in enumerate((-2.4, -0.8, 0.8, 2.4))]
    stock_objs = [wmodel("GoodsPallet", f"Stock{bay + 1}{level}", [bay * 1.6, (0, BEAM_TOP, 2.8)[level], 0])
                  for bay, level in filled]
    o = wmodel("PalletRack", name, [x, 0, RACK_Z])
    o["children"] = beams + uprights + stock_objs
    return o


def level18():
    g = "Levels/Level18"
    floor = box("Floor", [0, -0.1, 2], [40, 0.2, 40], [1, 1, 1], "textures/concrete.png", [4, 4],
                collider=True, casts=False, detail=False)
    shed = wmodel("ShedFrame", "Shed", [0, 0, 0])
    back_wall = {"name": "BackWall", "position": [0, 3.5, 12.2],
                 "components": [{"type": "BoxCollider", "size": [24.4, 7, 0.1]}]}
    racks = [rack("RackA", -5, [(-1, 0), (0, 0), (1, 0), (-1, 1), (1, 1), (0, 2)]),
             rack("RackB", 0, [(-1, 0), (1, 0), (-1, 1), (-1, 2), (1, 2)]),
             rack("RackC", 5, [(-1, 0), (1, 0), (0, 1), (1, 1), (-1, 2)])]
    # Painted floor: the goods-in square round the pallet and the aisle's edge lines.
    lines = []
    for i, (x, z, sx, sz) in enumerate([(0, -0.8, 1.8, 0.08), (0, 0.8, 1.8, 0.08),
                                        (-0.9, 0, 0.08, 1.6), (0.9, 0, 0.08, 1.6)]):
        lines.append(box(f"GoodsIn{i}", [x, 0.005, z], [sx, 0.01, sz], [0.95, 0.8, 0.1]))
    for i, x in enumerate((-1.6, 1.6)):
        lines.append(box(f"AisleLine{i}", [x, 0.005, 3.5], [0.08, 0.01, 9], [0.95, 0.8, 0.1]))
    stacker = {"prefab": "pallet_stacker", "name": "Stacker", "position": [0, 0.4, STACKER_START]}
    pallet = {"prefab": "load_goods_pallet", "name": "Pallet", "position": [0, 0.0, 0]}
    # The empty slot: a green glow on its beams, the zone's box round the pallet set on them.
    slot = {"prefab": "zone_marker", "name": "RackSlot", "position": [0, BEAM_TOP + 0.45, RACK_Z],
            "overrides": [{"path": ".", "components": {
                "MarkerRenderer": {"mesh": "box", "center": [0, -0.44, 0], "size": [1.45, 0.04, 1.0],
                                   "height": 0.9, "beacon": False},
                "BoxCollider": {"size": [1.45, 1.0, 1.0]}},
                "add": [{"type": "RackSlot", "forks": g + "/Stacker/Mast/Forks"}]}]}
    recovery = levelgen.recovery(g, "Stacker", ([-19, -2, -17], [19, 20, 21]))
    # Stock waiting outside the shed's open front, the yard's cabins and its fence.
    dressing = stock("Yard", [("pallet_stack", -9, -9, 0), ("pallet_stack", -7.6, -9, 8),
                              ("block_stack", 9, -9, 0), ("block_stack", 10.5, -8.5, 15),
                              ("pipe_stack", -16, 4, 90), ("rebar", 16, 2, 0),
                              ("sand_pile", 15, -14, 0)])
    dressing += compound("Welfare", -8, -16, 0)
    dressing += [prop("floodlight", "Floodlight", 14, -10, 210), prop("skip", "Skip", 5, -15, 0)]
    dressing += fence_line("FenceW", (-19, -19), (-19, 16)) + fence_line("FenceE", (19, -19), (19, 16))
    dressing += fence_line("FenceS", (-19, -19), (19, -19))
    return {
        "name": "Level18", "active": False,
        "components": [{"type": "Level4", "LoaderControls": "Canvas/PalletStackerControls"},
                       {"type": "CameraTarget", "targets": [g + "/RackSlot"]}],
        "children": [floor, shed, back_wall] + racks + lines +
                    [stacker, pallet, slot, recovery, {"name": "Site", "children": dressing}],
    }


def _panel_button(name, pos, icon, label, key_axis, key_value, action):
    """A 150-unit button anchored to the bottom right: icon, label and the key that does the same."""
    def text(n, lo, hi, t, size):
        label = {"type": "Text", "text": t, "fontSize": size}
        if any(c.isalpha() for c in t):
            label["bestFit"] = True  # a word can grow in another language
        return {"name": n, "components": [
            {"type": "RectTransform", "anchorMin": [0, lo], "anchorMax": [1, hi], "sizeDelta": [0, 0]},
            label]}
    return {"name": name, "components": [
        {"type": "RectTransform", "anchorMin": [1, 0], "anchorMax": [1, 0], "anchoredPosition": pos,
         "sizeDelta": [150, 150]},
        {"type": "Image", "color": [0.2, 0.2, 0.2, 0.6]}, action],
        "children": [text("Text", 0.3, 0.95, icon, 60), text("Label", 0.04, 0.36, label, 26),
                     {"name": "Key", "components": [
                         {"type": "RectTransform", "anchorMin": [0.4, 0.7], "anchorMax": [0.96, 0.97],
                          "sizeDelta": [0, 0]},
                         {"type": "Text", "text": "", "fontSize": 24, "color": [1, 0.85, 0.3, 1],
                          "alignment": 2},
                         {"type": "KeyHint", "axis": key_axis, "value": key_value}]}]}


def _hold_button(name, pos, icon, label, axis, value, anchor):
    """A panel button that holds `axis` at `value` while pressed, anchored to a screen corner."""
    b = _panel_button(name, pos, icon, label, axis, value,
                      {"type": "AxisHoldButton", "axis": axis, "value": value})
    b["components"][0]["anchorMin"] = b["components"][0]["anchorMax"] = anchor
    return b


def pallet_stacker_panel(scene):
    """The stacker's panel: the dozer panel's driving, camera and recover buttons, and the two
    FORKS buttons that PalletJack's pointer operations follow (the keys of the same motion go
    through the PalletHand axis)."""
    dozer = next(c for c in scene["objects"] if c.get("name") == "Canvas")
    dozer = next(c for c in dozer["children"] if c.get("name") == "DozerControls")
    keep = [c for c in dozer["children"]
            if c.get("name") in ("btnCamera", "btnLeft", "btnRight", "btnGas", "btnBrake", "btnRecover")]
    jack = "Levels/Level18/Stacker"

    def trigger(down, up):
        return {"type": "PointerEventTrigger",
                "onPointerDown": [{"target": jack, "component": "PalletJack", "op": down}],
                "onPointerUp": [{"target": jack, "component": "PalletJack", "op": up}]}
    # The forks stand over the brake, in the inner column: over the gas they would reach up to
    # the camera and recover buttons on a short phone once the left-handed layout brings them
    # to the left at a large control size.
    forks = [_panel_button("btnForksUp", [-310, 450], "\u25b2", "FORKS", "PalletHand", 1,
                           trigger("UpPointerDown", "UpPointerUp")),
             _panel_button("btnForksDown", [-310, 290], "\u25bc", "FORKS", "PalletHand", -1,
                           trigger("DownPointerDown", "DownPointerUp"))]
    return {"name": "PalletStackerControls",
            "_note": "The pallet stacker: steering on the left, drive and the forks on the right.",
            "active": False,
            "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1],
                            "sizeDelta": [0, 0]}],
            "children": keep + forks}


# --- Level 19: the robot cell of the site's fabrication shop -------------------------------
# Two cast brackets wait on the bench at +Z; the robot lifts each into its green fixture on the
# conveyor at -Z, which carries them on to the welders. The operator's view looks along +X from
# behind the arm (-X), so with +Y up the bench is on the right of the screen and the conveyor on
# the left; the arm's own `Left` limit (+Z) is thus on the operator's right.
WORKSHOP = "models/workshop.glb"


def shop(node, name, pos, yaw=0.0):
    return model_part(WORKSHOP, node, name, pos, yaw)


def level19():
    g = "Levels/Level19"
    floor = box("Floor", [0, -0.1, 0], [40, 0.2, 40], [1, 1, 1], "textures/concrete.png", [4, 4],
                collider=True, casts=False, detail=False)
    shed = wmodel("ShedFrame", "Shed", [3, 0, 0], 90)
    back_wall = {"name": "BackWall", "position": [15.2, 3.5, 0],
                 "components": [{"type": "BoxCollider", "size": [0.1, 7, 24.4]}]}
    arm = {"prefab": "robot_arm", "name": "RobotArm", "position": [0, 0, 0]}
    # The bench is the parts' stand: each casting hangs on it by its joint until gripped.
    bench = shop("PartsTable", "Table", [0.6, 0, 1.1])
    bench["components"] = [{"type": "Rigidbody", "mass": 80, "isKinematic": True},
                           {"type": "BoxCollider", "center": [0, 0.4, 0], "size": [1.6, 0.8, 0.8]}]
    parts = []
    for i, x in enumerate((0.3, 0.9)):
        part = shop("Casting", f"Casting{i + 1}", [x, 0.8, 1.1])
        part["tag"] = "Connect"
        part["components"] = [
            {"type": "Rigidbody", "mass": 8, "angularDrag": 1},
            {"type": "BoxCollider", "center": [0, 0.12, 0], "size": [0.3, 0.24, 0.3]},
            {"type": "CharacterJoint", "connectedBody": g + "/Table", "anchor": [0, 0.24, 0],
             "swing1Limit": 10,
             "swing2Limit": 10, "lowTwistLimit": -5, "highTwistLimit": 5}]
        parts.append(part)
    belt = shop("Conveyor", "Conveyor", [0.6, 0, -1.1])
    belt["components"] = [{"type": "BoxCollider", "center": [0, 0.45, 0], "size": [5, 0.9, 0.7]}]
    fixtures, zones = [], []
    for i, x in enumerate((0.3, 0.9)):
        n = i + 1
        fixtures.append(box(f"Fixture{n}", [x, 0.91, -1.1], [0.4, 0.02, 0.4], [0.2, 0.22, 0.25]))
        fixtures.append({"name": f"Seat{n}", "active": False, "position": [x, 0.92, -1.1],
                         "components": [{"type": "MeshRenderer", "mesh": "box", "center": [0, 0.12, 0],
                                         "size": [0.3, 0.24, 0.3], "color": [0.1, 0.9, 0.2, 0.4]}]})
        zone = {"name": f"Drop{n}", "position": [x, 1.07, -1.1], "components": [
            {"type": "MarkerRenderer", "mesh": "box", "center": [0, -0.14, 0], "size": [0.42, 0.02, 0.42],
             "height": 0.3, "color": [0.1, 0.9, 0.2, 1], "castShadows": False},
            {"type": "BoxCollider", "isTrigger": True, "size": [0.4, 0.3, 0.4]}]}
        if n == 1:
            zone["components"].append({"type": "Drop1", "rooftop": g + "/Seat1", "Dropnext": g + "/Drop2"})
        else:
            zone["components"].append({"type": "Drop2", "rooftop": g + "/Seat2", "DropPrevious": g + "/Drop1"})
        zones.append(zone)
    # The cell's safety fence round the arm, open at the operator's side, and the shop about it.
    guard = []
    for i, (a, b) in enumerate([((-1.5, 2.6), (3.6, 2.6)), ((3.6, 2.6), (3.6, -2.6)),
                                ((3.6, -2.6), (-1.5, -2.6))]):
        guard += fence_line(f"Guard{i}_", a, b)
    dressing = stock("Shop", [("rebar", 8, 6, 0), ("rebar", 8, 8, 5), ("pipe_stack", 9, -7, 90),
                              ("pallet_stack", -6, 7, 0), ("block_stack", -6, -8, 0)])
    dressing += [prop("skip", "Skip", 12, 0, 90), prop("floodlight", "Floodlight", -8, 0, 90)]
    dressing += compound("Welfare", -14, -10, 90)
    dressing += fence_line("FenceW", (-18, -18), (-18, 18)) + fence_line("FenceN", (-18, 18), (18, 18))
    dressing += fence_line("FenceS", (-18, -18), (18, -18))
    return {
        "name": "Level19", "active": False,
        "components": [{"type": "Level4", "LoaderControls": "Canvas/RobotArmControls"},
                       {"type": "CameraTarget", "targets": [g + "/Drop1", g + "/Drop2"]}],
        "children": [floor, shed, back_wall, arm, bench] + parts + [belt] + fixtures + zones +
                    [{"name": "Site", "children": guard + dressing}],
    }


def robot_arm_panel(scene):
    """The robot arm's panel: the gripper's three directions as hold buttons, left and right
    on the left, up, down, out and in on the right; the release button and the camera."""
    release = _panel_button("btnRelease", [-310, 490], "\u2193", "RELEASE", "", 0, {
        "type": "Button",
        "onClick": [{"target": "Levels/Level19/RobotArm/Reach/Gripper", "component": "Connectable",
                     "op": "Detach"}]})
    release["children"][2]["components"][2] = {"type": "KeyHint", "command": "unload", "maxKeys": 1}
    release["components"][2]["command"] = "unload"
    return {"name": "RobotArmControls",
            "_note": "The robot arm: left and right on the left, up, down, out and in on the right.",
            "active": False,
            "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1],
                            "sizeDelta": [0, 0]}],
            "children": [
                {"prefab": "btn_camera", "name": "btnCamera"},
                # As the operator sees it: +1 moves toward the arm's `Right` limit (-Z), which is
                # on the left of the screen.
                _hold_button("btnLeft", [130, 130], "\u25c0", "LEFT", "RobotLeftRight", 1, [0, 0]),
                _hold_button("btnRight", [310, 130], "\u25b6", "RIGHT", "RobotLeftRight", -1, [0, 0]),
                _hold_button("btnUp", [-130, 310], "\u25b2", "UP", "RobotUpDown", 1, [1, 0]),
                _hold_button("btnDown", [-130, 130], "\u25bc", "DOWN", "RobotUpDown", -1, [1, 0]),
                _hold_button("btnOut", [-310, 310], "OUT", "REACH", "RobotForBack", 1, [1, 0]),
                _hold_button("btnIn", [-310, 130], "IN", "REACH", "RobotForBack", -1, [1, 0]),
                release]}


# --- Level 20: the survey flight -----------------------------------------------------------
# The flyer lifts off its pad at the south of the site, flies the survey line through the
# three rings over the works (the next one lit at a time) and lands on the pad on the far side.
FLYER = "models/flyer.glb"
RINGS = [((0, 6, 22), 0), ((14, 9, 42), 35), ((4, 7, 62), -30)]
PAD = (-8, 0, 78)


def level20():
    g = "Levels/Level20"
    ground = box("Ground", [0, -0.1, 40], [80, 0.2, 120], [0.5, 0.47, 0.4], collider=True,
                 casts=False)
    start = {"model": {"file": FLYER, "node": "LandingPad"}, "name": "StartPad", "position": [0, 0, 0],
             "components": [{"type": "BoxCollider", "center": [0, 0.1, 0], "size": [6, 0.2, 6]}]}
    flyer = {"prefab": "flyer", "name": "Flyer", "position": [0, 0.85, 0]}
    rings = []
    for i, ((x, y, z), yaw) in enumerate(RINGS):
        rings.append({"name": f"Ring{i + 1}", "position": [x, y, z], "rotation": [0, yaw, 0],
                      "components": [{"type": "BoxCollider", "isTrigger": True, "size": [4.2, 4.2, 0.8]},
                                     {"type": "Checkpoint"}],
                      "children": [{"model": {"file": FLYER, "node": "FlightRing"}, "name": "Ring"}]})
    route = {"name": "Route", "components": [{"type": "CheckpointController", "CheckpointsList":
                                              [f"{g}/Ring{i + 1}" for i in range(len(RINGS))]}]}
    pad = {"model": {"file": FLYER, "node": "LandingPad"}, "name": "LandingPad", "position": list(PAD),
           "components": [{"type": "BoxCollider", "center": [0, 0.1, 0], "size": [6, 0.2, 6]}]}
    # Entered only with the skids a hand's breadth over the pad.
    touchdown = {"prefab": "zone_marker", "name": "Touchdown", "position": [PAD[0], 0.35, PAD[2]],
                 "overrides": [{"path": ".", "components": {
                     "MarkerRenderer": {"mesh": "box", "center": [0, -0.13, 0], "size": [5.6, 0.04, 5.6],
                                        "color": [0.2, 1.0, 0.3, 1]},
                     "BoxCollider": {"size": [5, 0.3, 5]}},
                     "add": [{"type": "Completion"}]}]}
    # The works the line surveys: a haul road, stock and cabins, under the rings.
    dressing = stock("Works", [("pipe_stack", 10, 30, 20), ("block_stack", -8, 40, 0),
                               ("rebar", 18, 50, 90), ("pallet_stack", -12, 55, 0),
                               ("sand_pile", 20, 65, 0), ("gravel_pile", -18, 20, 0)])
    dressing += compound("Welfare", 20, 8, -90)
    dressing += [prop("floodlight", "Floodlight0", -14, 70, 90), prop("floodlight", "Floodlight1", 24, 36, -90),
                 prop("skip", "Skip", -16, 30, 0)]
    dressing += fence_line("FenceW", (-30, -10), (-30, 95)) + fence_line("FenceE", (30, -10), (30, 95))
    dressing += fence_line("FenceN", (-30, 95), (30, 95)) + fence_line("FenceS", (-30, -10), (30, -10))
    return {
        "name": "Level20", "active": False,
        "components": [{"type": "Level4", "LoaderControls": "Canvas/FlyerControls"},
                       # Each ring while it is the one to fly through, then the pad.
                       {"type": "CameraTarget",
                        "targets": [g + "/" + r["name"] for r in rings] + [g + "/Touchdown"]}],
        # The flyer is put back on its start pad past the ground's edge or 50 m up.
        "children": [ground, start, flyer, route] + rings + [pad, touchdown,
                                                             {"name": "Site", "children": dressing},
                                                             levelgen.recovery(g, "Flyer", levelgen.ground_area(ground))],
    }


def flyer_panel(scene):
    """The flyer's panel: turning on the left, thrust, reverse thrust, up and down on the right;
    the camera and the dozer panel's recover button at the top left."""
    dozer = next(c for c in scene["objects"] if c.get("name") == "Canvas")
    dozer = next(c for c in dozer["children"] if c.get("name") == "DozerControls")
    recover = next(c for c in dozer["children"] if c.get("name") == "btnRecover")
    return {"name": "FlyerControls",
            "_note": "The flyer: turn on the left; thrust, reverse thrust and climb or sink on the right.",
            "active": False,
            "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1],
                            "sizeDelta": [0, 0]}],
            "children": [
                {"prefab": "btn_camera", "name": "btnCamera"},
                _hold_button("btnLeft", [130, 130], "\u25c0", "TURN", "Steer", -1, [0, 0]),
                _hold_button("btnRight", [310, 130], "\u25b6", "TURN", "Steer", 1, [0, 0]),
                _hold_button("btnThrust", [-130, 130], "\u25b2", "THRUST", "Thrust", 1, [1, 0]),
                _hold_button("btnReverse", [-310, 130], "\u25bc", "REVERSE", "Thrust", -1, [1, 0]),
                _hold_button("btnUp", [-130, 310], "\u2191", "CLIMB", "Vertical", 1, [1, 0]),
                _hold_button("btnDown", [-130, 490], "\u2193", "SINK", "Vertical", -1, [1, 0]),
                recover]}


LEVELS = {8: ("08-train", level8), 18: ("18-pallet-stacker", level18),
          19: ("19-robot-arm", level19), 20: ("20-survey-flight", level20)}


PANELS = {"pallet-stacker-controls": pallet_stacker_panel, "robot-arm-controls": robot_arm_panel,
          "flyer-controls": flyer_panel}


def main():
    out = levelgen.Output(__file__)
    scene = out.read("scenes/GamePlay.json")
    for name, build in PANELS.items():
        out.write(f"panels/{name}.json", build(scene))
    for n, (name, build) in LEVELS.items():
        out.write(f"levels/{name}.json", build())


if __name__ == "__main__":
    main()
