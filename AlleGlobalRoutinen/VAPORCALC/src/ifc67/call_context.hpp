// The context of one entry-point call into the IFC-67 engine: the memo of
// the results that the call would otherwise compute several times. The
// state driver's tasks 8, 64 and 512 and every probe of the isentropic
// exponent search the same sub-region 3 and 4 volumes again, and evaluate
// the saturation line and the powers X^0 ... X^54 of sub-region 2 (with the
// sums formed from them) at the same few temperatures.
//
// Each result is kept under the bit patterns of everything it depends on,
// so a kept result is the bits a new evaluation would give. The entry point
// (VAPORCALC, B_ISEX1) makes the context on its own stack, empty, and hands
// it down by reference to every routine that reads or fills the memo:
// nothing one call computed reaches a later call, and calls from several
// threads at once each have their own. Making it costs two stores per
// table: the slots are written before they are read.
#pragma once

#include <bit>
#include <cstdint>

#include "ifc67/subregion2_terms.hpp"

namespace vaporcalc::ifc67 {

inline std::uint64_t bits_of(double x) { return std::bit_cast<std::uint64_t>(x); }

// N results under their keys; when full, the oldest is replaced. Only the
// first `used` slots are ever read.
template <class Key, class Value, int N>
struct MemoTable {
  Key keys[N];
  Value values[N];
  int used = 0;
  int oldest = 0;

  Value* find(const Key& key) {
    for (int i = 0; i < used; ++i) {
      if (keys[i] == key) return &values[i];
    }
    return nullptr;
  }

  // The slot for a result not kept yet, under its key.
  Value& claim(const Key& key) {
    int i = used;
    if (used < N) {
      ++used;
    } else {
      i = oldest;
      oldest = (oldest + 1) % N;
    }
    keys[i] = key;
    return values[i];
  }
};

// A volume search of sub-region 3 or 4: the reduced temperature, the
// reduced pressure sought and the volume bracket.
struct VolumeSearchKey {
  int subregion;
  std::uint64_t theta;
  std::uint64_t beta;
  std::uint64_t chi_start;
  std::uint64_t chi_end;
  bool operator==(const VolumeSearchKey&) const = default;
};

// The reduced volume found, or the last trial when the search gave up.
struct VolumeSearchResult {
  double chi;
  bool finished;
};

struct CallContext {
  MemoTable<std::uint64_t, double, 8> saturation_line;  // beta_K at theta
  MemoTable<std::uint64_t, U2Temperature, 4> subregion2;  // at theta
  MemoTable<VolumeSearchKey, VolumeSearchResult, 32> volume_searches;
};

}  // namespace vaporcalc::ifc67
