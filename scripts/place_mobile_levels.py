#!/usr/bin/env python3
"""Lays out the mobile-crane, cement-mixer and road-roller levels.

Writes each of the level files it owns whole (data/levels/05-mobile-crane.json, ...). The play
scene that includes them is edited by hand. Run it again after changing a layout here; it takes
the data folder as its argument (see levelgen).
"""
import math

import levelgen
from levelgen import box, rounded, site, yard, zone


def ground(template, name, pos, size):
    return {"prefab": template, "name": name, "position": pos, "overrides": [{"path": ".", "components": {
        "MeshRenderer": {"size": size}, "BoxCollider": {"size": size}}}]}


# --- Level 5: the mobile crane unloads a delivery lorry -------------------------------------
# The crane stands at the origin on its outriggers; its slewing axis is 2.5 m behind, and at
# slew angle a the boom points along (-sin a, -cos a). Everything out of the hook's reach
# (about 20 m) that stands taller than a kerb.
SLEW_CENTRE = (0.0, -2.5)


def slew_point(r, a_deg, y):
    a = math.radians(a_deg)
    return [rounded(SLEW_CENTRE[0] - r * math.sin(a)), y, rounded(SLEW_CENTRE[1] - r * math.cos(a))]


LORRY_ANGLE = 62
BAY_ANGLE = -48


