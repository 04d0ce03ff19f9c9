// SPDX-License-Identifier: MIT
#pragma once
#include <cstdint>
#include <cstring>
#include <string_view>
#include <type_traits>

namespace platform::sdl {

/// A 64-bit fingerprint of what a frame draws, built up piece by piece while it is drawn: two
/// frames with the same fingerprint put the same things in the same places. Pictures add what
/// they are drawn from (name, placement, size, colour) rather than their triangles, so their
/// own animation (by the clock, or their animator's state) does not count as a change.
class FrameFingerprint {
 public:
  void reset() { hash_ = kStart; }
  std::uint64_t value() const { return hash_; }

  void addBytes(const void* data, std::size_t size) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (; size >= 8; p += 8, size -= 8) {
      std::uint64_t word;
      std::memcpy(&word, p, 8);
      mix(word);
    }
    std::uint64_t rest = 0;
    if (size > 0) std::memcpy(&rest, p, size);  // an empty view may have no data at all
    mix(rest ^ (static_cast<std::uint64_t>(size) << 56));
  }
  void add(std::string_view text) { addBytes(text.data(), text.size()); }
  /// Plain values (numbers, colours, points, rectangles): their bytes.
  template <class T>
  void add(const T& value) {
    static_assert(std::is_trivially_copyable_v<T>);
    addBytes(&value, sizeof value);
  }

 private:
  static constexpr std::uint64_t kStart = 0x9e3779b97f4a7c15ull;
  void mix(std::uint64_t word) {
    hash_ ^= word + 0x9e3779b97f4a7c15ull + (hash_ << 6) + (hash_ >> 2);
    hash_ *= 0xff51afd7ed558ccdull;
  }
  std::uint64_t hash_ = kStart;
};

}  // namespace platform::sdl
