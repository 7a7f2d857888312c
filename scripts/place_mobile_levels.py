#!/usr/bin/env python3
"""Lays out the mobile-crane, cement-mixer and road-roller levels.

Writes each of the level files it owns whole (data/levels/05-mobile-crane.json, ...). The play
scene that includes them is edited by hand. Run it again after changing a layout here.
"""
import json
import math
import os

import site_dressing as site

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
LEVELS = os.path.join(ROOT, "data", "levels")


def _r(v):
    return round(v, 3)


def box(name, pos, size, color, collider=True, rot=None, tag=None):
    o = {"name": name, "position": [_r(p) for p in pos], "components": []}
    if rot:
        o["rotation"] = rot
    if tag:
        o["tag"] = tag
    if collider:
        o["components"].append({"type": "BoxCollider", "size": size})
    o["components"].append({"type": "MeshRenderer", "mesh": "box", "size": size, "color": color})
    return o


def ground(template, name, pos, size):
    return {"prefab": template, "name": name, "position": pos, "overrides": [{"path": ".", "components": {
        "MeshRenderer": {"size": size}, "BoxCollider": {"size": size}}}]}


def zone(name, component, pos, yaw, color, active=True):
    o = {"prefab": "zone_marker", "name": name, "position": pos, "rotation": [0, yaw, 0],
         "overrides": [{"path": ".", "components": {"MeshRenderer": {"color": color}},
                        "add": [component]}]}
    if not active:
        o["active"] = False
    return o


# --- Level 5: the mobile crane unloads a delivery lorry -------------------------------------
# The crane stands at the origin on its outriggers; its slewing axis is 2.5 m behind, and at
# slew angle a the boom points along (-sin a, -cos a). Everything out of the hook's reach
# (about 20 m) that stands taller than a kerb.
SLEW_CENTRE = (0.0, -2.5)


def slew_point(r, a_deg, y):
    a = math.radians(a_deg)
    return [_r(SLEW_CENTRE[0] - r * math.sin(a)), y, _r(SLEW_CENTRE[1] - r * math.cos(a))]


LORRY_ANGLE = 62
BAY_ANGLE = -48


def building_frame(name, centre, yaw):
    """A concrete frame going up: ground slab, columns, a first-floor slab on half of it and a
    block wall started along its back."""
    concrete = [0.72, 0.71, 0.68]
    parts = [box("Slab", [0, 0.15, 0], [12, 0.3, 9], concrete)]
    for i, x in enumerate((-5.7, -1.9, 1.9, 5.7)):
        for j, z in enumerate((-4.2, 0, 4.2)):
            parts.append(box(f"Column{i}{j}", [x, 1.9, z], [0.4, 3.2, 0.4], concrete))
    parts.append(box("FloorSlab", [-3.8, 3.65, 0], [4.4, 0.3, 9], concrete))
    parts.append(box("BackWall", [0, 1.0, 4.3], [11, 1.7, 0.3], [0.62, 0.6, 0.57]))
    parts.append(box("Rebar", [-3.8, 4.0, 0], [4.2, 0.05, 8.8], [0.45, 0.3, 0.2], collider=False))
    return {"name": name, "position": [_r(centre[0]), 0, _r(centre[1])], "rotation": [0, _r(yaw), 0],
            "children": parts}


