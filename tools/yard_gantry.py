"""The container yards (category 6): containers ahead of the truck in the loading yard, and the
wheeled gantry whose two hoists lift them by their corner eyes (tools/yard_layout.py)."""
import yard_common as yc

STACK_X = 42


def contents(category, export):
    objects = []
    if export:
        objects.append({"name": "Stack", "position": [STACK_X, 0], "components": [{"type": "CargoSpawn", "SpawnHeight": 6}]})
    return yc.contents(objects)
