// Where a file name's symbolic links lead, for the checks made before a file
// is opened or replaced.

#pragma once

#include <sys/stat.h>

#include <string>

namespace pop {

// The name the links from `path` lead to (path itself when it is no link;
// the name a dangling link gives, which writing creates), and what lstat
// gives for that name (`found`: whether it exists). A loop of links, or a
// link that cannot be read, gives `path` itself.
std::string FollowLinks(const std::string& path, bool& found, struct stat& info);
std::string FollowLinks(const std::string& path);

}  // namespace pop
