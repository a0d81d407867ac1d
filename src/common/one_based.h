#pragma once
// Arrays indexed from 1, as the demographic tables are: age groups 1..18,
// catalogue entries 1..184, graph panels 1..3.

#include <array>
#include <cassert>
#include <cstddef>

namespace pop {

template <class T, std::size_t N>
struct OneBased {
  std::array<T, N> Items{};

  static constexpr int Size() { return static_cast<int>(N); }
  T& operator[](int i) {
    assert(i >= 1 && i <= static_cast<int>(N));
    return Items[static_cast<std::size_t>(i - 1)];
  }
  const T& operator[](int i) const {
    assert(i >= 1 && i <= static_cast<int>(N));
    return Items[static_cast<std::size_t>(i - 1)];
  }
  bool operator==(const OneBased&) const = default;
};

constexpr int AgeGroupCount = 18;
using AgeGroups = OneBased<double, AgeGroupCount>;

}  // namespace pop
