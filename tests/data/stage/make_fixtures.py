#!/usr/bin/env python3
"""Writes the small level and replay files the stage and replay tests load."""
import struct

def one_room(sig=(4, 7, 9, 1), rooms=((0, 0),), cell=1):
    b = bytes(sig) + bytes([len(rooms)])
    for x, y in rooms:
        b += bytes([x, y])
    b += bytes([cell]) * (768 * len(set(rooms)))
    b += bytes([1, 5, 10, 0, 22, 0, 0])        # one enemy
    b += bytes([0])                             # no traps
    b += bytes([1, 4, 6, 6, 48, 0, 0])          # one gold item
    b += bytes([3, 20, 0, 0])                   # player
    b += bytes([10, 5, 1, 0, 0])                # exit door, 1 gold
    b += bytes([2, 5])                          # theme, background
    b += bytes([0])                             # no statues
    return b

def write(name, data):
    with open(name, "wb") as f:
        f.write(data)

write("good.lev", one_room())
write("bad_signature.lev", one_room(sig=(4, 7, 9, 2)))
write("alt_signature.lev", one_room(sig=(1, 2, 3, 15)))
write("room_column_outside.lev", one_room(rooms=((0, 0), (6, 0))))
write("room_row_outside.lev", one_room(rooms=((0, 6),)))
write("room_far_outside.lev", one_room(rooms=((255, 255),)))
write("signature_only.lev", bytes([4, 7, 9, 1]))
write("ends_in_enemies.lev", one_room()[:5 + 2 + 768 + 1 + 3])  # enemy count 1, then 3 of its 6 bytes
# Every value at its byte's limit where the room list allows it: 36 rooms, all
# cells 255, 255 records of each kind with every field 255.
g = bytes([4, 7, 9, 1, 36]) + b"".join(bytes([x, y]) for y in range(6) for x in range(6))
g += bytes([255]) * (768 * 36)
g += bytes([255]) + bytes([255]) * (6 * 255)
g += bytes([255]) + bytes([255]) * (7 * 255)
g += bytes([255]) + bytes([255]) * (6 * 255)
g += bytes([255]) * (4 + 5 + 2)
g += bytes([255]) + bytes([255]) * (5 * 255)
write("all_255.lev", g)

def replay(n, records):
    b = struct.pack("<i", n)
    for kind, length in records:
        b += bytes([kind]) + struct.pack("<i", length)
    return b

write("runs_zero.SOL", replay(0, [(0, 5)]))
write("runs_negative.SOL", replay(-1, [(0, 5)]))
write("runs_6001.SOL", replay(6001, [(0, 5)] * 6002))
write("runs_short.SOL", replay(3, [(0, 9), (2, 4)]))
write("runs_huge_length.SOL", replay(1, [(2, 2147483647), (0, 0)]))
