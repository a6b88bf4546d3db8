"""Builds flat-shaded figures from boxes and turned shapes, and writes them as binary glTF.

Every colour is a texel of one palette texture, so a figure has one material. A part follows exactly one bone.
"""

import io
import json
import math
import struct

from PIL import Image, ImageColor

import palette


def box(width, height, depth):
    """Its triangles, around the origin."""
    return [[(x * width, y * height, z * depth) for x, y, z in triangle]
            for triangle in turned([(0.5**0.5, -0.5), (0.5**0.5, 0.5)], 4)]


def turned(profile, sides=8):
    """The closed shape that (radius, height) points, from the bottom up, sweep about the y axis."""
    profile = [(0, profile[0][1]), *profile, (0, profile[-1][1])]
    angles = [(side + 0.5) * math.tau / sides for side in range(sides + 1)]
    rings = [[(r * math.sin(a), y, r * math.cos(a)) for a in angles] for r, y in profile]
    quads = [(low[i], low[i + 1], high[i + 1], high[i]) for low, high in zip(rings, rings[1:]) for i in range(sides)]
    return [triangle for a, b, c, d in quads for triangle in ((a, b, c), (a, c, d)) if any(_normal(*triangle))]


def ball(radius, sides=8):
    return turned([(radius * math.sin(a), -radius * math.cos(a)) for a in (i * math.pi / 5 for i in range(6))], sides)


def _normal(a, b, c):
    u, v = [q - p for p, q in zip(a, b)], [q - p for p, q in zip(a, c)]
    cross = (u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2], u[0] * v[1] - u[1] * v[0])
    length = math.hypot(*cross)
    return tuple(n / length if length > 1e-9 else 0 for n in cross)


def _rotated(point, degrees):
    point = list(point)
    for axis, angle in enumerate(map(math.radians, degrees)):
        i, j = (axis + 1) % 3, (axis + 2) % 3
        point[i], point[j] = (point[i] * math.cos(angle) - point[j] * math.sin(angle),
                              point[i] * math.sin(angle) + point[j] * math.cos(angle))
    return point


class Figure:
    """`bones` maps each name to its parent's name and its place in the figure; parents come first."""

    def __init__(self, bones=None):
        self.bones = bones or {}
        self.vertices = []
        self.clips = {}

    def add(self, color, shape, at=(0, 0, 0), bone=None, turn=(0, 0, 0)):
        texel = ((palette.ALL.index(color) + 0.5) / len(palette.ALL), 0.5)
        joint = list(self.bones).index(bone) if bone else 0
        for triangle in shape:
            corners = [[p + o for p, o in zip(_rotated(corner, turn), at)] for corner in triangle]
            self.vertices += [(corner, _normal(*corners), texel, joint) for corner in corners]
        return self

    def clip(self, name, seconds, **tracks):
        """A track is named BONE_x (degrees about that axis) or BONE_lift, and gives evenly spaced values."""
        self.clips[name] = (seconds, tracks)

    def to_glb(self):
        return _Writer(self).glb()


class _Writer:
    FLOAT, SHORT = ("f", 5126), ("H", 5123)
    TYPES = {1: "SCALAR", 2: "VEC2", 3: "VEC3", 4: "VEC4", 16: "MAT4"}

    def __init__(self, figure):
        self.figure, self.data, self.views, self.accessors = figure, b"", [], []

    def view(self, data):
        self.views.append({"buffer": 0, "byteOffset": len(self.data), "byteLength": len(data)})
        self.data += data + bytes(-len(data) % 4)
        return len(self.views) - 1

    def accessor(self, rows, kind=FLOAT):
        data = struct.pack(f"<{len(rows) * len(rows[0])}{kind[0]}", *(value for row in rows for value in row))
        self.accessors.append({"bufferView": self.view(data), "componentType": kind[1], "count": len(rows),
                               "type": self.TYPES[len(rows[0])],
                               "min": list(map(min, zip(*rows))), "max": list(map(max, zip(*rows)))})
        return len(self.accessors) - 1

    def palette_image(self):
        image, png = Image.new("RGB", (len(palette.ALL), 1)), io.BytesIO()
        image.putdata([ImageColor.getrgb(color) for color in palette.ALL])
        image.save(png, "PNG")
        return {"bufferView": self.view(png.getvalue()), "mimeType": "image/png"}

    def bone_nodes(self):
        bones, nodes = self.figure.bones, []
        for name, (parent, place) in bones.items():
            origin = bones[parent][1] if parent else (0, 0, 0)
            nodes.append({"name": name, "translation": [p - o for p, o in zip(place, origin)]})
            if parent:
                nodes[list(bones).index(parent)].setdefault("children", []).append(len(nodes) - 1)
        return nodes

    def animation(self, name, nodes):
        seconds, tracks = self.figure.clips[name]
        samplers, channels = [], []
        for track, values in tracks.items():
            bone, what = track.split("_")
            node = list(self.figure.bones).index(bone)
            if what == "lift":
                x, y, z = nodes[node]["translation"]
                path, rows = "translation", [(x, y + value, z) for value in values]
            else:
                halves = [math.radians(value) / 2 for value in values]
                path = "rotation"
                rows = [(*(math.sin(h) * (axis == what) for axis in "xyz"), math.cos(h)) for h in halves]
            times = [(seconds * i / (len(values) - 1),) for i in range(len(values))]
            channels.append({"sampler": len(samplers), "target": {"node": node, "path": path}})
            samplers.append({"input": self.accessor(times), "output": self.accessor(rows)})
        return {"name": name, "samplers": samplers, "channels": channels}

    def glb(self):
        positions, normals, texels, joints = zip(*self.figure.vertices)
        attributes = {"POSITION": self.accessor(positions), "NORMAL": self.accessor(normals),
                      "TEXCOORD_0": self.accessor(texels)}
        nodes, mesh = self.bone_nodes(), {"name": "Mesh", "mesh": 0}
        document = {
            "asset": {"version": "2.0"},
            "scene": 0,
            "scenes": [{"nodes": sorted({0, len(nodes)})}],
            "nodes": [*nodes, mesh],
            "meshes": [{"name": "Mesh", "primitives": [{"attributes": attributes, "material": 0}]}],
            "materials": [{"name": "Palette", "pbrMetallicRoughness": {"baseColorTexture": {"index": 0}}}],
            "textures": [{"source": 0, "sampler": 0}],
            "samplers": [{"magFilter": 9728, "minFilter": 9728}],
            "images": [self.palette_image()],
        }
        if nodes:
            attributes["JOINTS_0"] = self.accessor([(joint, 0, 0, 0) for joint in joints], self.SHORT)
            attributes["WEIGHTS_0"] = self.accessor([(1, 0, 0, 0)] * len(joints))
            unbind = [(1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, -x, -y, -z, 1)
                      for _, (x, y, z) in self.figure.bones.values()]
            mesh["skin"] = 0
            document["skins"] = [{"joints": list(range(len(nodes))), "inverseBindMatrices": self.accessor(unbind)}]
            document["animations"] = [self.animation(name, nodes) for name in self.figure.clips]
        document.update(accessors=self.accessors, bufferViews=self.views, buffers=[{"byteLength": len(self.data)}])
        text = json.dumps(document).encode()
        text += b" " * (-len(text) % 4)
        chunks = struct.pack("<I4s", len(text), b"JSON") + text
        chunks += struct.pack("<I4s", len(self.data), b"BIN") + self.data
        return struct.pack("<4sII", b"glTF", 2, 12 + len(chunks)) + chunks
