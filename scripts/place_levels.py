#!/usr/bin/env python3
"""Lays out the tutorial, truck, crane, roof-fitting and power-line levels.

Writes each of the level files it owns whole (data/levels/01-tutorial.json, 02-truck-route,
03-tower-crane, 09-roof-fitting, 10-power-line), and only the "Site" object of the excavator
levels (11-13); the rest of those and the other level files, and the play scene that includes
them, are edited by hand. The level scripts' fields of levels 2 and 3 and the tutorial's hints
are kept from their files. Run it again after changing a layout here; it fails when the play
scene does not include or list one of its levels. Takes the data folder as its argument (see
levelgen).
"""
import math
import sys

import levelgen
from levelgen import site, yard, zone

SCENE = "scenes/GamePlay.json"


def polar(r, deg, y):
    a = math.radians(deg)
    return [round(r * math.sin(a), 3), y, round(r * math.cos(a), 3)]


PICK_ANGLE = 0
DROP_ANGLE = -30
RADII = [15.5, 11.5, 7.5]


def level3(old):
    g = "Levels/Level3"
    loads = [("Load1", "load_crate", 0.5), ("Load2", "load_pallet", 0.45), ("Load3", "load_steel", 0.4)]
    zones = [
        zone("DropArea1", {"type": "DropArea1", "rope": g + "/TowerCrane/Hook/HookTrigger",
                           "DropPoint2": g + "/DropArea2", "Droppoint3": g + "/DropPoint3"},
             polar(RADII[0], DROP_ANGLE, 0.75), DROP_ANGLE, [0.1, 0.9, 0.2, 0.45]),
        zone("DropArea2", {"type": "DropArea2", "rope": g + "/TowerCrane/Hook/HookTrigger",
                           "Droppoint3": g + "/DropPoint3"},
             polar(RADII[1], DROP_ANGLE, 0.75), DROP_ANGLE, [0.95, 0.8, 0.1, 0.45]),
        zone("DropPoint3", {"type": "DropPoint3", "rope": g + "/TowerCrane/Hook/HookTrigger"},
             polar(RADII[2], DROP_ANGLE, 0.75), DROP_ANGLE, [0.2, 0.5, 1.0, 0.45]),
    ]
    return {
        "name": "Level3", "active": False,
        "_note": "Tower crane: three loads, one after another, into DropArea1, DropArea2, DropPoint3.",
        "components": old["components"],
        "children": [
            yard(),
            {"prefab": "tower_crane", "name": "TowerCrane", "overrides": [
                {"path": "Hook/HookTrigger", "components": {"AttachOnCollision_Tarvo": {
                    "btnDrop": "Canvas/CraneControls/btnDrop"}}}]},
            {"name": "Loads", "children": [
                {"prefab": p, "name": n, "position": polar(r, PICK_ANGLE, y)}
                for (n, p, y), r in zip(loads, RADII)]},
        ] + zones + [
            {"name": "Deliveries", "components": [
                {"type": "DeliveryCounter", "deliveredClip": "sounds/delivered.wav",
                 "zones": [f"{g}/{z['name']}" for z in zones], "label": "Canvas/pnGamePlay/txtDeliveries"}]},
        ] + site.crane_site(),
    }


STAND_HEIGHT = 1.4


def stand(name, pos):
    """A trestle the roof piece waits on, high enough for the hook to reach; the piece's joint
    holds it to the trestle until the crane's connector takes it over."""
    h = STAND_HEIGHT
    return {"name": name, "position": [pos[0], h / 2, pos[2]], "components": [
        {"type": "Rigidbody", "mass": 200, "isKinematic": True},
        {"type": "BoxCollider", "size": [1.6, h, 1.6]}],
        "children": [{"name": "Trestle", "model": {"file": "models/props.glb", "node": "Trestle"},
                      "position": [0, -h / 2, 0]}]}


