// Deterministic noise for the picture tools: the same arguments always give
// the same value, on every machine.
#pragma once

namespace toolkit {

// Hash noise in 0..1.
double Hash(int x, int y, int seed);
// Smooth value noise in 0..1 with a lattice of `cell` pixels. With periods,
// the pattern repeats every periodX x periodY pixels (multiples of cell);
// periods 0 mean no wrap.
double Noise(double x, double y, double cell, int seed, int periodX = 0, int periodY = 0);

}  // namespace toolkit
