"""The crate yards (category 0): a stack of crates behind the truck in the loading yard, and the
forklift that lifts them onto the bed and off it again (tools/yard_layout.py writes the scenes)."""
import yard_common as yc

STACK_X = 6  # world x of the crate stack, behind the truck's bed


def contents(category, export):
    objects = []
    if export:
        objects.append({"name": "Stack", "position": [STACK_X, 0], "components": [{"type": "CargoSpawn", "SpawnHeight": 3.2}]})
    return yc.contents(objects)
