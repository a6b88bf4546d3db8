"""The sample's models. A figure stands on the origin and faces +z; a unit is about half a hero."""

import math

from gltf import Figure, ball, box, turned
from palette import *


def biped(cloth, skin, size=1.0):
    """A rigged body with the clips idle, move, attack, cast and die. `part` adds to it in a hero's measures."""
    def scaled(point):
        return tuple(size * value for value in point)

    bones = {"Root": (None, (0, 0, 0)), "Body": ("Root", (0, 0.5, 0)), "Head": ("Body", (0, 1.05, 0)),
             "ArmR": ("Body", (-0.4, 0.98, 0)), "ArmL": ("Body", (0.4, 0.98, 0)), "Hand": ("ArmR", (-0.4, 0.56, 0)),
             "LegR": ("Root", (-0.15, 0.5, 0)), "LegL": ("Root", (0.15, 0.5, 0))}
    figure = Figure({name: (parent, scaled(place)) for name, (parent, place) in bones.items()})

    def part(color, shape, at, bone, turn=(0, 0, 0)):
        figure.add(color, [[scaled(corner) for corner in triangle] for triangle in shape], scaled(at), bone, turn)

    part(cloth, box(0.6, 0.6, 0.4), (0, 0.76, 0), "Body")
    part(WOOD, box(0.63, 0.1, 0.43), (0, 0.56, 0), "Body")
    part(skin, box(0.62, 0.56, 0.56), (0, 1.34, 0), "Head")
    for side, x in (("R", -1), ("L", 1)):
        part(NIGHT, box(0.07, 0.13, 0.04), (0.14 * x, 1.3, 0.28), "Head")
        part(cloth, box(0.19, 0.38, 0.22), (0.4 * x, 0.83, 0), "Arm" + side)
        part(skin, box(0.17, 0.16, 0.19), (0.4 * x, 0.56, 0), "Arm" + side)
        part(NAVY, box(0.22, 0.36, 0.24), (0.15 * x, 0.32, 0), "Leg" + side)
        part(WOOD, box(0.24, 0.15, 0.34), (0.15 * x, 0.075, 0.04), "Leg" + side)

    swing = [0, 35, 0, -35, 0]
    against = [-angle for angle in swing]
    figure.clip("idle", 1.6, Body_lift=[0, -0.03, 0], ArmR_x=[-20, -26, -20], ArmL_x=[0, -6, 0])
    figure.clip("move", 0.6, Root_lift=[0.06, 0, 0.06, 0, 0.06],
                LegR_x=swing, LegL_x=against, ArmR_x=against, ArmL_x=swing)
    figure.clip("attack", 0.6, ArmR_x=[-20, -110, -150, -20, -5, -20], Body_y=[0, -15, -25, 20, 15, 0])
    figure.clip("cast", 0.6, ArmR_x=[-20, -70, -70, -20], ArmL_x=[0, -90, -90, 0], Root_lift=[0, 0.1, 0.1, 0])
    figure.clip("die", 0.6, Root_x=[0, -15, -60, -90], Root_lift=[0, 0.15, 0.25, 0.2], ArmR_x=[-20, -60, -120, -160])
    return figure, part


def knight():
    figure, part = biped(TEAL, SKIN)
    part(STEEL, box(0.7, 0.3, 0.64), (0, 1.56, 0), "Head")
    part(STEEL, box(0.7, 0.36, 0.4), (0, 1.26, -0.12), "Head")
    part(CORAL, box(0.1, 0.22, 0.5), (0, 1.8, -0.05), "Head")
    part(STEEL, turned([(0.32, 0), (0.32, 0.06)]), (0.5, 0.7, 0.08), "ArmL", (0, 35, -90))
    part(GOLD, ball(0.11), (0.56, 0.7, 0.04), "ArmL")
    return figure