def roof(name, pos, stand_path):
    return {"name": name, "tag": "Connect", "position": pos, "components": [
        {"type": "Rigidbody", "mass": 60, "angularDrag": 1},
        {"type": "BoxCollider", "size": [2.6, 0.25, 2.6]},
        {"type": "MeshRenderer", "mesh": "box", "size": [2.6, 0.25, 2.6], "color": [0.7, 0.2, 0.15]},
        {"type": "CharacterJoint", "connectedBody": stand_path, "anchor": [0, 0.35, 0],
         "swing1Limit": 20, "swing2Limit": 20,
         "lowTwistLimit": -10, "highTwistLimit": 10}],
        "children": [{"name": "Ridge", "position": [0, 0.2, 0], "components": [
            {"type": "MeshRenderer", "mesh": "wedge", "size": [2.6, 0.3, 2.6], "color": [0.6, 0.15, 0.1]}]}]}


def house(name, r):
    return {"name": name, "position": polar(r, DROP_ANGLE, 1.5), "rotation": [0, DROP_ANGLE, 0],
            "components": [
                {"type": "BoxCollider", "size": [3, 3, 3]},
                {"type": "MeshRenderer", "mesh": "box", "size": [3, 3, 3], "color": [0.9, 0.88, 0.8]}],
            "children": [{"name": "Door", "position": [0, -0.8, 1.51], "components": [
                {"type": "MeshRenderer", "mesh": "box", "size": [0.8, 1.4, 0.05], "color": [0.4, 0.25, 0.15]}]}]}


def rooftop(name, r):
    """The roof's ghost on its house; its slot shows it while that slot is the one to fill."""
    return {"name": name, "active": False, "position": polar(r, DROP_ANGLE, 3.125), "rotation": [0, DROP_ANGLE, 0],
            "components": [{"type": "MeshRenderer", "mesh": "box", "size": [2.6, 0.25, 2.6],
                            "color": [0.7, 0.2, 0.15, 0.5]}]}


def slot(name, component, r, active=True):
    o = {"name": name, "position": polar(r, DROP_ANGLE, 3.9), "rotation": [0, DROP_ANGLE, 0],
         "components": [
             {"type": "MarkerRenderer", "mesh": "box", "center": [0, -0.77, 0], "size": [3.1, 0.06, 3.1],
              "color": [0.1, 0.9, 0.2, 1], "castShadows": False, "beacon": True, "beaconHeight": 14},
             {"type": "BoxCollider", "isTrigger": True, "size": [3.1, 1.6, 3.1]},
             component]}
    if not active:
        o["active"] = False
    return o


ROOF_RADII = [15.5, 9.5]


def level9():
    g = "Levels/Level9"
    return {
        "name": "Level9", "active": False,
        "_note": "Roof fitting: the crane's joint connector sets two roof pieces onto the houses, Drop1 then Drop2.",
        "components": [{"type": "Level3", "vehicleCamera": "VehicleCamera", "CraneControlz": "Canvas/CraneControls"},
                       {"type": "CameraTarget", "targets": ["Levels/Level9/Drop1", "Levels/Level9/Drop2"]}],
        "children": [
            yard(),
            {"prefab": "tower_crane", "name": "TowerCrane", "overrides": [
                {"path": "Hook/HookTrigger", "active": False},
                {"path": "Hook", "add": [{"type": "Connectable", "connectedTag": "Connect"}]}]},
            stand("Stand1", polar(ROOF_RADII[0], PICK_ANGLE, 0)),
            stand("Stand2", polar(ROOF_RADII[1], PICK_ANGLE, 0)),
            roof("Roof1", polar(ROOF_RADII[0], PICK_ANGLE, STAND_HEIGHT + 0.125), g + "/Stand1"),
            roof("Roof2", polar(ROOF_RADII[1], PICK_ANGLE, STAND_HEIGHT + 0.125), g + "/Stand2"),
            house("House1", ROOF_RADII[0]), house("House2", ROOF_RADII[1]),
            rooftop("Rooftop1", ROOF_RADII[0]), rooftop("Rooftop2", ROOF_RADII[1]),
            slot("Drop1", {"type": "Drop1", "rooftop": g + "/Rooftop1", "Dropnext": g + "/Drop2"}, ROOF_RADII[0]),
            slot("Drop2", {"type": "Drop2", "rooftop": g + "/Rooftop2", "DropPrevious": g + "/Drop1"}, ROOF_RADII[1]),
        ] + site.crane_site(),
    }