def building_frame(name, centre, yaw):
    """A concrete frame going up: ground slab, columns, a first-floor slab on half of it and a
    block wall started along its back."""
    concrete = [0.72, 0.71, 0.68]
    parts = [box("Slab", [0, 0.15, 0], [12, 0.3, 9], concrete, collider=True)]
    for i, x in enumerate((-5.7, -1.9, 1.9, 5.7)):
        for j, z in enumerate((-4.2, 0, 4.2)):
            parts.append(box(f"Column{i}{j}", [x, 1.9, z], [0.4, 3.2, 0.4], concrete, collider=True))
    parts.append(box("FloorSlab", [-3.8, 3.65, 0], [4.4, 0.3, 9], concrete, collider=True))
    parts.append(box("BackWall", [0, 1.0, 4.3], [11, 1.7, 0.3], [0.62, 0.6, 0.57], collider=True))
    parts.append(box("Rebar", [-3.8, 4.0, 0], [4.2, 0.05, 8.8], [0.45, 0.3, 0.2]))
    return {"name": name, "position": [rounded(centre[0]), 0, rounded(centre[1])], "rotation": [0, rounded(yaw), 0],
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
                      "position": [rounded(lorry[0] + along[0] * d), y, rounded(lorry[2] + along[1] * d)],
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
                        "CraneControlz": "Canvas/MobileCraneControls"},
                       # The view keeps the zone the next load goes to in the picture.
                       {"type": "CameraTarget", "targets": [g + "/DropArea1", g + "/DropArea2"]}],
        "children": [
            yard(),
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


# --- The gravel patches of the paving levels ---------------------------------------------
def patch(name, pos, size=3.4):
    """A gravel patch on its sub-base: the finished concrete surface (its own renderer, off until
    the roller passes), the poured cement (its first child, hidden until the mixer's stream lands
    on it) and the timber formwork round it."""
    form = [0.55, 0.38, 0.2]
    half = size / 2 + 0.06
    boards = [box(f"Board{i}", [x, 0.08, z], [sx, 0.16, sz], form)
              for i, (x, z, sx, sz) in enumerate([(0, half, size + 0.24, 0.12), (0, -half, size + 0.24, 0.12),
                                                  (half, 0, 0.12, size), (-half, 0, 0.12, size)])]
    return {"name": name, "tag": "BajriPatches", "position": [rounded(pos[0]), 0.03, rounded(pos[1])], "components": [
        {"type": "BoxCollider", "size": [size, 0.06, size]},
        {"type": "MeshRenderer", "enabled": False, "mesh": "box", "size": [size, 0.06, size],
         "texture": "textures/concrete.png", "tile": [2, 2], "color": [0.92, 0.92, 0.9]}],
        "children": [
            {"name": "Cement", "active": False, "position": [0, 0.1, 0], "components": [
                {"type": "MeshRenderer", "mesh": "box", "size": [size - 0.2, 0.2, size - 0.2],
                 "color": [0.5, 0.5, 0.49]}]},
            {"name": "Gravel", "position": [0, 0.02, 0], "components": [
                {"type": "MeshRenderer", "mesh": "box", "size": [size, 0.002, size],
                 "texture": "textures/gravel.png", "tile": [1.5, 1.5], "color": [1, 1, 1]}]},
        ] + boards}


def mixer(g, name, pos, yaw=0, active=True):
    panel = "Canvas/MixerTruckControls"
    o = {"prefab": "mixer_truck", "name": name, "position": pos, "rotation": [0, yaw, 0],
         "overrides": [{"path": ".", "components": {"Mixture": {
             "onbtn": panel + "/btnMixerOn", "offbtn": panel + "/btnMixerOff",
             "unloadbtn": panel + "/btnUnload"}}}]}
    if not active:
        o["active"] = False
    return o


def house_site(name, centre, yaw):
    """A house going up at the head of the new drive: the frame, a garage opening and a skip."""
    frame = building_frame(name, centre, yaw)
    frame["children"].append(box("GarageLintel", [3.8, 2.9, -4.3], [3.2, 0.4, 0.3], [0.62, 0.6, 0.57],
                                 collider=True))
    return frame


PATCH_ROW = [-6.0, 0.0, 6.0]


# --- Level 6: the mixer pours the new drive -------------------------------------------------
def level6():
    g = "Levels/Level6"
    patches = [patch(f"Patch{i + 1}", (0, z)) for i, z in enumerate(PATCH_ROW)]
    return {
        "name": "Level6", "active": False,
        "_note": "Cement mixer: drive along the new drive and pour concrete onto each of its three gravel patches; won once all three show their cement.",
        "components": [{"type": "Level6", "MixtureControlz": "Canvas/MixerTruckControls"},
                       {"type": "CameraTarget", "targets": [f"{g}/Patches/{p['name']}" for p in patches]}],
        "children": [
            yard(),
            ground("ground_gravel", "SubBase", [0, 0.01, -2], [4.6, 0.2, 26]),
            mixer(g, "Mixer", [0, 1.2, -20]),
            {"name": "Patches", "children": patches},
            {"name": "Pours", "components": [
                {"type": "PatchCounter", "patches": [f"{g}/Patches/{p['name']}" for p in patches],
                 "label": "Canvas/pnGamePlay/txtDeliveries", "prefix": "Poured ",
                 "doneClip": "sounds/delivered.wav"}]},
            house_site("NewHouse", (0, 19), 180),
            {"name": "Site", "_note": "Fence, access road and site clutter, clear of the drive.",
             "children":
                 site.perimeter("Perimeter", 40, gaps=[("S", -5, 5)])
                 + site.haul_road("Access", [(0, -44), (0, -26)], width=7, fences=False)
                 + site.compound("Welfare", -24, 20, 135)
                 + site.stock("Stock", [
                     ("sand_pile", 14, -4, 0), ("gravel_pile", 15, 6, 30), ("block_stack", -12, 8, 5),
                     ("block_stack", -12.5, 10, -8), ("pallet_stack", -11, 13, 10), ("rebar", 12, 16, 80),
                     ("floodlight", -20, -20, 45), ("floodlight", 22, -22, -40), ("floodlight", 20, 28, 200),
                     ("barrier", -4.5, -14, 0), ("barrier", 4.5, -14, 0),
                     ("cone", -3, -11, 0), ("cone", 3, -11, 0), ("cone", -3, 10, 0), ("cone", 3, 10, 0)])},
            levelgen.recovery(g, "Mixer", levelgen.ground_area(yard()), home=([0, 1.2, -20], 0)),
        ],
    }


# --- Level 15: the mixer pours the lid of a water tank -------------------------------------
def level15():
    g = "Levels/Level15"
    concrete = [0.72, 0.71, 0.68]
    walls = [box(f"Wall{i}", [x, 0.6, z], [sx, 1.2, sz], concrete, collider=True)
             for i, (x, z, sx, sz) in enumerate([(0, 2.1, 4.4, 0.2), (0, -2.1, 4.4, 0.2),
                                                 (2.1, 0, 0.2, 4.0), (-2.1, 0, 0.2, 4.0)])]
    formwork = {"name": "Formwork", "position": [0, 1.2, 0], "children": [
        box("Deck", [0, 0, 0], [4.0, 0.05, 4.0], [0.55, 0.38, 0.2], collider=True),
        box("Mesh", [0, 0.12, 0], [3.8, 0.04, 3.8], [0.45, 0.3, 0.2])]
        + [box(f"Edge{i}", [x, 0.15, z], [sx, 0.3, sz], [0.55, 0.38, 0.2])
           for i, (x, z, sx, sz) in enumerate([(0, 2.05, 4.4, 0.1), (0, -2.05, 4.4, 0.1),
                                               (2.05, 0, 0.1, 4.0), (-2.05, 0, 0.1, 4.0)])]}
    lid = {"name": "Lid", "position": [0, 1.35, 0], "children": [
        box("Slab", [0, 0, 0], [4.4, 0.3, 4.4], [0.8, 0.8, 0.78], collider=True),
        box("Hatch", [1.1, 0.17, 1.1], [0.8, 0.04, 0.8], [0.3, 0.32, 0.34])]}
    return {
        "name": "Level15", "active": False,
        "_note": "Water tank lid: the mixer stands with its chute over the tank's formwork; five seconds of pouring cast the lid, and the level is won 3 s after the lid shows.",
        "components": [{"type": "Level1", "MixtureControls": "Canvas/MixerTruckControls",
                        "vehicleCamera": "VehicleCamera", "missionbtn": "Canvas/pnMission/btnMission",
                        "Mixture": g + "/Tank/Formwork", "Roof": g + "/Tank/Lid"},
                       {"type": "CameraTarget", "targets": [g + "/Tank/Formwork"]}],
        "children": [
            yard(),
            ground("ground_concrete", "Apron", [0, 0.01, 6], [8, 0.2, 14]),
            {"name": "Tank", "position": [0, 0, -1.5], "children": walls + [formwork, lid]},
            mixer(g, "Mixer", [0, 1.2, 2.6]),
            {"name": "Site", "_note": "Fence, access road and site clutter, clear of the mixer's way in.",
             "children":
                 site.perimeter("Perimeter", 30, gaps=[("N", -5, 5)])
                 + site.haul_road("Access", [(0, 44), (0, 16)], width=7, fences=False)
                 + site.compound("Welfare", -18, -16, 45)
                 + site.stock("Stock", [
                     ("pipe_stack", 10, -8, 90), ("pipe_stack", 12, -8, 90), ("sand_pile", 14, 4, 0),
                     ("gravel_pile", 15, 12, 30), ("rebar", -10, 6, 10), ("rebar", -10.5, 7.5, 15),
                     ("floodlight", 18, -20, -45), ("floodlight", -20, 20, 135),
                     ("cone", -3.5, 7, 0), ("cone", 3.5, 7, 0), ("barrier", 5, -1.5, 90)])},
            levelgen.recovery(g, "Mixer", levelgen.ground_area(yard()), home=([0, 1.2, 2.6], 0)),
        ],
    }


# --- Level 16: the timed truck-crane job ------------------------------------------------
def level16():
    g = "Levels/Level16"
    hook = g + "/TruckCrane/Hook/HookTrigger"
    # The truck crane's column stands at (0, 1.2) of the truck, the bed runs behind it, and the
    # boom head reaches 2.3 to 6 m from the column.
    loads = [{"prefab": "load_pallet", "name": "Load1", "position": [0, 1.95, -1.0]},
             {"prefab": "load_pallet", "name": "Load2", "position": [0, 1.95, -3.0]}]
    zones = [
        zone("DropPoint1", {"type": "Level_7.DropPoint1", "rope": hook, "DropPoint2": g + "/DropPoint2"},
             [-4.8, 0.75, 1.6], 0, [0.1, 0.9, 0.2, 0.45]),
        zone("DropPoint2", {"type": "Level_7.DropPoint2", "rope": hook},
             [-4.2, 0.75, -1.8], 0, [0.95, 0.8, 0.1, 0.45]),
    ]
    return {
        "name": "Level16", "active": False,
        "_note": "Timed truck-crane job: lift both pallets of blocks off the truck's bed with its loader crane onto the footing beside it, DropPoint1 then DropPoint2, before the 200 s countdown runs out.",
        "components": [{"type": "Level_4.Level4", "missionbtn": "Canvas/pnMission/btnMission",
                        "VehicleCamera": "VehicleCamera", "TruckTut": "Canvas/pnGamePlay/TruckTut",
                        "CraneTut": "Canvas/pnGamePlay/CraneTut", "TruckControls": "Canvas/TruckControls",
                        "CraneControls": "Canvas/TruckCraneControls",
                        "WellDoneText": "Canvas/pnGamePlay/WellDoneText",
                        "MixtureController": "Canvas/MixerTruckControls"},
                       {"type": "CameraTarget", "targets": [g + "/DropPoint1", g + "/DropPoint2"]}],
        "children": [
            yard(),
            ground("ground_asphalt", "Kerbside", [0, 0.01, -1], [7, 0.2, 14]),
            {"prefab": "truck_crane", "name": "TruckCrane", "position": [0, 0, 0],
             "overrides": [{"path": ".", "components": {"MobileCran": {"controls": "Canvas/TruckCraneControls"}}}]},
            {"name": "Loads", "children": loads},
        ] + zones + [
            box("Footing", [-4.5, 0.05, 0.0], [3.8, 0.1, 7.5], [0.72, 0.71, 0.68], collider=True),
            {"name": "Deliveries", "components": [
                {"type": "DeliveryCounter", "deliveredClip": "sounds/delivered.wav",
                 "zones": [f"{g}/{z['name']}" for z in zones], "label": "Canvas/pnGamePlay/txtDeliveries"}]},
            building_frame("NewHouse", (-17, -2), 90),
            {"name": "Site", "_note": "Fence, street and site clutter, clear of the crane's reach.",
             "children":
                 site.perimeter("Perimeter", 32, gaps=[("E", -6, 4)])
                 + site.haul_road("Street", [(44, -1), (12, -1)], width=7, fences=False)
                 + site.compound("Welfare", 20, 22, 180)
                 + site.stock("Stock", [
                     ("block_stack", -12, 14, 5), ("block_stack", -13.5, 14.3, -6), ("pallet_stack", -10, 17, 10),
                     ("sand_pile", 14, -18, 0), ("rebar", -22, 14, 80),
                     ("floodlight", -26, -26, 45), ("floodlight", 26, -26, -40),
                     ("cone", 4, 6, 0), ("cone", 4, -8, 0), ("barrier", 10, 4, 0), ("barrier", 10, -6, 0)])},
        ],
    }


# --- Level 17: the paving run ---------------------------------------------------------------
def level17():
    g = "Levels/Level17"
    patches = [patch(f"Patch{i + 1}", (0, z)) for i, z in enumerate(PATCH_ROW)]
    # The mixer's panel leaves the screen with the mixer when the roller takes over.
    paving_mixer = mixer(g, "Mixer", [0, 1.2, -20])
    paving_mixer["overrides"][0]["add"] = [{"type": "MachinePanel",
                                            "panel": "Canvas/MixerTruckControls"}]
    return {
        "name": "Level17", "active": False,
        "_note": "Paving run: the mixer pours each gravel patch of the new drive and drives on to the run's start; 5 s later the roller takes over and flattens every patch; won once all three are finished.",
        # The camera goes to each patch to pour, the run's start, then each patch to roll (a
        # patch's gravel stands for it until the patch is finished).
        "components": [{"type": "Level6", "MixtureControlz": "Canvas/MixerTruckControls"},
                       {"type": "CameraTarget",
                        "targets": [f"{g}/Patches/{p['name']}" for p in patches] + [g + "/RunStart"]
                        + [f"{g}/Patches/{p['name']}/Gravel" for p in patches]}],
        "children": [
            yard(),
            ground("ground_gravel", "SubBase", [0, 0.01, -2], [4.6, 0.2, 26]),
            paving_mixer,
            # The roller is driven like the truck; its panel comes on screen as it takes over.
            {"prefab": "road_roller", "name": "Roller", "active": False, "position": [0, 1.0, -17],
             "overrides": [{"path": ".", "add": [{"type": "MachinePanel",
                                                  "panel": "Canvas/TruckControls"}]}]},
            {"name": "Patches", "children": patches},
            {"prefab": "zone_marker", "name": "RunStart", "position": [0, 0.75, 16],
             "overrides": [{"path": ".", "components": {"MeshRenderer": {"color": [0.2, 0.5, 1.0, 0.45]}},
                            "add": [{"type": "RollerStarter", "mixture": g + "/Mixer", "Roller": g + "/Roller",
                                     "End": g + "/End", "Camera": g + "/RunCamera"}]}]},
            {"prefab": "zone_marker", "name": "End", "active": False, "position": [0, 0.75, 11.5],
             "overrides": [{"path": ".", "components": {"MeshRenderer": {"color": [0.1, 0.9, 0.2, 0.45]},
                                                        "BoxCollider": {"isTrigger": True}}}]},
            {"name": "RunCamera", "position": [4, 7, -32], "components": [
                {"type": "Camera", "depth": 3, "fieldOfView": 58},
                {"type": "CameraRig", "anchor": g + "/Mixer", "offset": [6, 8.5, -8], "followSpeed": 2.5}]},
            {"name": "Paving", "components": [
                {"type": "PatchCounter", "patches": [f"{g}/Patches/{p['name']}" for p in patches],
                 "rolled": True, "label": "Canvas/pnGamePlay/txtDeliveries", "prefix": "Paved ",
                 "doneClip": "sounds/delivered.wav"}]},
            house_site("NewHouse", (0, 23), 180),
            {"name": "Site", "_note": "Fence, access road and site clutter, clear of the drive.",
             "children":
                 site.perimeter("Perimeter", 40, gaps=[("S", -5, 5)])
                 + site.haul_road("Access", [(0, -44), (0, -26)], width=7, fences=False)
                 + site.compound("Welfare", 24, 20, 225)
                 + site.stock("Stock", [
                     ("gravel_pile", -14, -4, 0), ("gravel_pile", -15, 5, 40), ("sand_pile", 14, -6, 0),
                     ("block_stack", 12, 8, 5), ("pallet_stack", 12.5, 11, 10),
                     ("floodlight", -20, -20, 45), ("floodlight", 22, -22, -40),
                     ("barrier", -4.5, -14, 0), ("barrier", 4.5, -14, 0),
                     ("cone", -3, -11, 0), ("cone", 3, -11, 0), ("cone", -3, 20, 0), ("cone", 3, 20, 0)])},
            # One guard a machine: the mixer's goes quiet once it is hidden for the roller's run.
            levelgen.recovery(g, "Mixer", levelgen.ground_area(yard()), home=([0, 1.2, -20], 0)),
            levelgen.recovery(g, "Roller", levelgen.ground_area(yard()), name="RollerRecovery",
                              home=([0, 1.0, -17], 0)),
        ],
    }


def main():
    out = levelgen.Output(__file__)
    out.write("levels/05-mobile-crane.json", level5())
    out.write("levels/06-mixer-pour.json", level6())
    out.write("levels/15-tank-lid-pour.json", level15())
    out.write("levels/16-truck-crane-timed.json", level16())
    out.write("levels/17-paving-run.json", level17())


if __name__ == "__main__":
    main()