def level5():
    g = "Levels/Level5"
    hook = g + "/MobileCrane/Hook/HookTrigger"
    lorry = slew_point(10.5, LORRY_ANGLE, 1.2)
    lorry_yaw = LORRY_ANGLE + 180  # its cab away from the crane, the bed toward it
    a = math.radians(LORRY_ANGLE)
    along = (-math.sin(a), -math.cos(a))
    loads = []
    for name, prefab, d, y in (("Load1", "load_crate", 0.2, 2.23), ("Load2", "load_steel", -1.95, 2.13)):
        loads.append({"prefab": prefab, "name": name,
                      "position": [_r(lorry[0] + along[0] * d), y, _r(lorry[2] + along[1] * d)],
                      "rotation": [0, lorry_yaw, 0]})
    zones = [
        zone("DropArea1", {"type": "Level_5.DropArea1", "rope": hook, "DropPoint2": g + "/DropArea2"},
             slew_point(12, BAY_ANGLE, 0.75), BAY_ANGLE, [0.1, 0.9, 0.2, 0.45]),
        zone("DropArea2", {"type": "Level_5.DropArea2", "rope": hook},
             slew_point(8.5, BAY_ANGLE, 0.75), BAY_ANGLE, [0.95, 0.8, 0.1, 0.45]),
    ]
    b = math.radians(BAY_ANGLE)
    frame_at = (SLEW_CENTRE[0] - 23 * math.sin(b), SLEW_CENTRE[1] - 23 * math.cos(b))
    return {
        "name": "Level5", "active": False,
        "_note": "Mobile crane: unload the delivery lorry, the crate into DropArea1, then the steel into DropArea2, beside the new building.",
        "components": [{"type": "Level5", "vehicleCamera": "VehicleCamera",
                        "craneCamera": g + "/MobileCrane/View",
                        "CraneControlz": "Canvas/MobileCraneControls"}],
        "children": [
            {"name": "Yard", "position": [0, -0.1, 0], "components": [
                {"type": "BoxCollider", "size": [90, 0.2, 90]},
                {"type": "MeshRenderer", "mesh": "box", "size": [90, 0.2, 90], "color": [0.55, 0.52, 0.45]}]},
            ground("ground_concrete", "CranePad", [0, 0.02, -1.5], [10, 0.2, 15]),
            {"prefab": "mobile_crane", "name": "MobileCrane", "position": [0, 0, 0]},
            {"name": "Lorry", "model": {"file": "models/truck.glb", "node": "Truck"},
             "position": lorry, "rotation": [0, lorry_yaw, 0],
             "components": [{"type": "BoxCollider", "center": [0, 0.1, 0], "size": [2.2, 0.8, 5.6]}]},
            {"name": "Loads", "children": loads},
        ] + zones + [
            {"name": "Deliveries", "components": [
                {"type": "DeliveryCounter", "deliveredClip": "sounds/delivered.wav",
                 "zones": [f"{g}/{z['name']}" for z in zones], "label": "Canvas/pnGamePlay/txtDeliveries"}]},
            building_frame("NewBuilding", frame_at, BAY_ANGLE + 180),
            {"name": "Site", "_note": "Fence, access road and site clutter, all out of the hook's reach.",
             "children":
                 site.perimeter("Perimeter", 40, gaps=[("W", -20, -10)])
                 + site.haul_road("Access", [(-44, -15), (-24, -15)], width=7, fences=False)
                 + site.compound("Welfare", 24, 24, 200)
                 + site.stock("Stock", [
                     ("block_stack", 26, 2, 5), ("block_stack", 27.5, 2.4, -6), ("pallet_stack", 27, 5.5, 10),
                     ("rebar", 8, 29, 80), ("rebar", 9.5, 29.5, 85), ("pipe_stack", -4, 30, 0),
                     ("sand_pile", -27, 14, 0), ("gravel_pile", -28, 24, 30),
                     ("floodlight", -25, -30, 45), ("floodlight", 28, -28, -40), ("floodlight", 0, 34, 180),
                     ("barrier", -26, -11, 0), ("barrier", -26, -19, 0),
                     ("cone", -22, -12, 0), ("cone", -22, -18, 0), ("cone", 3.5, 4.5, 0), ("cone", -3.5, 4.5, 0)])},
        ],
    }


def write(number, slug, level):
    path = os.path.join(LEVELS, f"{number:02d}-{slug}.json")
    with open(path, "w") as f:
        json.dump(level, f, indent=1, ensure_ascii=False)
        f.write("\n")


def main():
    write(5, "mobile-crane", level5())


if __name__ == "__main__":
    main()
