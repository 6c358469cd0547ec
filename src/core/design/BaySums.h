#pragma once
// The bays' sums f_n z^n, by Horner's rule from the top bay down, for a block of
// depressions at once: the real and imaginary parts of each depression's z in,
// those of its sum out. Every depression's sum is taken by the same operations in
// the same order (a product, a product, their difference or sum, then the feed),
// so each is the same to the bit however many the processor works on side by side.
#include <complex>
#include <cstddef>
#include <vector>

namespace vantrel {

inline constexpr std::size_t kBaySumBlock = 24;

using BaySumsFn = void (*)(const std::vector<std::complex<double>>& feeds, const double* zr, const double* zi,
                           double* sr, double* si);

// The way of taking them that this processor runs fastest.
BaySumsFn BaySums();

// Two depressions to a vector, which every x86-64 processor (and any other with
// two-wide vectors of doubles) has.
void BaySumsTwoWide(const std::vector<std::complex<double>>& feeds, const double* zr, const double* zi,
                    double* sr, double* si);

}  // namespace vantrel
