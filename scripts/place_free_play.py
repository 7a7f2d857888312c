#!/usr/bin/env python3
"""Lays out the free-play site: data/scenes/FreePlay.json, from data/free-play/site.json.

Each pad of the site takes its machine and loose work from a level file, moved to the pad, with
every reference into that level pointed at the pad instead; the control panels are the play
scene's, their buttons pointed at the site's machines. A machine added to site.json appears on
the site, in the picker and under its panel by running this again:
    python3 scripts/place_free_play.py [DATA_DIR]
"""
import copy
import json

import levelgen

SCENE = "scenes/FreePlay.json"
SITE = "Site"
CONTROL = "FreePlay"  # the object holding the site's controller
AREA = ([-100, -2, -100], [100, 50, 100])  # the ground is 200 m square
PANELS = ("TruckControls", "LoaderControls", "DozerControls", "CraneControls", "MixtureControls",
          "TrainControls")
# The play scene's own panels that the site's machines report to by path.
PLAY_TEXTS = ("txtRecovered", "txtLeaving")

BUTTON_COLOUR = [0.95, 0.6, 0.1, 1]


def retarget(node, mapping):
    """Every string in `node` that is a path into a mapped prefix, pointed at its new place."""
    if isinstance(node, dict):
        return {k: retarget(v, mapping) for k, v in node.items()}
    if isinstance(node, list):
        return [retarget(v, mapping) for v in node]
    if isinstance(node, str):
        for old, new in mapping:
            if node == old or node.startswith(old + "/"):
                return new + node[len(old):]
    return node


def paths(node, prefix=""):
    """Every object path of a scene tree (includes left out)."""
    found = set()
    for o in node:
        name = o.get("name")
        if not name:
            continue
        here = prefix + name
        found.add(here)
        found |= paths(o.get("children", []), here + "/")
    return found


def prune_calls(node, known):
    """Button calls whose target is not on the site are dropped, and repeats of one call too
    (the mixer panel calls the mixers of three levels, which here are one)."""
    if isinstance(node, dict):
        out = {}
        for k, v in node.items():
            if k == "onClick" and isinstance(v, list):
                calls = []
                for call in v:
                    if call.get("target") == "LevelManager":  # the recover button
                        call = {**call, "target": CONTROL, "component": "FreePlaySite"}
                    if call.get("target") in known and call not in calls:
                        calls.append(call)
                out[k] = calls
            else:
                out[k] = prune_calls(v, known)
        return out
    if isinstance(node, list):
        return [prune_calls(v, known) for v in node]
    return node


def moved(obj, offset):
    o = copy.deepcopy(obj)
    pos = o.get("position", [0, 0, 0])
    o["position"] = [levelgen.rounded(pos[i] + offset[i]) for i in range(3)]
    return o


def text(name, label, size, anchor_pos, font=40, anchors=((0.5, 0.5), (0.5, 0.5))):
    return {"name": name, "components": [
        {"type": "RectTransform", "anchorMin": list(anchors[0]), "anchorMax": list(anchors[1]),
         "anchoredPosition": anchor_pos, "sizeDelta": size},
        {"type": "Text", "text": label, "fontSize": font, "outline": True}]}


