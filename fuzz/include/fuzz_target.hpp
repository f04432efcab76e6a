// What a fuzz target provides to the libFuzzer hooks (fuzz_hooks.cpp): its
// field-aware mutator, the test of one input, and the report at exit.
#pragma once

#include <cstddef>
#include <cstdint>

#include "field_mutator.hpp"

namespace alle::fuzz {

struct Target {
  const MutatorSpec& mutator;
  void (*test_one)(const std::uint8_t* data, std::size_t size);
  void (*report)();
};

// Defined once by each fuzz target.
extern const Target kThisTarget;

}  // namespace alle::fuzz
