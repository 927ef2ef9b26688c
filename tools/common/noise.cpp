/*
 * Turns lattice coordinates and a seed into a repeatable value, then blends the four corner values
 * around a point with eased weights, so neighbouring cells join without a crease.
 */
#include "noise.h"

#include <cmath>
#include <cstdint>

namespace toolkit {

double Hash(int x, int y, int seed) {
    uint32_t h = uint32_t(x) * 0x8da6b343u ^ uint32_t(y) * 0xd8163841u ^ uint32_t(seed) * 0xcb1ab31fu;
    h ^= h >> 15;
    h *= 0x2c1b3c6du;
    h ^= h >> 12;
    h *= 0x297a2d39u;
    h ^= h >> 15;
    // Dividing the low 24 bits by 2^24 keeps the result below 1.
    return (h & 0xFFFFFF) / double(0x1000000);
}

double Noise(double x, double y, double cell, int seed, int periodX, int periodY) {
    double fx = x / cell, fy = y / cell;
    int ix = int(std::floor(fx)), iy = int(std::floor(fy));
    double tx = fx - ix, ty = fy - iy;
    tx = tx * tx * (3 - 2 * tx);
    ty = ty * ty * (3 - 2 * ty);
    // Period 64 with cell 16 gives 4 columns: column 4 wraps to 0, column -1 to 3.
    int nx = periodX ? int(periodX / cell) : 0, ny = periodY ? int(periodY / cell) : 0;
    auto at = [&](int i, int j) {
        if (nx) i = ((i % nx) + nx) % nx;
        if (ny) j = ((j % ny) + ny) % ny;
        return Hash(i, j, seed);
    };
    double a = at(ix, iy), b = at(ix + 1, iy), c = at(ix, iy + 1), d = at(ix + 1, iy + 1);
    double top = a + (b - a) * tx, bottom = c + (d - c) * tx;
    return top + (bottom - top) * ty;
}

}  // namespace toolkit