def button(name, label, pos, size, op, arg=None, command=None, anchors=((0.5, 0.5), (0.5, 0.5)),
           colour=BUTTON_COLOUR, font=40):
    call = {"target": CONTROL, "component": "FreePlaySite", "op": op}
    if arg is not None:
        call["arg"] = arg
    b = {"type": "Button", "onClick": [call]}
    if command:
        b["command"] = command
    return {"name": name, "components": [
        {"type": "RectTransform", "anchorMin": list(anchors[0]), "anchorMax": list(anchors[1]),
         "anchoredPosition": pos, "sizeDelta": size},
        {"type": "Image", "color": colour}, b],
        "children": [{"name": "Text", "components": [
            {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
            # A word can grow in another language: the label shrinks to fit its button.
            {"type": "Text", "text": label, "fontSize": font, "bestFit": True}]}]}


def chase_view(machine):
    """A follow camera for a machine whose template has none (the roller's level films it with
    a camera of its own)."""
    return {"name": "ChaseView", "components": [
        {"type": "Camera", "depth": 2, "fieldOfView": 60},
        {"type": "CameraViews"},
        {"type": "VehicleCamera", "label": "CHASE", "follow": machine, "distance": 11, "height": 5,
         "lookHeight": 1.8},
        {"type": "OrbitView", "label": "ORBIT", "target": machine, "yaw": 30, "distance": 14,
         "pitch": 22, "minDistance": 6, "maxDistance": 40}]}


def pad_objects(out, pad):
    level = out.read("levels/" + pad["level"])
    by_name = {c.get("name"): c for c in level.get("children", [])}
    taken = []
    for name in pad["take"]:
        if name not in by_name:
            raise SystemExit(f"site.json: pad {pad['name']}: level {pad['level']} has no {name}")
        o = copy.deepcopy(by_name[name])
        o.pop("active", None)  # the roller waits for the mixer in its level; here it is parked
        taken.append(o)
    return level["name"], taken


def canvas(play, pads, panels):
    play_canvas = next(o for o in play["objects"] if o.get("name") == "Canvas")
    by_name = {c.get("name") or c.get("prefab"): c for c in play_canvas["children"]}
    children = [copy.deepcopy(by_name[n]) for n in PANELS]
    children += panels
    game_panel = by_name["pnGamePlay"]
    kept = [copy.deepcopy(c) for c in game_panel["children"] if c.get("name") in PLAY_TEXTS]
    pause = copy.deepcopy(next(c for c in game_panel["children"] if c.get("name") == "btnPause"))
    pause = retarget(pause, [("GameManager", CONTROL)])
    for comp in pause["components"]:
        if comp["type"] == "Button":
            comp["onClick"] = [{"target": CONTROL, "component": "FreePlaySite", "op": "btn_pause"}]
    machines = button("btnMachines", "MACHINES", [-400, -100], [320, 132], "btn_machines",
                      command="machines", anchors=((1, 1), (1, 1)), font=36)
    current = text("txtMachine", "", [640, 70], [0, -60], font=40, anchors=((0.5, 1), (0.5, 1)))
    children.append({"name": "pnGamePlay", "components": copy.deepcopy(game_panel["components"]),
                     "children": [pause, machines, current] + kept})

    pause_panel = copy.deepcopy(by_name["pnPause"])
    ops = {"btnResume": "btn_resume", "btnReplay": "btn_reset", "btnMainMenu": "btn_MainMenu"}
    rows = []
    for c in pause_panel["children"]:
        name = c.get("name")
        if name == "btnMoreFun":
            continue
        if name in ops:
            for comp in c["components"]:
                if comp["type"] == "Button":
                    comp["onClick"] = [{"target": CONTROL, "component": "FreePlaySite", "op": ops[name]}]
            if name == "btnReplay":
                c["name"] = "btnReset"
                c["children"][0]["components"][1]["text"] = "Reset site"
        rows.append(c)
    pause_panel["children"] = rows
    children.append(pause_panel)
    children.append(copy.deepcopy(by_name["SettingsPanel"]))

    # The picker: one button a machine, five to a row (three on an upright screen, where five
    # would shrink below a thumb), under the site seen from above; the grid shrinks to fit a
    # narrow screen as the level list does.
    w, h, gap = 330, 140, 24

    def grid_layout(per_row):
        rows_count = (len(pads) + per_row - 1) // per_row
        grid_w = per_row * w + (per_row - 1) * gap
        grid_h = (rows_count + 1) * (h + gap) + 130
        places = []
        for i in range(len(pads)):
            row, col = divmod(i, per_row)
            in_row = min(per_row, len(pads) - row * per_row)
            x = (col - (in_row - 1) / 2) * (w + gap)
            y = grid_h / 2 - 130 - h / 2 - row * (h + gap)
            places.append([levelgen.rounded(x), levelgen.rounded(y)])
        return [grid_w, grid_h], places

    def upright(o, position):
        o["components"].insert(1, {"type": "PhoneLayout", "portrait": {"position": position}})
        return o

    (grid_w, grid_h), places = grid_layout(5)
    upright_size, upright_places = grid_layout(3)
    tiles = []
    for i, pad in enumerate(pads):
        tiles.append(upright(button("btnPick" + pad["name"], pad["label"].upper(), places[i], [w, h],
                                    "Pick", arg=i + 1, font=34), upright_places[i]))
    tiles.append(upright(button("btnBack", "Back", [0, -grid_h / 2 + h / 2], [360, h], "btn_machines",
                                command="back", colour=[0.35, 0.38, 0.44, 1]),
                         [0, -upright_size[1] / 2 + h / 2]))
    title = upright(text("Title", "Pick a machine", [1200, 110], [0, grid_h / 2 - 55], font=64),
                    [0, upright_size[1] / 2 - 55])
    title["components"][1]["portrait"]["size"] = [upright_size[0], 110]
    grid = {"name": "Grid", "components": [
        {"type": "RectTransform", "anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5],
         "anchoredPosition": [0, 0], "sizeDelta": [grid_w, grid_h]},
        {"type": "PhoneLayout", "portrait": {"size": upright_size}},
        {"type": "FitInParent", "margin": 30}],
        "children": [title] + tiles}
    children.append({"name": "pnPicker", "active": False, "components": [
        {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
        {"type": "Image", "color": [0, 0, 0, 0.35]}],
        "children": [grid]})
    return {"name": "Canvas", "components": copy.deepcopy(play_canvas["components"]),
            "children": children}


def main():
    out = levelgen.Output(__file__)
    site = out.read("free-play/site.json")
    play = out.read("scenes/GamePlay.json")
    pads = site["pads"]

    mapping = []
    pad_trees = []
    for pad in pads:
        group, taken = pad_objects(out, pad)
        here = f"{SITE}/{pad['name']}"
        mapping.append((f"Levels/{group}", here))
        pad_trees.append((pad, here, taken))

    site_children = []
    for pad, here, taken in pad_trees:
        objects = [retarget(o, mapping) for o in taken]
        if pad.get("addView"):
            machine = next(o for o in objects if o.get("name") == pad["machine"])
            machine.setdefault("children", []).append(chase_view(f"{here}/{pad['machine']}"))
        if not pad.get("fixed"):
            machine = next(o for o in objects if o.get("name") == pad["machine"])
            pos = machine.get("position", [0, 0, 0])
            objects.append({"name": "Recovery", "components": [
                {"type": "MachineRecovery", "machine": f"{here}/{pad['machine']}",
                 "areaMin": [AREA[0][i] - pad["position"][i] if i != 1 else AREA[0][1] for i in range(3)],
                 "areaMax": [AREA[1][i] - pad["position"][i] if i != 1 else AREA[1][1] for i in range(3)],
                 "message": "Canvas/pnGamePlay/txtRecovered", "warning": "Canvas/pnGamePlay/txtLeaving",
                 "home": f"{here}/Recovery/Home"}],
                "children": [{"name": "Home", "position": pos, "rotation": machine.get("rotation", [0, 0, 0])}]})
        site_children.append({"name": pad["name"], "position": pad["position"], "children": objects})

    # MachineRecovery's area is in world space: the pad offsets above are taken back out, so
    # each pad's box is the whole ground.
    for child in site_children:
        for o in child["children"]:
            for comp in o.get("components", []):
                if comp.get("type") == "MachineRecovery":
                    comp["areaMin"] = list(AREA[0])
                    comp["areaMax"] = list(AREA[1])

    panels = []
    play_canvas = next(o for o in play["objects"] if o.get("name") == "Canvas")
    for c in play_canvas["children"]:
        if "include" in c:
            panel = {k: v for k, v in out.read(c["include"]).items() if k != "generatedBy"}
            panels.append(retarget(panel, mapping))

    by_name = {o.get("name"): o for o in play["objects"]}
    objects = [
        {"name": "Overview", "position": [0, 95, -130], "rotation": [38, 0, 0],
         "components": [{"type": "Camera", "depth": 1, "fieldOfView": 60}]},
        copy.deepcopy(by_name["Sun"]), copy.deepcopy(by_name["Ground"]), levelgen.yard(AREA[1][0] * 2),
        copy.deepcopy(by_name["Environment"]),
        canvas(play, pads, panels),
        copy.deepcopy(by_name["Music"]),
        copy.deepcopy(by_name["CarControls"]),
        {"name": SITE, "children": site_children},
    ]
    known = paths(objects)
    objects = prune_calls(objects, known | {CONTROL})
    control = {"name": CONTROL, "components": [{
        "type": "FreePlaySite",
        "labels": [p["label"] for p in pads],
        "machines": [f"{SITE}/{p['name']}/{p['machine']}" for p in pads],
        "panels": [f"Canvas/{p['panel']}" for p in pads],
        "views": [f"{SITE}/{p['name']}/{p['machine']}/{'ChaseView' if p.get('addView') else p['view']}"
                  for p in pads],
        "controllers": [",".join(p["controllers"]) for p in pads],
        "pnGamePlay": "Canvas/pnGamePlay", "pnPause": "Canvas/pnPause", "pnPicker": "Canvas/pnPicker",
        "overview": "Overview", "machineText": "Canvas/pnGamePlay/txtMachine"}]}
    objects.append(control)
    out.write(SCENE, {"_note": "The free-play site, written by the script named above from "
                               "data/free-play/site.json; edit those, not this file.",
                      "objects": objects})


if __name__ == "__main__":
    main()
