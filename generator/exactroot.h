#pragma once

// Roots from the four basic operations alone, which IEEE 754 rounds the same way everywhere.
// The C libraries' cbrt and pow are not the same function on every platform: glibc's and the
// WebAssembly build's (musl's) differ in the last bit for some inputs, and one bit can decide
// a rounded colour channel. These give the nearest double to the exact root, apart from inputs
// within about 2^-100 of a tie, and the same bits on every build.

// The real cube root of x.
double CubeRoot(double x);

// x to the power 2.4, for x from 0 to 1: the sRGB transfer curve's exponent.
double PowerTwoPointFour(double x);
