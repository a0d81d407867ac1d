// One libFuzzer target; POP_FUZZ_ENTRY names the entry point of entries.h and
// POP_FUZZ_ALL_FILES says whether it needs all four data files beside it.
#include <cstddef>
#include <cstdint>

#include "fuzz/entries.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  popfuzz::EnterScratchDirectory(POP_FUZZ_ALL_FILES);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  popfuzz::POP_FUZZ_ENTRY(data, size);
  return 0;
}
