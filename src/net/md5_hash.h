#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace vostrel {

/// The 16-byte tag that goes ahead of every outgoing message.
class MD5Hash {
 public:
  using Tag = std::array<unsigned char, 16>;

  /// The MD5 digest of three mixing bytes, the payload, and three more.
  static Tag ComputeMixingHash(std::string_view payload);

  /// The six mixing bytes for a payload of this length. The server must apply the same rule (docs/formats.md).
  static std::array<uint8_t, 6> MixingBytes(size_t length);
};

}  // namespace vostrel
