#pragma once
// The bytes PNG files are spelled with, shared by the readers and the
// writer: the signature that opens every file, and 32-bit numbers stored
// most significant byte first (chunk lengths, sizes and checksums, and the
// zlib stream's checksum).

#include <algorithm>
#include <array>
#include <cstdint>
#include <span>
#include <vector>

namespace engine {

inline constexpr std::array<std::uint8_t, 8> kPngSignature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

inline bool startsWithPngSignature(std::span<const std::uint8_t> bytes) {
  return bytes.size() >= kPngSignature.size() && std::equal(kPngSignature.begin(), kPngSignature.end(), bytes.begin());
}

// The number in the four bytes at `bytes`.
inline std::uint32_t readBigEndian32(const std::uint8_t* bytes) {
  return (std::uint32_t{bytes[0]} << 24) | (std::uint32_t{bytes[1]} << 16) | (std::uint32_t{bytes[2]} << 8) |
         std::uint32_t{bytes[3]};
}

inline void appendBigEndian(std::vector<std::uint8_t>& out, std::uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(value >> shift));
}

}  // namespace engine
