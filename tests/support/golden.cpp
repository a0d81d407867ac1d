#include "support/golden.h"

#include <cstdlib>
#include <filesystem>

#include "platform/png_file.h"
#include "support/run_dir.h"

namespace poptest {

bool UpdatingGoldens() {
  const char* update = std::getenv("POP_UPDATE_GOLDEN");
  return update != nullptr && std::string(update) == "1";
}

::testing::AssertionResult MatchesGolden(const pc::Picture& actual, const std::string& name) {
  const std::filesystem::path reference = TestsDir() / (name + ".png");
  const std::filesystem::path actualPath = TestsDir() / (name + "-ACTUAL.png");
  pc::Picture expected;
  const bool found = pc::ReadPng(reference.string(), expected);
  const bool same = found && expected.Width == actual.Width && expected.Height == actual.Height &&
                    expected.Rgb == actual.Rgb;
  if (same) {
    std::error_code ignored;
    std::filesystem::remove(actualPath, ignored);
    return ::testing::AssertionSuccess();
  }
  if (UpdatingGoldens()) {
    std::filesystem::create_directories(reference.parent_path());
    if (!pc::WritePng(actual, reference.string())) {
      return ::testing::AssertionFailure() << "cannot write " << reference;
    }
    return ::testing::AssertionSuccess();
  }
  std::error_code ignored;
  std::filesystem::create_directories(actualPath.parent_path(), ignored);
  pc::WritePng(actual, actualPath.string());
  if (!found) {
    return ::testing::AssertionFailure()
           << "no reference picture " << reference << " (actual written to " << actualPath
           << "; run with POP_UPDATE_GOLDEN=1 to accept it)";
  }
  if (expected.Width != actual.Width || expected.Height != actual.Height) {
    return ::testing::AssertionFailure()
           << name << ": size " << actual.Width << "x" << actual.Height << ", reference "
           << expected.Width << "x" << expected.Height << "; actual written to " << actualPath;
  }
  std::size_t first = 0, count = 0;
  for (std::size_t i = expected.Rgb.size(); i-- > 0;) {
    if (expected.Rgb[i] != actual.Rgb[i]) {
      first = i;
      ++count;
    }
  }
  const int x = static_cast<int>(first % static_cast<std::size_t>(actual.Width));
  const int y = static_cast<int>(first / static_cast<std::size_t>(actual.Width));
  return ::testing::AssertionFailure() << name << ": " << count << " pixels differ, the first at ("
                                       << x << ", " << y << "); actual written to " << actualPath;
}

}  // namespace poptest
