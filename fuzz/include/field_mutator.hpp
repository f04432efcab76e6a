// A mutator that knows the fields of a record. Random bytes in a double
// almost never make a temperature near a region boundary; this mutator
// changes whole fields: to a value from the target's list of interesting
// values (limits, boundaries, special values), by a few units in the last
// place, by a small relative step, or to another field's value. Every other
// mutation is left to libFuzzer's own byte-level mutator.
#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <span>
#include <string_view>

extern "C" std::size_t LLVMFuzzerMutate(std::uint8_t* data, std::size_t size, std::size_t max_size);

namespace alle::fuzz {

enum class Kind { F64, F32, I32, Text };

struct FieldSpec {
  std::size_t offset;
  Kind kind;
  std::size_t width;  // texts only
};

struct MutatorSpec {
  std::size_t record_size;
  std::span<const FieldSpec> fields;
  std::span<const double> numbers;     // for doubles and floats
  std::span<const std::int32_t> ints;  // for int32 fields
  std::span<const std::string_view> texts;
};

namespace detail {

template <class T>
T load(const std::uint8_t* p) {
  T v;
  std::memcpy(&v, p, sizeof v);
  return v;
}
template <class T>
void store(std::uint8_t* p, T v) {
  std::memcpy(p, &v, sizeof v);
}

// Moves a finite value by k units in the last place.
template <class T>
T ulp_step(T v, int k) {
  const T towards = k > 0 ? std::numeric_limits<T>::infinity() : -std::numeric_limits<T>::infinity();
  for (int i = 0; i < std::abs(k); ++i) v = std::nextafter(v, towards);
  return v;
}

// A double as T; beyond the range of a float it becomes an infinity.
template <class T>
T narrow(double d) {
  if (std::isfinite(d) && std::fabs(d) > static_cast<double>(std::numeric_limits<T>::max()))
    return d > 0 ? std::numeric_limits<T>::infinity() : -std::numeric_limits<T>::infinity();
  return static_cast<T>(d);
}

template <class T>
T special_value(std::minstd_rand& rng) {
  switch (rng() % 8) {
    case 0: return std::numeric_limits<T>::quiet_NaN();
    case 1: return -std::numeric_limits<T>::quiet_NaN();
    case 2: return std::numeric_limits<T>::signaling_NaN();
    case 3: return std::numeric_limits<T>::infinity();
    case 4: return -std::numeric_limits<T>::infinity();
    case 5: return -T(0);
    case 6: return std::numeric_limits<T>::denorm_min();
    default: return (rng() % 2 ? 1 : -1) * std::numeric_limits<T>::max();
  }
}

template <class T>
T mutate_number(T v, const MutatorSpec& mutator, std::minstd_rand& rng, const std::uint8_t* record) {
  switch (rng() % 10) {
    case 0:
    case 1:
    case 2:
      if (!mutator.numbers.empty()) return narrow<T>(mutator.numbers[rng() % mutator.numbers.size()]);
      return v;
    case 3:
    case 4:
      return ulp_step(v, static_cast<int>(rng() % 33) - 16);
    case 5: {
      const int digits = 1 + static_cast<int>(rng() % 15);
      const T step = static_cast<T>(std::pow(10.0, -digits));
      return rng() % 2 ? v * (T(1) + step) : v * (T(1) - step);
    }
    case 6: {
      // Another field of the same kind.
      for (int tries = 0; tries < 8; ++tries) {
        const FieldSpec& f = mutator.fields[rng() % mutator.fields.size()];
        if (f.kind == Kind::F64) return narrow<T>(load<double>(record + f.offset));
        if (f.kind == Kind::F32) return static_cast<T>(load<float>(record + f.offset));
      }
      return v;
    }
    case 7:
      switch (rng() % 5) {
        case 0: return std::trunc(v);
        case 1: return v + T(1);
        case 2: return v - T(1);
        case 3: return v * T(2);
        default: return -v;
      }
    case 8:
      // The value of a list entry moved by a few units in the last place:
      // both sides of a limit.
      if (!mutator.numbers.empty())
        return ulp_step(narrow<T>(mutator.numbers[rng() % mutator.numbers.size()]),
                        static_cast<int>(rng() % 9) - 4);
      return v;
    default:
      return special_value<T>(rng);
  }
}

inline void mutate_field(std::uint8_t* record, const FieldSpec& f, const MutatorSpec& mutator,
                         std::minstd_rand& rng) {
  std::uint8_t* p = record + f.offset;
  switch (f.kind) {
    case Kind::F64:
      store(p, mutate_number(load<double>(p), mutator, rng, record));
      break;
    case Kind::F32:
      store(p, mutate_number(load<float>(p), mutator, rng, record));
      break;
    case Kind::I32: {
      std::int32_t v = load<std::int32_t>(p);
      switch (rng() % 4) {
        case 0:
        case 1:
          if (!mutator.ints.empty()) v = mutator.ints[rng() % mutator.ints.size()];
          break;
        case 2:
          v = static_cast<std::int32_t>(static_cast<std::uint32_t>(v) ^ (1u << (rng() % 32)));
          break;
        default:
          v = static_cast<std::int32_t>(static_cast<std::uint32_t>(v) + (rng() % 2 ? 1u : ~0u));
          break;
      }
      store(p, v);
      break;
    }
    case Kind::Text: {
      if (rng() % 4 != 0 && !mutator.texts.empty()) {
        const std::string_view t = mutator.texts[rng() % mutator.texts.size()];
        for (std::size_t i = 0; i < f.width; ++i) p[i] = i < t.size() ? static_cast<std::uint8_t>(t[i]) : ' ';
      } else {
        static constexpr std::uint8_t kBytes[] = {' ', 0, 0xFF, 0x81, 0xDC, 'E', ':', '1', '/', 'S', 'D'};
        p[rng() % f.width] = kBytes[rng() % sizeof kBytes];
      }
      break;
    }
  }
}

}  // namespace detail

// The body of LLVMFuzzerCustomMutator for a record of mutator.record_size bytes.
inline std::size_t mutate_record(std::uint8_t* data, std::size_t size, std::size_t max_size,
                                 unsigned seed, const MutatorSpec& mutator) {
  const std::size_t n = mutator.record_size;
  if (max_size < n) return LLVMFuzzerMutate(data, size, max_size);
  if (size < n) std::memset(data + size, 0, n - size);
  std::minstd_rand rng(seed == 0 ? 1u : seed);
  if (rng() % 3 == 0 || mutator.fields.empty()) {
    const std::size_t m = LLVMFuzzerMutate(data, n, n);
    if (m < n) std::memset(data + m, 0, n - m);
    return n;
  }
  const unsigned count = 1 + static_cast<unsigned>(rng() % 3);
  for (unsigned i = 0; i < count; ++i) {
    detail::mutate_field(data, mutator.fields[rng() % mutator.fields.size()], mutator, rng);
  }
  return n;
}

}  // namespace alle::fuzz
