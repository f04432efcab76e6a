// The libFuzzer hooks of every fuzz target, over the target's kThisTarget.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "fuzz_target.hpp"

using alle::fuzz::kThisTarget;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // The report is registered with atexit because libFuzzer ends the process itself, so no code
  // here runs after the last input.
  std::atexit([] { kThisTarget.report(); });
  return 0;
}

extern "C" std::size_t LLVMFuzzerCustomMutator(std::uint8_t* data, std::size_t size,
                                               std::size_t max_size, unsigned seed) {
  // Once max_size can hold a record, the result is exactly one record long.
  return alle::fuzz::mutate_record(data, size, max_size, seed, kThisTarget.mutator);
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  kThisTarget.test_one(data, size);
  return 0;
}
