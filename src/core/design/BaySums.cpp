#include "core/design/BaySums.h"

#include <cstring>

namespace vantrel {

void BaySumsTwoWide(const std::vector<std::complex<double>>& feeds, const double* zr, const double* zi,
                    double* sr, double* si) {
  using Two = double __attribute__((vector_size(16)));
  // Six independent chains of multiplications overlap in the processor instead of
  // each waiting on its last step; more would not stay in the registers.
  constexpr std::size_t kPairs = 6;
  for (std::size_t half = 0; half < kBaySumBlock; half += 2 * kPairs) {
    Two r[kPairs] = {}, i[kPairs] = {}, a[kPairs], b[kPairs];
    std::memcpy(a, zr + half, sizeof a);
    std::memcpy(b, zi + half, sizeof b);
    for (auto f = feeds.rbegin(); f != feeds.rend(); ++f) {
      const double fr = f->real(), fi = f->imag();
#pragma GCC unroll 8
      for (std::size_t k = 0; k < kPairs; ++k) {
        const Two re = r[k] * a[k] - i[k] * b[k] + fr;
        i[k] = r[k] * b[k] + i[k] * a[k] + fi;
        r[k] = re;
      }
    }
    std::memcpy(sr + half, r, sizeof r);
    std::memcpy(si + half, i, sizeof i);
  }
}

}  // namespace vantrel
