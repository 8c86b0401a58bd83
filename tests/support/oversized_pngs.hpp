#pragma once
// PNG files that claim far more than they are worth, for the tests and the
// fuzz seeds of picture decoding: a few dozen bytes whose header claims a
// huge picture, a deflate bomb (a valid picture of zeros whose pixel data
// inflates over a thousand times), and a chunk that claims more bytes than
// the file holds. Header-only, so that the fuzz tree (its own compiler and
// sanitizers) builds it too.

#include <zlib.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace gem::testing {

namespace oversized {

inline void appendNumber(std::vector<std::uint8_t>& out, std::uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(value >> shift));
}

// Length, type, data and the CRC of type and data.
inline void appendChunk(std::vector<std::uint8_t>& png, std::string_view type, const std::vector<std::uint8_t>& data) {
  appendNumber(png, static_cast<std::uint32_t>(data.size()));
  const std::size_t typeAt = png.size();
  png.insert(png.end(), type.begin(), type.end());
  png.insert(png.end(), data.begin(), data.end());
  appendNumber(png, static_cast<std::uint32_t>(crc32(0, png.data() + typeAt, static_cast<uInt>(png.size() - typeAt))));
}

// Signature, IHDR (8 bits a sample, `colour` type, no interlacing), the
// pixel data as one IDAT, IEND.
inline std::vector<std::uint8_t> png(std::uint32_t width, std::uint32_t height, std::uint8_t colour,
                                     const std::vector<std::uint8_t>& pixelData) {
  std::vector<std::uint8_t> file{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  std::vector<std::uint8_t> header;
  appendNumber(header, width);
  appendNumber(header, height);
  header.insert(header.end(), {8, colour, 0, 0, 0});
  appendChunk(file, "IHDR", header);
  appendChunk(file, "IDAT", pixelData);
  appendChunk(file, "IEND", {});
  return file;
}

// The zlib stream of `count` zero bytes at the strongest level, made a
// block at a time so that the zeros are never held.
inline std::vector<std::uint8_t> deflatedZeros(std::uint64_t count) {
  z_stream stream{};
  deflateInit(&stream, Z_BEST_COMPRESSION);
  const std::array<std::uint8_t, 1 << 16> zeros{};
  std::array<std::uint8_t, 1 << 16> out{};
  std::vector<std::uint8_t> deflated;
  int flush = Z_NO_FLUSH;
  do {
    const std::uint64_t now = count < zeros.size() ? count : zeros.size();
    count -= now;
    flush = count == 0 ? Z_FINISH : Z_NO_FLUSH;
    stream.next_in = const_cast<Bytef*>(zeros.data());
    stream.avail_in = static_cast<uInt>(now);
    do {
      stream.next_out = out.data();
      stream.avail_out = static_cast<uInt>(out.size());
      deflate(&stream, flush);
      deflated.insert(deflated.end(), out.data(), out.data() + (out.size() - stream.avail_out));
    } while (stream.avail_out == 0);
  } while (flush != Z_FINISH);
  deflateEnd(&stream);
  return deflated;
}

}  // namespace oversized

// An RGBA PNG whose header claims `width` x `height` pixels, with a few
// bytes of pixel data after it: under a hundred bytes in all.
inline std::vector<std::uint8_t> pngClaiming(std::uint32_t width, std::uint32_t height) {
  return oversized::png(width, height, 6, oversized::deflatedZeros(1 + 4));
}

// A whole grey PNG of `width` x `height` black pixels: each row its filter
// byte and a zero a pixel, deflated about a thousand times smaller.
inline std::vector<std::uint8_t> deflateBomb(std::uint32_t width, std::uint32_t height) {
  return oversized::png(width, height, 0, oversized::deflatedZeros(std::uint64_t{height} * (1 + std::uint64_t{width})));
}

// A 2 x 1 RGB picture's header, then a text chunk whose length claims
// `length` bytes, followed by a few.
inline std::vector<std::uint8_t> pngWithTextClaiming(std::uint32_t length) {
  std::vector<std::uint8_t> file = oversized::png(2, 1, 2, {});
  file.resize(8 + 25);  // signature and IHDR
  oversized::appendNumber(file, length);
  constexpr std::string_view kTypeAndSome{"tEXtTitle\0gem", 13};
  file.insert(file.end(), kTypeAndSome.begin(), kTypeAndSome.end());
  return file;
}

}  // namespace gem::testing