def ranger():
    figure, part = biped(LEAF, SKIN)
    part(LEAF, turned([(0.52, 0), (0.5, 0.2), (0, 0.5)], 4), (0, 1.46, 0), "Head")
    part(LEAF, box(0.7, 0.42, 0.36), (0, 1.27, -0.15), "Head")
    part(CORAL, box(0.04, 0.4, 0.1), (0.3, 1.8, -0.05), "Head", (0, 0, -25))
    part(WOOD, turned([(0.1, 0), (0.12, 0.6)]), (0.1, 0.6, -0.3), "Body", (0, 0, 20))
    for y, z, lean in ((0.28, 0.07, -30), (0, 0.16, 0), (-0.28, 0.07, 30)):
        part(WOOD, box(0.06, 0.34, 0.06), (0.42, 0.58 + y, z), "ArmL", (lean, 0, 0))
    return figure


def mage():
    figure, part = biped(VIOLET, SKIN)
    part(VIOLET, turned([(0.6, 0), (0.6, 0.05), (0.36, 0.07), (0, 0.75)]), (0, 1.55, 0), "Head")
    part(GOLD, turned([(0.38, 0), (0.33, 0.1)]), (0, 1.62, 0), "Head")
    part(VIOLET, turned([(0.44, 0), (0.32, 0.36)]), (0, 0.17, 0), "Body")
    part(WOOD, box(0.06, 1.3, 0.06), (-0.42, 0.7, 0.2), "Hand", (25, 0, 0))
    part(SKY, ball(0.14), (-0.42, 1.33, 0.5), "Hand")
    return figure


def brute(cloth, skin, size):
    figure, part = biped(cloth, skin, size)
    for x in (-1, 1):
        part(CREAM, turned([(0.1, 0), (0, 0.34)], 5), (0.26 * x, 1.56, 0), "Head", (0, 0, -30 * x))
        part(CREAM, box(0.06, 0.1, 0.04), (0.18 * x, 1.14, 0.29), "Head")
    part(WOOD, turned([(0.05, -0.1), (0.14, 0.6), (0.08, 0.7)], 6), (-0.4, 0.56, 0), "Hand", (80, 0, 0))
    return figure


def sword():
    blade = Figure().add(WOOD, box(0.06, 0.06, 0.26)).add(GOLD, box(0.08, 0.32, 0.07), (0, 0, 0.15))
    return blade.add(STEEL, turned([(0.08, 0), (0.08, 0.65), (0, 0.82)], 4), (0, 0, 0.18), turn=(90, 0, 0))


def axe():
    # The haft ends inside the collar: with their ends in one plane, each would show through the other in speckles.
    haft = Figure().add(WOOD, box(0.07, 0.07, 0.99), (0, 0, 0.345))
    return haft.add(STEEL, box(0.06, 0.62, 0.3), (0, 0, 0.68)).add(GOLD, box(0.11, 0.14, 0.34), (0, 0, 0.68))


def arrow():
    shaft = Figure().add(CREAM, box(0.05, 0.05, 0.8)).add(CORAL, box(0.16, 0.04, 0.2), (0, 0, -0.32))
    return shaft.add(STEEL, turned([(0.1, 0), (0, 0.24)], 4), (0, 0, 0.38), turn=(90, 0, 0))


def thorns():
    patch = Figure().add(PINE, turned([(0.6, 0), (0.55, 0.06)]))
    for i in range(6):
        distance = 0.36 if i else 0
        patch.add(VIOLET, turned([(0.13, 0), (0, 0.6 - distance / 2)], 5),
                  (distance * math.sin(i * 1.26), 0, distance * math.cos(i * 1.26)))
    return patch


