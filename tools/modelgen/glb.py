"""Writes glTF 2.0 binaries (.glb) from meshes and nodes given in the game's axes.

The game's axes are y up, z forward, x right (left-handed); glTF's are right-handed with +x to the left.
The writer mirrors x, turns each triangle's winding back outward, and stores colours as glTF wants them
(linear), so the file looks right in any glTF viewer and the engine's reader undoes exactly this.
"""
import json
import math
import struct


def display_to_linear(c):
    return c / 12.92 if c <= 0.04045 else ((c + 0.055) / 1.055) ** 2.4


class Node:
    """A named node: placement relative to its parent (game axes), an optional mesh, children."""

    def __init__(self, name, mesh=None, position=(0, 0, 0), rotation=None, scale=None, children=None):
        self.name = name
        self.mesh = mesh
        self.position = tuple(position)
        self.rotation = rotation  # Euler degrees (x, y, z), applied z, then x, then y, as the engine does
        self.scale = scale
        self.children = list(children or [])


def euler_to_quat(deg):
    """The engine's EulerToQuat: q = qy * qx * qz, as (x, y, z, w)."""
    def axis_quat(axis, d):
        h = math.radians(d) / 2
        v = [0.0, 0.0, 0.0]
        v[axis] = math.sin(h)
        return (v[0], v[1], v[2], math.cos(h))

    def mul(a, b):
        ax, ay, az, aw = a
        bx, by, bz, bw = b
        return (aw * bx + ax * bw + ay * bz - az * by,
                aw * by - ax * bz + ay * bw + az * bx,
                aw * bz + ax * by - ay * bx + az * bw,
                aw * bw - ax * bx - ay * by - az * bz)

    return mul(mul(axis_quat(1, deg[1]), axis_quat(0, deg[0])), axis_quat(2, deg[2]))


class _Buffer:
    def __init__(self):
        self.data = bytearray()
        self.views = []
        self.accessors = []

    def add(self, payload, component_type, count, kind, target=None, minmax=None, normalized=False):
        while len(self.data) % 4:
            self.data.append(0)
        view = {"buffer": 0, "byteOffset": len(self.data), "byteLength": len(payload)}
        if target:
            view["target"] = target
        self.data += payload
        self.views.append(view)
        acc = {"bufferView": len(self.views) - 1, "componentType": component_type, "count": count, "type": kind}
        if normalized:
            acc["normalized"] = True
        if minmax:
            acc["min"], acc["max"] = minmax
        self.accessors.append(acc)
        return len(self.accessors) - 1

    def add_image(self, png):
        while len(self.data) % 4:
            self.data.append(0)
        self.views.append({"buffer": 0, "byteOffset": len(self.data), "byteLength": len(png)})
        self.data += png
        return len(self.views) - 1