FINISH = [14, 0.5, 70]
# Gates of the guided route, the last one on the finish point, so the arrow ends there.
GATES = [(0, 20), (0, 40), (14, 62), (FINISH[0], FINISH[2])]


def gate(name, x, z):
    return {"prefab": "zone_marker", "name": name, "position": [x, 1.0, z], "overrides": [
        {"path": ".", "components": {
            "MeshRenderer": {"color": [0.2, 0.6, 1.0, 0.5], "center": [0, -0.96, 0], "size": [5.2, 0.06, 5.2]},
            "BoxCollider": {"size": [5, 2, 5]}},
         "add": [{"type": "Checkpoint"}]}]}


def arrow():
    """Floats above the cab and turns toward the next gate."""
    paint = [1.0, 0.85, 0.1]
    return {"name": "Arrow", "position": [0, 2.8, 0], "components": [
        {"type": "LookAtTargetController", "smooth": True, "damping": 6}],
        "children": [
            {"name": "Shaft", "position": [0, 0, -0.3], "components": [
                {"type": "MeshRenderer", "mesh": "box", "size": [0.25, 0.15, 1.4], "color": paint}]},
            {"name": "HeadLeft", "position": [-0.25, 0, 0.35], "rotation": [0, 40, 0], "components": [
                {"type": "MeshRenderer", "mesh": "box", "size": [0.2, 0.15, 0.9], "color": paint}]},
            {"name": "HeadRight", "position": [0.25, 0, 0.35], "rotation": [0, -40, 0], "components": [
                {"type": "MeshRenderer", "mesh": "box", "size": [0.2, 0.15, 0.9], "color": paint}]}]}


def level2(old):
    g = "Levels/Level2"
    names = [f"Gate{i + 1}" for i in range(len(GATES))]
    return {
        "name": "Level2", "active": False,
        "_note": "Truck drive: through the gates the arrow points at, one after another, to the Completion point at the far end of the site road.",
        "components": old["components"],
        "children": [
            {"name": "Road", "position": [0, -0.1, 30], "components": [
                {"type": "BoxCollider", "size": [60, 0.2, 110]},
                {"type": "MeshRenderer", "mesh": "box", "size": [60, 0.2, 110], "color": [0.4, 0.4, 0.42],
                 "castShadows": False}]},
            {"prefab": "truck", "name": "Truck", "position": [0, 1.2, 0], "children": [arrow()]},
            {"prefab": "zone_marker", "name": "Completion", "position": [FINISH[0], 1.0, FINISH[2]],
             "overrides": [{"path": ".", "components": {
                 "MeshRenderer": {"color": [0.95, 0.85, 0.1, 0.45], "center": [0, -0.97, 0], "size": [6.4, 0.06, 6.4]},
                 "BoxCollider": {"size": [6, 2, 6]}},
                 "add": [{"type": "Completion"}]}]},
            {"name": "Route", "components": [{"type": "CheckpointController",
                                              "CheckpointsList": [f"{g}/Route/{n}" for n in names],
                                              "Arrow": f"{g}/Truck/Arrow"}],
             "children": [gate(n, x, z) for n, (x, z) in zip(names, GATES)]},
        ] + [site.prop("cone", f"Cone{i}", x, z)
             for i, (x, z) in enumerate([(-3.2, 20), (3.2, 20), (-3.2, 40), (10, 62), (18, 62)])]
          + site.truck_route_site() + [levelgen.recovery(g, "Truck", ([-31, -2, -26], [31, 50, 86]))],
    }