def tower():
    figure = Figure().add(STONE, turned([(1.5, 0), (1.4, 0.5)])).add(CREAM, turned([(1.25, 0.5), (1.1, 3)]))
    figure.add(WOOD, turned([(1.3, 2.9), (1.3, 3.15)])).add(CORAL, turned([(1.65, 3.15), (0, 5)]))
    figure.add(WOOD, box(0.7, 1.3, 0.4), (0, 0.65, 1.25)).add(NAVY, box(0.36, 0.55, 0.2), (0, 2.2, 1.02))
    return figure.add(GOLD, ball(0.18), (0, 5.05, 0))


def add_tree(figure, x, z, size):
    figure.add(WOOD, turned([(0.16 * size, 0), (0.14 * size, 0.6 * size)], 5), (x, 0, z))
    for color, radius, low in ((PINE, 0.9, 0.5), (LEAF, 0.68, 1.15)):
        figure.add(color, turned([(radius * size, low * size), (0, (low + 1.25) * size)], 6),
                   (x, 0, z), turn=(0, 40 * x, 0))


def hall_floor():
    """A floor is drawn after its scenery and from its top layer down, so that little is shaded twice."""
    figure = Figure().add(SAND, box(1.6, 0.03, 24), (0, 0, -9.5))
    figure.add(SAND, turned([(3.1, 0), (3.1, 0.02)], 14), (0, 0, -1))
    return figure.add(GRASS, box(200, 1, 200), (0, -0.5, 0))


def hall_scenery():
    figure = Figure()
    for i in range(70):
        angle, distance = i * 2.4, 7 + i * 0.2
        x, z = distance * math.sin(angle) * 0.8, 3 + distance * math.cos(angle)
        if z > 0 or abs(x) > 4:
            add_tree(figure, x, z, 1 + i % 4 * 0.18)
    for i in range(60):
        add_tree(figure, i * 7 % 30 - 15, 18 + i * 0.45, 1.5 + i % 3 * 0.3)
    for x, z, radius in ((3.2, 2.4, 0.45), (3.7, 1.9, 0.28), (-2.6, -5, 0.35), (-3.3, 3, 0.3)):
        figure.add(STONE, ball(radius, 5), (x, radius / 3, z))
    for i in range(14):
        figure.add(CREAM if i % 2 else GOLD, ball(0.08, 5),
                   ((1.6 + i * 7 % 5 * 0.5) * (-1) ** i, 0.08, -4.2 - i * 5 % 7 * 0.5))
    return figure


def arena_floor():
    return Figure().add(SAND, box(9, 0.04, 17), (0, -0.02, 0)).add(LEAF, box(200, 1, 200), (0, -0.52, 0))


def arena_scenery():
    figure = Figure()
    for side in (-1, 1):
        figure.add(STONE, box(0.4, 0.3, 17.8), (4.7 * side, 0.15, 0))
        figure.add(STONE, box(9, 0.3, 0.4), (0, 0.15, 8.7 * side))
        for i in range(12):
            add_tree(figure, side * (6.2 + i * 7 % 3 * 0.9), i * 2.6 - 12, 1 + i % 3 * 0.2)
        for z, color in ((-8.7, TEAL), (8.7, CORAL)):
            figure.add(STONE, box(0.8, 1.2, 0.8), (4.7 * side, 0.6, z)).add(color, ball(0.35), (4.7 * side, 1.5, z))
    for i in range(16):
        add_tree(figure, i * 5 % 16 - 7.5, 11 + i * 0.55, 1.1 + i % 3 * 0.2)
    return figure


def by_bundle():
    return {
        "Models/Units": {"Knight": knight(), "Ranger": ranger(), "Mage": mage(), "Imp": brute(AMBER, CORAL, 0.8),
                         "Ogre": brute(WOOD, STONE, 1.25), "Sword": sword(), "Axe": axe(), "Arrow": arrow(),
                         "Thorns": thorns(), "Tower": tower()},
        "Scenes/Hall": {"HallScenery": hall_scenery(), "HallGround": hall_floor()},
        "Scenes/Arena": {"ArenaScenery": arena_scenery(), "ArenaGround": arena_floor()},
    }