def write_glb(path, nodes, meshes, texture_png=None):
    """nodes: the root Nodes; meshes: {name: Mesh}; texture_png: PNG bytes of the one atlas textured
    meshes use (a mesh is textured when its `textured` flag is set)."""
    buf = _Buffer()
    doc = {"asset": {"version": "2.0", "generator": "Errand City tools/gen_models.py"},
           "scene": 0, "scenes": [{"nodes": []}], "nodes": [], "meshes": [], "materials": []}
    materials = {"plain": 0}
    doc["materials"].append({"name": "VertexColour", "pbrMetallicRoughness": {"metallicFactor": 0.0,
                                                                              "roughnessFactor": 0.9}})
    if texture_png is not None:
        view = buf.add_image(texture_png)
        doc["images"] = [{"bufferView": view, "mimeType": "image/png"}]
        doc["samplers"] = [{"magFilter": 9729, "minFilter": 9987}]
        doc["textures"] = [{"source": 0, "sampler": 0}]
        materials["atlas"] = 1
        doc["materials"].append({"name": "Atlas", "pbrMetallicRoughness": {
            "baseColorTexture": {"index": 0}, "metallicFactor": 0.0, "roughnessFactor": 0.9}})

    mesh_index = {}
    for name, mesh in meshes.items():
        if not mesh.indices:
            continue
        pos, nrm, col, uv = bytearray(), bytearray(), bytearray(), bytearray()
        lo = [math.inf] * 3
        hi = [-math.inf] * 3
        for (p, n, c, t) in mesh.vertices:
            g = (-p[0], p[1], p[2])  # mirror x into glTF's axes
            for k in range(3):
                lo[k] = min(lo[k], g[k])
                hi[k] = max(hi[k], g[k])
            pos += struct.pack("<3f", *g)
            nrm += struct.pack("<3f", -n[0], n[1], n[2])
            col += struct.pack("<4B", *[round(display_to_linear(v) * 255) for v in c[:3]], round(c[3] * 255))
            uv += struct.pack("<2f", t[0], 1.0 - t[1])  # glTF's texture rows start at the top
        count = len(mesh.vertices)
        attributes = {
            "POSITION": buf.add(bytes(pos), 5126, count, "VEC3", 34962, (lo, hi)),
            "NORMAL": buf.add(bytes(nrm), 5126, count, "VEC3", 34962),
            "COLOR_0": buf.add(bytes(col), 5121, count, "VEC4", 34962, normalized=True),
        }
        if mesh.textured:
            attributes["TEXCOORD_0"] = buf.add(bytes(uv), 5126, count, "VEC2", 34962)
        idx = bytearray()
        wide = count > 65535
        for i in range(0, len(mesh.indices), 3):
            a, b, c = mesh.indices[i:i + 3]
            idx += struct.pack("<3I" if wide else "<3H", a, c, b)  # mirrored: turn the winding back outward
        indices = buf.add(bytes(idx), 5125 if wide else 5123, len(mesh.indices), "SCALAR", 34963)
        material = materials["atlas" if mesh.textured else "plain"]
        entry = {"name": name, "primitives": [{"attributes": attributes, "indices": indices, "material": material}]}
        if mesh.dropped > 0:
            # A far version: the largest detail it leaves out, so the engine knows from where it is not missed.
            entry["extras"] = {"droppedDetail": round(mesh.dropped, 4)}
        doc["meshes"].append(entry)
        mesh_index[name] = len(doc["meshes"]) - 1

    def add_node(node):
        entry = {"name": node.name}
        x, y, z = node.position
        if (x, y, z) != (0, 0, 0):
            entry["translation"] = [-x, y, z]
        if node.rotation and any(node.rotation):
            qx, qy, qz, qw = euler_to_quat(node.rotation)
            entry["rotation"] = [qx, -qy, -qz, qw]  # the same turn seen in the mirrored axes
        if node.scale and tuple(node.scale) != (1, 1, 1):
            entry["scale"] = list(node.scale)
        if node.mesh is not None and node.mesh in mesh_index:
            entry["mesh"] = mesh_index[node.mesh]
        doc["nodes"].append(entry)
        me = len(doc["nodes"]) - 1
        kids = [add_node(c) for c in node.children]
        if kids:
            doc["nodes"][me]["children"] = kids
        return me

    doc["scenes"][0]["nodes"] = [add_node(n) for n in nodes]
    doc["bufferViews"] = buf.views
    doc["accessors"] = buf.accessors
    while len(buf.data) % 4:
        buf.data.append(0)
    doc["buffers"] = [{"byteLength": len(buf.data)}]
    text = json.dumps(doc, separators=(",", ":")).encode()
    while len(text) % 4:
        text += b" "
    total = 12 + 8 + len(text) + 8 + len(buf.data)
    with open(path, "wb") as f:
        f.write(struct.pack("<4sII", b"glTF", 2, total))
        f.write(struct.pack("<I4s", len(text), b"JSON") + text)
        f.write(struct.pack("<I4s", len(buf.data), b"BIN\x00") + bytes(buf.data))