def hint(name, row, text, active=True):
    """One line of the tutorial's hints, on a dark band across the top of the screen; `row` is
    where it starts, its group's HintStack closes the shown ones up so two never overlap."""
    o = {"name": name, "components": [
        {"type": "RectTransform", "anchorMin": [0.5, 1], "anchorMax": [0.5, 1],
         "anchoredPosition": [0, -200 - 95 * row], "sizeDelta": [1100, 84]},
        {"type": "Image", "color": [0.05, 0.05, 0.08, 0.72]}],
        "children": [{"name": "Text", "components": [
            {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
            {"type": "Text", "text": text, "fontSize": 46, "color": [1.0, 0.92, 0.55],
             "outline": True}]}]}
    if not active:
        o["active"] = False
    return o


def hint_stack(group, names):
    """Closes the shown hints of a group up under the top edge, in this order, whichever the
    triggers and the script have shown."""
    return {"type": "HintStack", "hints": [f"{group}/{n}" for n in names], "top": -215, "gap": 11}


def trigger(name, pos, size, component):
    return {"name": name, "position": pos, "components": [
        {"type": "BoxCollider", "isTrigger": True, "size": size}, component]}


GLOW = [0.6, 0.45, 0.05]


def ground_arrow(name, pos, yaw):
    """Glowing paint on the road, so it reads in the chase camera's low view."""
    paint = [1.0, 0.85, 0.1]
    return {"name": name, "position": pos, "rotation": [0, yaw, 0], "children": [
        {"name": "Shaft", "position": [0, 0, -1], "components": [
            {"type": "MeshRenderer", "mesh": "box", "size": [0.8, 0.05, 3], "color": paint, "emission": GLOW, "castShadows": False}]},
        {"name": "HeadLeft", "position": [-0.6, 0, 0.9], "rotation": [0, 40, 0], "components": [
            {"type": "MeshRenderer", "mesh": "box", "size": [0.6, 0.05, 2.2], "color": paint, "emission": GLOW, "castShadows": False}]},
        {"name": "HeadRight", "position": [0.6, 0, 0.9], "rotation": [0, -40, 0], "components": [
            {"type": "MeshRenderer", "mesh": "box", "size": [0.6, 0.05, 2.2], "color": paint, "emission": GLOW, "castShadows": False}]}]}


# The tutorial truck's route, from its start north, left at the first corner, right at the
# second, into the parking bay beside the crane (site.TUTORIAL_ROUTE is its road). Route points
# are (x, z); driving north, +X is on the left.
TUT_START = (-24, -40)
TUT_LEFT = (-24, -27)
TUT_RIGHT = (-13, -20)
TUT_BRAKE = (-10, -13)
TUT_REVERSE = (-10, -9)
TUT_BAY = (-10, -4)
# The crane's jib starts along +Z; the first hint slews it anticlockwise (seen from above, +Z
# towards +X), so the pallet lies that way and the zone further on, and every slew the hints
# ask for leads on to the goal.
TUT_ROUTE = ["LeaveStart", "TurnLeft", "TurnRight", "SlowDown", "BackUp"]  # in the truck's order
TUT_PICK_ANGLE = 35
TUT_DROP_ANGLE = 70


def level1(old):
    g = "Levels/Level1"
    ui = g + "/TutorialUI"
    truck_hints = ui + "/TruckHints"
    crane_hints = ui + "/CraneHints"
    return {
        "name": "Level1", "active": False,
        "_note": "Tutorial: drive the truck along the marked route (its hints go as each control is used), park it in the bay, then the crane takes over and lifts the pallet into the green zone.",
        "components": [
            {"type": "Level_1.Level1",
             "TruckControls": "Canvas/TruckControls", "CraneControls": "Canvas/CraneControls",
             "MixtureControls": "Canvas/MixtureControls", "Truck": g + "/Truck",
             "missionbtn": "Canvas/pnMission/btnMission",
             "gas_tut": truck_hints + "/Gas", "Rev_tut": truck_hints + "/Reverse",
             "brak_tut": truck_hints + "/Brake", "left_tut": truck_hints + "/Left",
             "rigt_tut": truck_hints + "/Right",
             "BodyLeft_tut": crane_hints + "/SlewBack", "BodyRight_tut": crane_hints + "/Slew",
             "PulyForward_tut": crane_hints + "/TrolleyOut", "PulyBackward_tut": crane_hints + "/TrolleyBack",
             "RopeDown_tut": crane_hints + "/RopeDown", "RopeUp_tut": crane_hints + "/RopeUp",
             "CraneControlTut": crane_hints,
             "gas_brake": "GasBrake", "handbrake": "Handbrake", "steer": "Steer", "ropecontroll": "Rope"},
            {"type": "CraneTutorialAI",
             "BodyLeft_tut": crane_hints + "/SlewBack", "BodyRight_tut": crane_hints + "/Slew",
             "PulyForward_tut": crane_hints + "/TrolleyOut", "PulyBackward_tut": crane_hints + "/TrolleyBack",
             "RopeDown_tut": crane_hints + "/RopeDown", "RopeUp_tut": crane_hints + "/RopeUp"},
            # The truck's camera leads along the route points to the bay, the crane's to the zone.
            {"type": "CameraTarget", "targets": [f"{g}/Route/{n}" for n in TUT_ROUTE] + [g + "/Bay", g + "/DropArea"]}],
        "children": [
            yard(110),
            {"prefab": "tower_crane", "name": "TowerCrane", "overrides": [
                {"path": "Hook/HookTrigger", "components": {"AttachOnCollision_Tarvo": {
                    "btnDrop": "Canvas/CraneControls/btnDrop"}}}]},
            {"prefab": "load_pallet", "name": "Pallet", "position": polar(RADII[1], TUT_PICK_ANGLE, 0.45)},
            zone("DropArea", {"type": "DropArea", "rope": g + "/TowerCrane/Hook/HookTrigger"},
                 polar(RADII[1], TUT_DROP_ANGLE, 0.75), TUT_DROP_ANGLE, [0.1, 0.9, 0.2, 0.45]),
            {"prefab": "truck", "name": "Truck", "tag": "Loader",
             "position": [TUT_START[0], 1.2, TUT_START[1]]},
            {"prefab": "zone_marker", "name": "Bay", "position": [TUT_BAY[0], 1.0, TUT_BAY[1]], "overrides": [
                {"path": ".", "components": {
                    "MeshRenderer": {"color": [0.95, 0.85, 0.1, 0.5], "center": [0, -0.96, 0], "size": [4.4, 0.06, 7.4], "mesh": "box"},
                    "BoxCollider": {"size": [4, 2, 7]}},
                 "add": [{"type": "Level_1.TruckParking",
                          "WellDoneText": "Canvas/pnGamePlay/WellDoneText",
                          "TruckControls": "Canvas/TruckControls", "CraneControls": "Canvas/CraneControls",
                          "Accelerat": truck_hints + "/Gas", "Reverse": truck_hints + "/Reverse",
                          "Brake": truck_hints + "/Brake", "Left": truck_hints + "/Left",
                          "Right": truck_hints + "/Right",
                          "VehicleCamera": g + "/Truck/ChaseView", "rigCamera": g + "/TowerCrane/View"}]}]},
            ground_arrow("StartArrow", [TUT_START[0], 0.03, TUT_START[1] + 7], 0),
            ground_arrow("TurnArrow", [TUT_RIGHT[0] + 3, 0.03, TUT_RIGHT[1] + 1], 45),
            {"name": "Route", "children": [
                trigger("LeaveStart", [TUT_START[0], 1, TUT_START[1]], [6, 3, 8],
                        {"type": "OffPointingArrow", "Arrow": g + "/StartArrow"}),
                trigger("TurnLeft", [TUT_LEFT[0], 1, TUT_LEFT[1]], [8, 3, 4],
                        {"type": "LeftTutorialTrigger", "left_tut": truck_hints + "/Left"}),
                trigger("TurnRight", [TUT_RIGHT[0], 1, TUT_RIGHT[1]], [5, 3, 8],
                        {"type": "MoveRightTriggerScript", "Rigt_tut": truck_hints + "/Right",
                         "Arrow1": g + "/TurnArrow"}),
                trigger("SlowDown", [TUT_BRAKE[0], 1, TUT_BRAKE[1]], [8, 3, 3],
                        {"type": "BrakeTutorialScript", "Brak_tut": truck_hints + "/Brake"}),
                trigger("BackUp", [TUT_REVERSE[0], 1, TUT_REVERSE[1]], [8, 3, 3],
                        {"type": "ReverseTutorialtrigger", "Revers_tut": truck_hints + "/Reverse"}),
            ]},
        ] + [site.prop("cone", f"Cone{i}", x, z)
             for i, (x, z) in enumerate([(-20.8, -34), (-27.2, -34), (-7.6, -11), (-14, -11)])]
          + site.tutorial_site() + [tutorial_ui(old, truck_hints, crane_hints)]
          + [levelgen.recovery(g, "Truck", levelgen.ground_area(yard(110)),
                               home=([TUT_START[0], 1.2, TUT_START[1]], 0))],
    }


def tutorial_ui(old, truck_hints, crane_hints):
    """The hints' wording and layout are tuned by hand in the level file, where the hint layout
    test measures them; a file that has them keeps them."""
    if old:
        for o in old.get("children", []):
            if o.get("name") == "TutorialUI":
                return o
    # Under the play scene's canvas: hints guide play, and the panels that pause or end it
    # (level complete, game over) cover them.
    return {"name": "TutorialUI", "components": [{"type": "Canvas", "sortingOrder": -1}], "children": [
                {"name": "TruckHints", "components": [
                    {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
                    hint_stack(truck_hints, ["Gas", "Left", "Right", "Brake", "Reverse"])],
                 "children": [
                    hint("Gas", 0, "Hold GAS ▲ to drive forward"),
                    hint("Left", 1, "Hold STEER ◀ to turn left", False),
                    hint("Right", 2, "Hold STEER ▶ to turn right", False),
                    hint("Brake", 3, "Press HANDBRAKE to stop", False),
                    hint("Reverse", 4, "Hold BRAKE ▼ to slow down; keep holding to reverse", False)]},
                {"name": "CraneHints", "active": False, "components": [
                    {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
                    hint_stack(crane_hints, ["Slew", "SlewBack", "TrolleyOut", "TrolleyBack", "RopeDown", "RopeUp"])],
                 "children": [
                    hint("Slew", 0, "Hold SLEW ↺ to turn the crane"),
                    hint("SlewBack", 0, "Hold SLEW ↻ to turn it back", False),
                    hint("TrolleyOut", 1, "Hold TROLLEY OUT to run the trolley along the jib", False),
                    hint("TrolleyBack", 1, "Hold TROLLEY IN to bring the trolley back", False),
                    hint("RopeDown", 2, "Hold HOOK ▼ to let the hook down onto the pallet", False),
                    hint("RopeUp", 2, "Hold HOOK ▲ to lift, then carry the pallet to the green zone", False)]}]}



LINE_ANGLE = -30
LINE_HEIGHT = 5.5
LINE_SPAN = (6, 20)


def level10():
    """A power line runs out from the crane between the crate and the zone: carried high, the
    crate passes over it; the hook (tagged NonCollidable) touching it drops the crate and loses
    the level."""
    g = "Levels/Level10"
    mid = (LINE_SPAN[0] + LINE_SPAN[1]) / 2
    length = LINE_SPAN[1] - LINE_SPAN[0]
    def pole(name, r):
        return {"name": name, "position": polar(r, LINE_ANGLE, LINE_HEIGHT / 2 + 0.15), "components": [
        {"type": "BoxCollider", "size": [0.35, LINE_HEIGHT + 0.3, 0.35]},
        {"type": "MeshRenderer", "mesh": "cylinder", "size": [0.35, LINE_HEIGHT + 0.3, 0.35], "color": [0.45, 0.3, 0.2]}]}

    return {
        "name": "Level10", "active": False,
        "_note": "Power line: lift the crate over the live line into the zone; the hook touching the line drops the crate and the level is lost.",
        "components": [{"type": "Level3", "vehicleCamera": "VehicleCamera", "CraneControlz": "Canvas/CraneControls"},
                       {"type": "CameraTarget", "targets": ["Levels/Level10/DropArea"]}],
        "children": [
            yard(),
            {"prefab": "tower_crane", "name": "TowerCrane", "overrides": [
                {"path": "Hook", "tag": "NonCollidable"},
                {"path": "Hook/HookTrigger", "components": {"AttachOnCollision_Tarvo": {
                    "btnDrop": "Canvas/CraneControls/btnDrop"}}}]},
            {"prefab": "load_crate", "name": "Crate", "position": polar(RADII[1], PICK_ANGLE, 0.5)},
            zone("DropArea", {"type": "DropArea", "rope": g + "/TowerCrane/Hook/HookTrigger"},
                 polar(RADII[1], -60, 0.75), -60, [0.1, 0.9, 0.2, 0.45]),
            pole("PoleNear", LINE_SPAN[0]), pole("PoleFar", LINE_SPAN[1]),
            {"name": "PowerLine", "position": polar(mid, LINE_ANGLE, LINE_HEIGHT), "rotation": [0, LINE_ANGLE, 0],
             "components": [
                 {"type": "MeshRenderer", "mesh": "box", "size": [0.08, 0.08, length], "color": [0.9, 0.1, 0.1],
                  "castShadows": False},
                 {"type": "BoxCollider", "isTrigger": True, "size": [1.2, 1.2, length]},
                 {"type": "SetParent", "child": g + "/Crate", "Parent": g}]},
            {"name": "UnderTheLine", "_note": "Where a careless lift meets the line (the losing pilot aims here).",
             "position": polar(13, LINE_ANGLE, 0.5)},
        ] + site.crane_site(),
    }



def by_name(items, name):
    for o in items:
        if o.get("name") == name:
            return o
    sys.exit(f"GamePlay.json has no object '{name}'")


LEVEL_FILES = {1: "01-tutorial", 2: "02-truck-route", 3: "03-tower-crane", 9: "09-roof-fitting",
               10: "10-power-line"}


# Levels laid out by hand whose sites are dressed from here: only their object "Site" is
# written, in its place, and everything else in the file is kept as it stands.
DRESSED = {11: ("11-excavator-pipes", site.pipe_yard_site),
           12: ("12-compact-excavator-shaft", site.street_works_site),
           13: ("13-cutter-demolition", site.demolition_site)}


def level_path(n):
    return f"levels/{LEVEL_FILES[n]}.json"


def dress(out, name, make_site):
    path = f"levels/{name}.json"
    level = out.read(path)
    (new,) = make_site()
    children = level.setdefault("children", [])
    at = [i for i, o in enumerate(children) if o.get("name") == "Site"]
    if at:
        children[at[0]] = new
    else:
        children.append(new)
    # The rest of the file is laid out by hand: it does not name this script as its owner.
    out.write_json(path, level)


def main():
    out = levelgen.Output(__file__)

    def read_level(n):
        return out.read_if_there(level_path(n))

    # Level scripts' fields are set by hand in the files; the layout keeps them.
    built = {1: level1(read_level(1)), 2: level2(read_level(2)), 3: level3(read_level(3)), 9: level9(), 10: level10()}
    for n, level in built.items():
        out.write(level_path(n), level)

    for name, make_site in DRESSED.values():
        dress(out, name, make_site)

    # The play scene is edited by hand; say what it lacks rather than rewrite it.
    scene = out.read(SCENE)
    objects = scene["objects"]
    included = [o.get("include") for o in by_name(objects, "Levels")["children"]]
    listed = by_name(objects, "LevelManager")["components"][0]["Levels"]
    missing = [f"{out.path(SCENE)}: Levels has no include of levels/{LEVEL_FILES[n]}.json"
               for n in built if f"levels/{LEVEL_FILES[n]}.json" not in included]
    missing += [f"{out.path(SCENE)}: LevelManager does not list Levels/Level{n}" for n in built
                if f"Levels/Level{n}" not in listed]
    if missing:
        sys.exit("\n".join(missing))


if __name__ == "__main__":
    main()
