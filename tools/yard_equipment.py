"""The yards of the categories worked with the truck's own equipment or driven aboard: logs (1),
skips (2), gravel (3) and machinery (4). They hold the spawners and the places the truck
works at; the equipment itself is on the trucks (tools/yard_layout.py writes the scenes)."""
import yard_common as yc


def contents(category, export):
    objects = []
    if export and category == 1:
        objects.append({"name": "Pile", "position": [38, 0], "components": [
            {"type": "BoxCollider2D", "IsTrigger": True, "Size": [4.5, 2], "Offset": [0, 1]},
            {"type": "CargoRespawn", "SpawnHeight": 2.2, "CheckFilter": {"UseTriggers": False}}]})
    if export and category == 2:
        objects.append({"name": "Skips", "position": [36, 0], "components": [{"type": "CargoSpawn", "SpawnHeight": 1.6}]})
    return yc.contents(objects)
