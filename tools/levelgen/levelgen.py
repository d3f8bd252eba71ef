#!/usr/bin/env python3
"""Writes combat level scenes from the short layouts in tools/levelgen/layouts.

A layout names the arena, its cover, props, glass, pickups, loot terminals and waves;
the generator expands them into the scene objects every combat level shares (spawners
with their pads and flashes, the exit door and gate, lamps, the title). The output is
committed under content/scenes/levels, so the game never runs this.

    python3 tools/levelgen/levelgen.py            # every layout
    python3 tools/levelgen/levelgen.py bastion    # one layout
"""
import json
import pathlib
import sys

ROOT = pathlib.Path(__file__).resolve().parents[2]
LAYOUTS = pathlib.Path(__file__).resolve().parent / "layouts"
LEVELS = ROOT / "content" / "scenes" / "levels"

WALL_HEIGHT = 4.0
TRIGGER_HEIGHT = 1.5
ENEMY_NAMES = {"EnemyGrunt": "Grunt", "EnemyGuard": "Guard", "EnemySkirmisher": "Skirmisher",
               "EnemyWarden": "Warden"}
COVER = {"low": ("Low Cover", 1.1), "tall": ("Tall Cover", 2.4)}


def box(name, position, size, material, collide=True, layer=8):
    components = {"Renderer": {"mesh": "Box", "size": size, "sharedMaterial": material}}
    if collide:
        components["BoxCollider"] = {"size": size}
    return {"name": name, "layer": layer, "position": position, "components": components}


def ground(layout):
    width, length = layout["size"]
    half_w, half_l = width / 2, length / 2
    walls = layout.get("wallMaterial", "RangeSideWall")
    ends = layout.get("endMaterial", "RangeEndWall")
    parts = [
        box("Floor", [0, -0.1, 0], [width, 0.2, length], layout.get("floorMaterial", "RangeConcrete")),
        box("Left Wall", [-half_w - 0.25, 2.0, 0], [0.5, WALL_HEIGHT, length], walls),
        box("Right Wall", [half_w + 0.25, 2.0, 0], [0.5, WALL_HEIGHT, length], walls),
        box("Far Wall", [0, 2.0, half_l + 0.25], [width + 1, WALL_HEIGHT, 0.5], ends),
        box("Near Wall", [0, 2.0, -half_l - 0.25], [width + 1, WALL_HEIGHT, 0.5], ends),
    ]
    # [x, z, length, "low"|"tall", turned]: turned cover runs along the level.
    for x, z, span, kind, *turned in layout.get("cover", []):
        name, height = COVER[kind]
        size = [0.6, height, span] if turned and turned[0] else [span, height, 0.6]
        parts.append(box(name, [x, height / 2, z], size, "RangeCover"))
    # [x, z, width, depth]: full-height walls that shape rooms and corridors.
    for x, z, w, d in layout.get("partitions", []):
        parts.append(box("Partition", [x, 2.0, z], [w, WALL_HEIGHT, d], walls))
    for index, (x, z) in enumerate(layout.get("props", []), start=1):
        parts.append({"name": "Prop Spot %d" % index, "position": [x, 0.5, z], "rotation": [0, 35 * index, 0],
                      "components": {"LevelPartReplacer": {"levelParts": ["RangeCrate", "RangeBarrel"],
                                                           "activeSelf": index % 2 == 1}}})
    if layout.get("exitPartition", True):
        # The exit sits in a bay: two walls leave a gap the door closes.
        span = (width - 4.6) / 2
        for side in (-1, 1):
            parts.append(box("Exit Partition", [side * (2.3 + span / 2), 2.0, half_l - 2.4], [span, WALL_HEIGHT, 0.3], ends))
    return {"id": "ground", "name": "Ground", "components": {"NavMeshSurface": {"settings": "LevelNavigation"}},
            "children": parts}


def lamps(layout):
    width, length = layout["size"]
    step = length / 4
    objects = []
    for side in (-1, 1):
        for row in (-1, 0, 1):
            objects.append({"name": "Lamp", "position": [side * (width / 2 - 0.05), 3.6, row * step],
                            "components": {"Renderer": {"mesh": "Box", "size": [0.12, 0.12, 3.0], "sharedMaterial": "RangeLamp"}}})
    return objects


def keep_in_level_space(made, z):
    # A trigger line sits at waist height; what hangs under it stays where the layout put it.
    for obj, _ in made:
        obj["position"][1] -= TRIGGER_HEIGHT
        obj["position"][2] -= z


