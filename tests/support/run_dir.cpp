#include "support/run_dir.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "common/file_names.h"

namespace poptest {

std::filesystem::path AssetsDir() {
  return POP_ASSETS_DIR;
}
std::filesystem::path TestsDir() {
  return POP_TESTS_DIR;
}

ScopedRunDir::ScopedRunDir(bool copyData) {
  std::string pattern = (std::filesystem::temp_directory_path() / "poprun-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  Dir = pattern;
  if (copyData) {
    for (const char* name : pop::files::Data) {
      std::filesystem::copy_file(AssetsDir() / name, Dir / name);
    }
  }
  Previous = std::filesystem::current_path();
  std::filesystem::current_path(Dir);
}

ScopedRunDir::~ScopedRunDir() {
  std::error_code ignored;
  std::filesystem::current_path(Previous, ignored);
  std::filesystem::permissions(Dir, std::filesystem::perms::owner_all,
                               std::filesystem::perm_options::add, ignored);
  std::filesystem::remove_all(Dir, ignored);
}

ScopedPath::ScopedPath(const std::string& path) {
  if (const char* old = std::getenv("PATH")) Old = old;
  setenv("PATH", path.c_str(), 1);
}

ScopedPath::~ScopedPath() {
  setenv("PATH", Old.c_str(), 1);
}

void ScopedRunDir::CopyUnFiles() const {
  for (const char* name : {pop::files::Reference, pop::files::UnAssumptions}) {
    std::filesystem::copy_file(AssetsDir() / name, Dir / name);
  }
}

void ScopedRunDir::WriteFile(const std::string& name, const std::string& bytes) const {
  std::ofstream out(Dir / name, std::ios::binary | std::ios::trunc);
  out << bytes;
}

std::string ScopedRunDir::ReadFile(const std::string& name) const {
  return ReadBytes(Dir / name);
}

std::string ReadBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace poptest
