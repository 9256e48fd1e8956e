"""The pipe yards (category 5): a pipe rack ahead of the truck in the loading yard, and the
overhead crane that carries pipes over the cab onto the bed and back (tools/yard_layout.py)."""
import yard_common as yc

RACK_X = 40


def contents(category, export):
    objects = []
    if export:
        objects.append({"name": "Rack", "position": [RACK_X, 0], "components": [
            {"type": "BoxCollider2D", "IsTrigger": True, "Size": [6, 3], "Offset": [0, 1.5]},
            {"type": "CargoRespawn", "SpawnHeight": 2.6, "CheckFilter": {"UseTriggers": False}}]})
    return yc.contents(objects)
