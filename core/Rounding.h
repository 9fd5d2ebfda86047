#pragma once
// The program's only two ways of taking a number to a whole: money is taken
// to cents as 0.01 * Nearest(100 * x) or 0.01 * Whole(100 * x), counts the same.

namespace kv {

// The whole number nearest to x; an exact half goes away from zero (2.5 -> 3, -2.5 -> -3).
double Nearest(double x);

// The whole part of x with the fraction dropped (2.9 -> 2, -2.9 -> -2).
double Whole(double x);

}  // namespace kv
