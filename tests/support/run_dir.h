#pragma once
// A temporary run directory holding copies of the four data files; the
// process works in it while the object lives.

#include <filesystem>
#include <string>

namespace poptest {

std::filesystem::path AssetsDir();
std::filesystem::path TestsDir();

class ScopedRunDir {
 public:
  // copyData: copy codonufr.dat, codonuen.dat, poponu90.dat, mlt100.f and mlt100.m into it.
  explicit ScopedRunDir(bool copyData = true);
  ~ScopedRunDir();
  ScopedRunDir(const ScopedRunDir&) = delete;
  ScopedRunDir& operator=(const ScopedRunDir&) = delete;

  const std::filesystem::path& Path() const { return Dir; }
  // Writes a file in the run directory (binary, as given).
  void WriteFile(const std::string& name, const std::string& bytes) const;
  std::string ReadFile(const std::string& name) const;
  // Copies the UN's two files that a run with --onu reads (popref.csv,
  // hyponu.csv) into it.
  void CopyUnFiles() const;

 private:
  std::filesystem::path Dir;
  std::filesystem::path Previous;
};

// The PATH variable replaced for the life of the object.
class ScopedPath {
 public:
  explicit ScopedPath(const std::string& path);
  ~ScopedPath();
  ScopedPath(const ScopedPath&) = delete;
  ScopedPath& operator=(const ScopedPath&) = delete;

 private:
  std::string Old;
};

// Whole file as bytes; empty when missing.
std::string ReadBytes(const std::filesystem::path& path);

}  // namespace poptest