def spawner(index, entry, wave_event, route):
    template, x, z, *extra = entry
    tuning = dict(extra[0]) if extra else {}
    enemy = {"id": "enemy%d" % index, "template": template, "name": tuning.pop("name", ENEMY_NAMES[template]),
             "active": False, "rotation": [0, 180, 0]}
    if "scale" in tuning:
        enemy["scale"] = [tuning["scale"]] * 3
        tuning.pop("scale")
    if tuning:
        enemy["components"] = tuning
    settings = {"enemyToSpawn": "#enemy%d" % index, "minSpawnTime": 0.4, "maxSpawnTime": 1.2,
                "beginSpawnParticle": "#pad%d" % index, "spawnParticle": "#flash%d" % index}
    if wave_event:
        settings["triggerWave"] = wave_event
    if route is not None:
        settings["patrolPath"] = "#enemyRoute"
        settings["inverseOrder"] = route
    return {"name": "Spawner %d" % index, "position": [x, 0, z], "components": {"EnemySpawner": settings},
            "children": [
                enemy,
                {"id": "pad%d" % index, "name": "Spawn Pad", "position": [0, 0.03, 0],
                 "components": {"Renderer": {"mesh": "Box", "size": [1.2, 0.05, 1.2], "sharedMaterial": "SpawnPad"}}},
                {"id": "flash%d" % index, "name": "Spawn Flash", "position": [0, 1.1, 0],
                 "components": {"Renderer": {"mesh": "Box", "size": [0.9, 2.2, 0.9], "sharedMaterial": "SpawnFlash"},
                                "DeactivateAfterTime": {"duration": 0.5}}},
            ]}


