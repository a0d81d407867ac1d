// Every input of the fuzz corpora, the seeds and the crashes found, fed to the
// same entry points as the libFuzzer targets, so that a regression shows in
// the normal build too. A broken invariant aborts the test program.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "fuzz/entries.h"
#include "support/run_dir.h"

namespace {

struct Target {
  const char* Name;
  void (*Entry)(const std::uint8_t*, std::size_t);
};

// The targets of tests/fuzz/targets.txt.
const Target kTargets[] = {
#include "fuzz_targets.inc"
};

void PrintTo(const Target& target, std::ostream* out) {
  *out << target.Name;
}

class CorpusReplay : public testing::TestWithParam<Target> {};

TEST_P(CorpusReplay, EveryInputPassesItsEntryPoint) {
  const std::filesystem::path dir = std::filesystem::path(POP_FUZZ_CORPUS_DIR) / GetParam().Name;
  ASSERT_TRUE(std::filesystem::is_directory(dir)) << dir;
  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    if (entry.is_regular_file()) files.push_back(entry.path());
  }
  std::sort(files.begin(), files.end());
  ASSERT_FALSE(files.empty()) << "no seed in " << dir;

  poptest::ScopedRunDir run;
  for (const auto& file : files) {
    SCOPED_TRACE(file.string());
    const std::string bytes = poptest::ReadBytes(file);
    GetParam().Entry(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
  }
}

INSTANTIATE_TEST_SUITE_P(Targets, CorpusReplay, testing::ValuesIn(kTargets),
                         [](const testing::TestParamInfo<Target>& info) {
                           return std::string(info.param.Name);
                         });

}  // namespace
