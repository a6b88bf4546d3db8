"""As much of sproto as the game endpoint speaks: flat structures of integers and strings, and zero packing."""

import struct


def encode(fields):
    """`fields` maps tags to integers or bytes."""
    slots, data, next_tag = [], b"", 0
    for tag, value in sorted(fields.items()):
        if tag > next_tag:
            slots.append(2 * (tag - next_tag) - 1)
        next_tag = tag + 1
        if isinstance(value, int) and 0 <= value < 0x7FFF:
            slots.append(2 * (value + 1))
            continue
        if isinstance(value, int):
            value = struct.pack("<i" if -(2**31) <= value < 2**31 else "<q", value)
        slots.append(0)
        data += struct.pack("<I", len(value)) + value
    return struct.pack(f"<H{len(slots)}H", len(slots), *slots) + data


def decode(data):
    """A structure's fields by tag, small integers as such and items as bytes, and the bytes that follow it."""
    (count,) = struct.unpack_from("<H", data)
    at, tag, fields = 2 + 2 * count, 0, {}
    for slot in struct.unpack_from(f"<{count}H", data, 2):
        if slot % 2:
            tag += (slot + 1) // 2
            continue
        if slot:
            fields[tag] = slot // 2 - 1
        else:
            (size,) = struct.unpack_from("<I", data, at)
            (fields[tag],) = struct.unpack_from(f"{size}s", data, at + 4)
            at += 4 + size
        tag += 1
    return fields, data[at:]


def integer(field):
    return field if isinstance(field, int) else int.from_bytes(field, "little", signed=True)


def pack(data):
    """A group without zeros goes out as a run of its own, which is valid though not the shortest form."""
    packed = bytearray()
    for at in range(0, len(data), 8):
        group = data[at : at + 8]
        mask = sum(1 << i for i, byte in enumerate(group) if byte)
        packed += (b"\xff\x00" if mask == 0xFF else bytes([mask])) + group.replace(b"\0", b"")
    return bytes(packed)


def unpack(packed):
    data, at = bytearray(), 0
    while at < len(packed):
        mask = packed[at]
        at += 1
        if mask == 0xFF:
            size = 8 * (packed[at] + 1)
            data += struct.unpack_from(f"{size}s", packed, at + 1)[0]
            at += 1 + size
            continue
        for i in range(8):
            data.append(packed[at] if mask >> i & 1 else 0)
            at += mask >> i & 1
    return bytes(data)