class Spawners:
    """Numbers spawners across the whole level, so their ids stay unique."""

    def __init__(self, has_route):
        self.count = 0
        self.has_route = has_route

    def make(self, entry, wave_event, parent_path):
        index = self.count
        self.count += 1
        # Every third enemy walks the route, alternating its direction.
        route = (index // 3) % 2 == 0 if self.has_route and index % 3 == 0 else None
        made = spawner(index, entry, wave_event, route)
        return made, "%s/%s" % (parent_path, made["name"])


def waves(layout, spawners):
    system = layout["waves"]
    children, ids = [], []
    for number, enemies in enumerate(system["list"], start=1):
        made = [spawners.make(entry, "OnWaveEnemyDown", "Waves/Wave %d" % number) for entry in enemies]
        ids.append("#wave%d" % (number - 1))
        children.append({"id": "wave%d" % (number - 1), "name": "Wave %d" % number,
                         "components": {"EnemyWave": {"enemyCount": "WaveEnemyCount",
                                                      "enemySpawners": [path for _, path in made]}},
                         "children": [obj for obj, _ in made]})
    count = len(system["list"])
    components = {
        "LevelWaveSystem": {"startOnTrigger": "trigger" in system, "minWaves": system.get("min", count),
                            "maxWaves": system.get("max", count), "pauseTime": system.get("pause", 2.0),
                            "onWaveEnd": "OnWavesCleared", "onExitCombat": "OnExitCombatZone",
                            "enemyCount": "WaveEnemyCount", "waves": ids, "source": "Waves"},
        "AudioSource": {"output": "SFX"},
        "GameEventListener": {"Event": "OnWaveEnemyDown",
                              "Response": [{"target": "Waves", "call": "LevelWaveSystem.CheckForNextWave"}]},
    }
    wave_object = {"name": "Waves", "layer": 2, "components": components, "children": children}
    if "trigger" in system:
        # The fight starts when the player crosses this line.
        wave_object["position"] = [0, TRIGGER_HEIGHT, system["trigger"]]
        for wave in children:
            wave["position"] = [0, -TRIGGER_HEIGHT, -system["trigger"]]
        components["BoxCollider"] = {"isTrigger": True, "size": [layout["size"][0], 3, 1.0]}
    return wave_object


def reinforcements(layout, spawners):
    enemies = layout.get("reinforcements")
    if not enemies:
        return []
    made = [spawners.make(entry, None, "Reinforcements/Wave") for entry in enemies]
    return [{"name": "Reinforcements",
             "components": {"EnemyWaveSystem": {"waves": ["#reinforcementWave"]},
                            "GameEventListener": {"Event": "OnWavesCleared",
                                                  "Response": [{"target": "Reinforcements", "call": "EnemyWaveSystem.StarWave"}]}},
             "children": [{"id": "reinforcementWave", "name": "Wave",
                           "components": {"EnemyWave": {"enemySpawners": [path for _, path in made]}},
                           "children": [obj for obj, _ in made]}]}]


def ambush(layout, spawners):
    plan = layout.get("ambush")
    if not plan:
        return []
    made = [spawners.make(entry, None, "Ambush") for entry in plan["enemies"]]
    keep_in_level_space(made, plan["z"])
    return [{"name": "Ambush", "layer": 2, "position": [0, TRIGGER_HEIGHT, plan["z"]],
             "components": {"BoxCollider": {"isTrigger": True, "size": [layout["size"][0], 3, 1.0]},
                            "ActivateSpawners": {"enemySpawners": [path for _, path in made]}},
             "children": [obj for obj, _ in made]}]


def exit_objects(layout):
    far = layout["size"][1] / 2
    return [
        {"template": "ExitGate", "name": "Exit", "position": [0, 0, far - 1.5], "components": {"BoxCollider": {"isTrigger": False}}},
        {"id": "exitDoor", "name": "Exit Door", "position": [0, 0, far - 2.4],
         "components": {"Door": {"doorGraphic": "#exitDoorPanel", "endObject": "#exitDoorOpen", "openDelay": 0.5, "speed": 1.0,
                                 "sound": "door_open", "audioSource": "#exitDoor"},
                        "AudioSource": {"output": "SFX", "spatialBlend": 1},
                        "GameEventListener": {"Event": "OnWavesCleared",
                                              "Response": [{"target": "#exitDoor", "call": "Door.OpenDoor"},
                                                           {"target": "Exit", "call": "EndZone.OnActivateTrigger"}]}},
         "children": [
             {"id": "exitDoorPanel", "name": "Panel", "layer": 8, "position": [0, 1.7, 0],
              "components": {"Renderer": {"mesh": "Box", "size": [4.7, 3.4, 0.3], "sharedMaterial": "DoorPanel"},
                             "BoxCollider": {"size": [4.7, 3.4, 0.3]},
                             "NavMeshObstacle": {"size": [4.7, 3.4, 0.3]}},
              "children": [{"name": "Stripe", "position": [0, -0.9, -0.16],
                            "components": {"Renderer": {"mesh": "Box", "size": [4.7, 0.25, 0.02], "sharedMaterial": "DoorStripe"}}}]},
             {"id": "exitDoorOpen", "name": "Open Position", "position": [0, 5.0, 0]},
         ]},
    ]


def loot(layout):
    spots = layout["loot"]
    objects = [{"name": "Level", "components": {"LevelGenerator": {
        "surface": "#ground", "lootLocation": ["#lootSpot%d" % (i + 1) for i in range(len(spots))],
        "lootCount": layout.get("lootCount", 1)}}}]
    for i, (x, z, turn) in enumerate(spots, start=1):
        objects.append({"template": "LootTerminal", "name": "Data Point %d" % i, "position": [x, 0.0, z],
                        "rotation": [0, turn, 0],
                        "children": [{"id": "lootSpot%d" % i, "name": "LootSpot", "position": [0, 1.4, 0.7]}]})
    return objects


def world_props(layout):
    objects = []
    for i, (x, z, turn) in enumerate(layout.get("glass", []), start=1):
        objects.append({"template": "RangeGlassPane", "name": "Glass Pane %d" % i, "position": [x, 1.3, z], "rotation": [0, turn, 0]})
    for i, (x, z) in enumerate(layout.get("barrels", []), start=1):
        objects.append({"template": "RangeExplosiveBarrel", "name": "Explosive Barrel %d" % i, "position": [x, 0.6, z]})
    for i, (template, x, z) in enumerate(layout.get("pickups", []), start=1):
        objects.append({"template": template, "name": "%s %d" % (template, i), "position": [x, 0.5, z]})
    return objects


def route(layout):
    nodes = layout.get("route", [])
    if not nodes:
        return []
    return [{"id": "enemyRoute", "name": "Enemy Route",
             "components": {"PatrolPath": {"pathNodes": ["#routeNode%d" % i for i in range(len(nodes))]}},
             "children": [{"id": "routeNode%d" % i, "name": "Node %d" % i, "position": [x, 0, z]} for i, (x, z) in enumerate(nodes)]}]


def title(text):
    return {"name": "LevelTitle", "components": {"RectTransform": {}, "Canvas": {"referenceResolution": [1280, 720]}},
            "children": [{"name": "Title", "components": {
                "RectTransform": {"anchorMin": [0, 1], "anchorMax": [0, 1], "pivot": [0, 1], "anchoredPosition": [24, -18], "sizeDelta": [520, 40]},
                "Text": {"text": text, "fontSize": 30, "alignment": "UpperLeft"}}}]}


def level(layout):
    spawners = Spawners(bool(layout.get("route")))
    objects = [ground(layout)]
    objects += lamps(layout)
    objects.append(title(layout["title"]))
    objects.append({"name": "PlayerSpawn", "position": [0, 0, -layout["size"][1] / 2 + 3.0], "components": {"PlayerSpawn": {}}})
    objects += loot(layout)
    objects += world_props(layout)
    objects.append(waves(layout, spawners))
    objects += route(layout)
    objects += exit_objects(layout)
    objects += reinforcements(layout, spawners)
    objects += ambush(layout, spawners)
    return {"objects": objects}


def write(path, document):
    # One object a line, the way the hand-written levels read.
    lines = ",\n    ".join(json.dumps(obj) for obj in document["objects"])
    path.write_text('{\n  "objects": [\n    %s\n  ]\n}\n' % lines)


def main(names):
    layouts = sorted(LAYOUTS.glob("*.json")) if not names else [LAYOUTS / (n + ".json") for n in names]
    for layout_path in layouts:
        layout = json.loads(layout_path.read_text())
        out = LEVELS / (layout_path.stem + ".json")
        write(out, level(layout))
        print("wrote", out.relative_to(ROOT))


if __name__ == "__main__":
    main(sys.argv[1:])
