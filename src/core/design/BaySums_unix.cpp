#include "core/design/BaySums.h"

#include <cstring>

namespace vantrel {

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
namespace {

// Four depressions to a vector on processors with AVX2, chosen when the program
// runs. Only AVX2: with FMA the compiler could fuse a product and a sum into one
// rounding, and the results would differ from the two-wide ones.
__attribute__((target("avx2"))) void BaySumsFourWide(const std::vector<std::complex<double>>& feeds,
                                                     const double* zr, const double* zi, double* sr,
                                                     double* si) {
  using Four = double __attribute__((vector_size(32)));
  constexpr std::size_t kQuads = kBaySumBlock / 4;
  Four r[kQuads] = {}, i[kQuads] = {}, a[kQuads], b[kQuads];
  std::memcpy(a, zr, sizeof a);
  std::memcpy(b, zi, sizeof b);
  for (auto f = feeds.rbegin(); f != feeds.rend(); ++f) {
    const double fr = f->real(), fi = f->imag();
#pragma GCC unroll 8
    for (std::size_t k = 0; k < kQuads; ++k) {
      const Four re = r[k] * a[k] - i[k] * b[k] + fr;
      i[k] = r[k] * b[k] + i[k] * a[k] + fi;
      r[k] = re;
    }
  }
  std::memcpy(sr, r, sizeof r);
  std::memcpy(si, i, sizeof i);
}

}  // namespace

BaySumsFn BaySums() {
  static const BaySumsFn chosen = __builtin_cpu_supports("avx2") ? BaySumsFourWide : BaySumsTwoWide;
  return chosen;
}
#else
BaySumsFn BaySums() { return BaySumsTwoWide; }
#endif

}  // namespace vantrel
