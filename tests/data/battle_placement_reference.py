#!/usr/bin/env python3
"""Computes the expected side-view battle positions, independently of the C++ code.

Writes one line per case:
    condition formation count index terrain h  actor_x actor_y monster_x monster_y facing
to tests/data/battle_placement_expected.txt (or the path given as the first argument).

Terrains: 0 none; 1 a terrain at its initial grid (top 120, depth 392, width 16000);
2 a terrain with top 100, depth 500, width 20000. The test builds the same two terrains.

Python floats are IEEE doubles; every product is evaluated left to right, one operation at a time,
as the game computes it.
"""
import math
import sys

TERRAIN_GRID = {1: (120, 392, 16000), 2: (100, 500, 20000)}  # top, depth, width

T = {
    1: [0.5],
    2: [0, 1],
    3: [0, 0.5, 1],
    4: [0, 0.33, 0.66, 1],
    5: [0, 0.25, 0.5, 0.75, 1],
    6: [0, 0, 0.5, 0.5, 1, 1],
    7: [0, 0.25, 0.33, 0.5, 0.66, 0.75, 1],
    8: [0, 0, 0.33, 0.33, 0.66, 0.66, 1, 1],
}
T2 = {
    1: [0.5],
    2: [0.5, 0.5],
    3: [0, 0.5, 1],
    4: [0, 0, 1, 1],
    5: [0, 0.33, 0.5, 0.66, 1],
    6: [0, 0, 0.5, 0.5, 1, 1],
    7: [0, 0.25, 0.33, 0.5, 0.66, 0.75, 1],
    8: [0, 0, 0.33, 0.33, 0.66, 0.66, 1, 1],
}
U = {
    1: [0.5],
    2: [0, 1],
    3: [0, 1, 0.5],
    4: [0, 0.75, 0.25, 1],
    5: [0, 0.5, 1, 0.25, 0.75],
    6: [0, 0.4, 0.8, 0.2, 0.6, 1],
    7: [0, 0.33, 0.66, 1, 0.25, 0.5, 1],
    8: [0, 0.28, 0.56, 0.84, 0.14, 0.42, 0.7, 0.98],
}
M = {
    1: [0],
    2: [24, 0],
    3: [48, 48, 0],
    4: [48, 48, 0, 0],
    5: [56, 56, 56, 8, 8],
    6: [56, 56, 56, 8, 8, 0],
    7: [64, 64, 64, 64, 16, 16, 16],
    8: [64, 64, 64, 64, 16, 16, 16, 16],
}
S = [1, -1, 1, -1, 1, -1, 1, -1]
C = [-1, 1, -1, 1, -1, 1, -1, 1]


def grid(f, t):
    if t >= 1:
        top, depth, width = TERRAIN_GRID[t]
        return float(width), float(top), float(depth)
    if f == 2:
        return 24000.0, 132.0, 196.0
    return 16000.0, 112.0, 392.0


def trunc(x):
    return int(x)  # toward zero


def g(width, r):
    a = width / 1000.0
    b = 1.0 - r
    return trunc(a * b)


def v(depth, r):
    a = math.sin(depth / 1000.0)
    b = a * 120.0
    return trunc(b * r)


def actor_x(c, f, h, i, n, t):
    width, _, _ = grid(f, t)
    gr = g(width, T[n][i])
    if c == 2:
        return gr + 48 - h
    if c == 3:
        return 320 - (h + 24 + gr) if S[i] >= 0 else gr + 24 + h
    if c == 4:
        return 172 - h
    return 320 - (h + 24 + gr)


def actor_y(c, f, i, n, t):
    _, top, depth = grid(f, t)
    r = T2[n][i] if c == 3 else T[n][i]
    return trunc(top) + v(depth, r)


def monster_x(c, f, h, i, n, t):
    width, _, _ = grid(f, t)
    gr = g(width, T[n][i])
    if c == 2:
        return 320 - (gr + M[n][i] + h)
    if c == 3:
        return 160 + 16 * C[i]
    if c == 4:
        return 320 - (gr + 16 + h) if S[i] >= 0 else gr + 16 + h
    return gr + M[n][i] + h


def monster_y(c, f, i, n, t):
    _, top, depth = grid(f, t)
    r = T2[n][i] if (t >= 1 and c == 4) else U[n][i]
    return trunc(top) + v(depth, r)


def facing(c, i):
    if c in (1, 2, 3):
        return 1
    if c == 4:
        return (i + 1) % 2
    return 0


def main():
    out_path = sys.argv[1] if len(sys.argv) > 1 else "tests/data/battle_placement_expected.txt"
    lines = ["# condition formation count index terrain h actor_x actor_y monster_x monster_y facing"]
    for c in range(5):
        for f in range(3):
            for t in range(3):
                for h in (0, 24):
                    for n in range(1, 9):
                        for i in range(n):
                            lines.append(" ".join(str(x) for x in (
                                c, f, n, i, t, h,
                                actor_x(c, f, h, i, n, t), actor_y(c, f, i, n, t),
                                monster_x(c, f, h, i, n, t), monster_y(c, f, i, n, t),
                                facing(c, i))))
    with open(out_path, "w") as out:
        out.write("\n".join(lines) + "\n")


if __name__ == "__main__":
    main()
