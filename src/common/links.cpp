#include "common/links.h"

#include <unistd.h>

#include <vector>

namespace pop {
namespace {

constexpr int kMaxLinks = 40;

}  // namespace

std::string FollowLinks(const std::string& path, bool& found, struct stat& info) {
  std::string name = path;
  for (int hop = 0; hop < kMaxLinks; ++hop) {
    info = {};
    found = lstat(name.c_str(), &info) == 0;
    if (!found || !S_ISLNK(info.st_mode)) return name;
    std::vector<char> target(static_cast<std::size_t>(info.st_size > 0 ? info.st_size : 255) + 1);
    const ssize_t length = readlink(name.c_str(), target.data(), target.size());
    if (length <= 0 || static_cast<std::size_t>(length) >= target.size()) break;
    const std::string next(target.data(), static_cast<std::size_t>(length));
    const std::size_t slash = name.rfind('/');
    name = (next[0] == '/' || slash == std::string::npos) ? next : name.substr(0, slash + 1) + next;
  }
  // A loop, or a link that cannot be read: writing in place reports it.
  info = {};
  found = lstat(path.c_str(), &info) == 0;
  return path;
}

std::string FollowLinks(const std::string& path) {
  bool found = false;
  struct stat info {};
  return FollowLinks(path, found, info);
}

}  // namespace pop
