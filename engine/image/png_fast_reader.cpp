// Sections: the chunk walk (header, palette, transparency, pixel data),
// inflating, undoing the row filters, expanding to RGBA, finding the
// visible box, the two readers.
#include "engine/image/png_fast_reader.hpp"

#include <libdeflate.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstddef>
#include <cstring>
#include <limits>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/image/png_bytes.hpp"
#include "engine/services/large_blocks.hpp"

namespace engine {
namespace {

enum ColourType : std::uint8_t { kGrey = 0, kRgb = 2, kPalette = 3, kGreyAlpha = 4, kRgba = 6 };

// The general decoder refuses larger pictures by default; so does this one.
constexpr std::uint32_t kLargestSide = 1000000;
// Deflate cannot expand data more than about 1032 times.
constexpr std::size_t kLargestInflateRatio = 1100;

struct PngLayout {
  std::uint32_t width = 0;
  std::uint32_t height = 0;
  ColourType colour = kRgba;
  std::size_t channels = 4;
  std::array<std::uint8_t, 256 * 4> palette{};  // RGBA, alpha 255 unless tRNS says otherwise
  std::size_t paletteSize = 0;
  bool seenTransparency = false;
  // The one grey or RGB value that is fully transparent; 256 (no sample)
  // when there is none.
  std::array<std::uint16_t, 3> transparentKey{256, 256, 256};
  std::vector<std::uint8_t> pixelData;  // all IDAT contents, joined

  std::size_t rowBytes() const { return static_cast<std::size_t>(width) * channels; }
};

struct Chunk {
  std::string_view type;
  std::span<const std::uint8_t> data;
};

std::uint16_t bigEndian16(const std::uint8_t* bytes) {
  return static_cast<std::uint16_t>((bytes[0] << 8) | bytes[1]);
}

// The chunk at `offset`, its CRC checked; advances `offset` past it.
std::optional<Chunk> nextChunk(std::span<const std::uint8_t> bytes, std::size_t& offset) {
  if (bytes.size() - offset < 12) return std::nullopt;
  const std::uint32_t length = readBigEndian32(&bytes[offset]);
  if (length > bytes.size() - offset - 12) return std::nullopt;
  const std::uint8_t* typeAndData = &bytes[offset + 4];
  const std::uint32_t crc = readBigEndian32(typeAndData + 4 + length);
  if (libdeflate_crc32(0, typeAndData, std::size_t{length} + 4) != crc) return std::nullopt;
  offset += 12 + std::size_t{length};
  return Chunk{{reinterpret_cast<const char*>(typeAndData), 4}, {typeAndData + 4, length}};
}

std::size_t channelsOf(std::uint8_t colour) {
  switch (colour) {
    case kGrey:
    case kPalette:
      return 1;
    case kGreyAlpha:
      return 2;
    case kRgb:
      return 3;
    case kRgba:
      return 4;
    default:
      return 0;
  }
}

// Width, height, 8 bits per channel, a known colour type, deflate, the
// standard filters, no interlacing.
bool readHeader(const Chunk& chunk, PngLayout& layout) {
  if (chunk.type != "IHDR" || chunk.data.size() != 13) return false;
  const std::uint8_t* data = chunk.data.data();
  layout.width = readBigEndian32(data);
  layout.height = readBigEndian32(data + 4);
  layout.colour = static_cast<ColourType>(data[9]);
  layout.channels = channelsOf(data[9]);
  const bool sizeOk = layout.width > 0 && layout.height > 0 && layout.width <= kLargestSide &&
                      layout.height <= kLargestSide;
  return sizeOk && data[8] == 8 && layout.channels > 0 && data[10] == 0 && data[11] == 0 && data[12] == 0;
}

bool readPalette(const Chunk& chunk, PngLayout& layout) {
  const std::size_t entries = chunk.data.size() / 3;
  if (layout.colour != kPalette || layout.paletteSize > 0 || chunk.data.size() % 3 != 0 || entries == 0 ||
      entries > 256) {
    return false;
  }
  for (std::size_t i = 0; i < entries; ++i) {
    layout.palette[i * 4] = chunk.data[i * 3];
    layout.palette[i * 4 + 1] = chunk.data[i * 3 + 1];
    layout.palette[i * 4 + 2] = chunk.data[i * 3 + 2];
    layout.palette[i * 4 + 3] = 255;
  }
  layout.paletteSize = entries;
  return true;
}

// Alpha for the first palette entries, or the one grey or RGB value that
// is fully transparent.
bool readTransparency(const Chunk& chunk, PngLayout& layout) {
  const std::span<const std::uint8_t> data = chunk.data;
  layout.seenTransparency = true;
  if (layout.colour == kPalette) {
    if (layout.paletteSize == 0 || data.empty() || data.size() > layout.paletteSize) return false;
    for (std::size_t i = 0; i < data.size(); ++i) layout.palette[i * 4 + 3] = data[i];
    return true;
  }
  const std::size_t samples = layout.colour == kGrey ? 1 : layout.colour == kRgb ? 3 : 0;
  if (samples == 0 || data.size() != samples * 2) return false;
  for (std::size_t i = 0; i < 3; ++i) {
    // A key beyond 8 bits gets special handling in the general decoder.
    const std::uint16_t sample = bigEndian16(&data[samples == 1 ? 0 : i * 2]);
    if (sample > 255) return false;
    layout.transparentKey[i] = sample;
  }
  return true;
}

// Chunks that say something about the picture without changing the
// decoded pixels: text, time, physical size, and the background colour,
// which only matters when alpha is dropped.
bool leavesPixelsAlone(std::string_view type) {
  return type == "tEXt" || type == "zTXt" || type == "iTXt" || type == "tIME" || type == "pHYs" || type == "bKGD";
}

bool readChunk(const Chunk& chunk, PngLayout& layout, bool& afterPixelData) {
  if (chunk.type == "IDAT") {
    if (afterPixelData) return false;  // the pixel data must be one run of chunks
    layout.pixelData.insert(layout.pixelData.end(), chunk.data.begin(), chunk.data.end());
    return true;
  }
  if (!layout.pixelData.empty()) afterPixelData = true;
  if (chunk.type == "PLTE") return !afterPixelData && readPalette(chunk, layout);
  if (chunk.type == "tRNS") return !afterPixelData && !layout.seenTransparency && readTransparency(chunk, layout);
  return leavesPixelsAlone(chunk.type);
}

// Everything from the signature to IEND; bytes after IEND are ignored.
std::optional<PngLayout> readLayout(std::span<const std::uint8_t> bytes) {
  if (!startsWithPngSignature(bytes)) return std::nullopt;
  std::size_t offset = kPngSignature.size();
  PngLayout layout;
  const auto header = nextChunk(bytes, offset);
  if (!header || !readHeader(*header, layout)) return std::nullopt;
  bool afterPixelData = false;
  while (const auto chunk = nextChunk(bytes, offset)) {
    if (chunk->type == "IEND") {
      const bool paletteReady = layout.colour != kPalette || layout.paletteSize > 0;
      if (layout.pixelData.empty() || !paletteReady) return std::nullopt;
      return layout;
    }
    if (!readChunk(*chunk, layout, afterPixelData)) return std::nullopt;
  }
  return std::nullopt;
}

// Buffer sizes are worked out in 64 bits, where sides up to kLargestSide
// cannot wrap them; readPlausibleLayout refuses those that no buffer can
// hold, so that they fit std::size_t on a 32-bit build as well.
std::uint64_t rgbaBytes(const PngLayout& layout) { return std::uint64_t{layout.width} * layout.height * 4; }

// The filtered rows, each led by its filter type: height * (1 + rowBytes)
// bytes.
std::uint64_t rowsBytes(const PngLayout& layout) { return std::uint64_t{layout.height} * (1 + layout.rowBytes()); }

std::size_t rgbaSize(const PngLayout& layout) { return static_cast<std::size_t>(rgbaBytes(layout)); }
std::size_t rowsSize(const PngLayout& layout) { return static_cast<std::size_t>(rowsBytes(layout)); }

std::uint8_t* rowAt(std::uint8_t* rows, const PngLayout& layout, std::size_t y) {
  return rows + y * (1 + layout.rowBytes()) + 1;
}

// Inflates the pixel data into `rows` (rowsSize bytes), which it must fill
// exactly, using up the whole stream.
bool inflateRows(const PngLayout& layout, std::uint8_t* rows) {
  std::unique_ptr<libdeflate_decompressor, decltype(&libdeflate_free_decompressor)> decompressor(
      libdeflate_alloc_decompressor(), &libdeflate_free_decompressor);
  if (!decompressor) return false;
  std::size_t used = 0;
  const libdeflate_result result = libdeflate_zlib_decompress_ex(
      decompressor.get(), layout.pixelData.data(), layout.pixelData.size(), rows, rowsSize(layout), &used, nullptr);
  return result == LIBDEFLATE_SUCCESS && used == layout.pixelData.size();
}

std::uint8_t paeth(int left, int up, int upLeft) {
  const int toLeft = std::abs(up - upLeft);
  const int toUp = std::abs(left - upLeft);
  const int toUpLeft = std::abs(left + up - 2 * upLeft);
  if (toLeft <= toUp && toLeft <= toUpLeft) return static_cast<std::uint8_t>(left);
  return static_cast<std::uint8_t>(toUp <= toUpLeft ? up : upLeft);
}

// The Sub filter: each byte adds the one a pixel to its left, a running
// sum along the row. Pixels of 1, 2 or 4 bytes go sixteen bytes at a time
// (byte-wise vector adds never carry into the next byte): the block's
// running sums are built by adding it to itself shifted by one pixel, two,
// four, eight (as far as the block reaches), then the last pixel of the
// block before is added to every pixel. Only that last add waits on the
// block before, where the plain loop waits on every byte.
using Block = std::uint8_t __attribute__((vector_size(16)));
constexpr std::size_t kBlockBytes = sizeof(Block);

// The block moved `Shift` bytes to the right, zeros shifted in.
template <std::size_t Shift, std::size_t... I>
Block shiftedRight(Block block, std::index_sequence<I...>) {
  return __builtin_shufflevector(block, Block{}, (I < Shift ? kBlockBytes : I - Shift)...);
}

// The block's last pixel of `Step` bytes in every pixel.
template <std::size_t Step, std::size_t... I>
Block lastPixelEverywhere(Block block, std::index_sequence<I...>) {
  return __builtin_shufflevector(block, block, (kBlockBytes - Step + I % Step)...);
}

template <std::size_t Shift>
void addShifted(Block& block) {
  if constexpr (Shift < kBlockBytes) {
    block += shiftedRight<Shift>(block, std::make_index_sequence<kBlockBytes>());
    addShifted<Shift * 2>(block);
  }
}

template <std::size_t Step>
void undoSubByBlocks(std::uint8_t* row, std::size_t length) {
  Block carried{};
  std::size_t i = 0;
  for (; i + kBlockBytes <= length; i += kBlockBytes) {
    Block block;
    std::memcpy(&block, row + i, kBlockBytes);
    addShifted<Step>(block);
    block += carried;
    std::memcpy(row + i, &block, kBlockBytes);
    carried = lastPixelEverywhere<Step>(block, std::make_index_sequence<kBlockBytes>());
  }
  for (; i < length; ++i) {
    if (i >= Step) row[i] = static_cast<std::uint8_t>(row[i] + row[i - Step]);
  }
}

// Three-byte pixels do not fit a block; their bytes to the left are kept
// in registers instead of read back from the row.
void undoSubOfTriples(std::uint8_t* row, std::size_t length) {
  std::array<std::uint8_t, 3> left{};
  for (std::size_t i = 0; i + 3 <= length; i += 3) {
    for (std::size_t k = 0; k < 3; ++k) {
      left[k] = static_cast<std::uint8_t>(left[k] + row[i + k]);
      row[i + k] = left[k];
    }
  }
}

void undoSub(std::uint8_t* row, std::size_t length, std::size_t step) {
  switch (step) {
    case 1:
      return undoSubByBlocks<1>(row, length);
    case 2:
      return undoSubByBlocks<2>(row, length);
    case 3:
      return undoSubOfTriples(row, length);
    default:
      return undoSubByBlocks<4>(row, length);
  }
}

// The Average and Paeth filters of pixels of `Step` bytes: the bytes to
// the left and up-left are kept in registers, as for Sub of three-byte
// pixels, instead of read back from the row just written (which, as far
// as the compiler knows, may be the row above too): each byte then waits
// on its own sums, not on a store and a load a byte.
template <std::size_t Step, bool Paeth>
void undoAverageOrPaeth(std::uint8_t* row, const std::uint8_t* previous, std::size_t length) {
  std::array<std::uint8_t, Step> left{};
  std::array<std::uint8_t, Step> upLeft{};
  for (std::size_t i = 0; i + Step <= length; i += Step) {
    for (std::size_t k = 0; k < Step; ++k) {
      const std::uint8_t up = previous[i + k];
      const std::uint8_t predicted = Paeth ? paeth(left[k], up, upLeft[k]) : static_cast<std::uint8_t>((left[k] + up) >> 1);
      left[k] = static_cast<std::uint8_t>(row[i + k] + predicted);
      row[i + k] = left[k];
      upLeft[k] = up;
    }
  }
}

template <bool Paeth>
void undoAverageOrPaeth(std::uint8_t* row, const std::uint8_t* previous, std::size_t length, std::size_t step) {
  switch (step) {
    case 1:
      return undoAverageOrPaeth<1, Paeth>(row, previous, length);
    case 2:
      return undoAverageOrPaeth<2, Paeth>(row, previous, length);
    case 3:
      return undoAverageOrPaeth<3, Paeth>(row, previous, length);
    default:
      return undoAverageOrPaeth<4, Paeth>(row, previous, length);
  }
}

// Undoes one row's filter in place; `previous` is the row above, already
// unfiltered (zeros above the first row). `step` is the bytes per pixel.
bool unfilterRow(std::uint8_t filter, std::uint8_t* row, const std::uint8_t* previous, std::size_t length,
                 std::size_t step) {
  switch (filter) {
    case 0:
      return true;
    case 1:
      undoSub(row, length, step);
      return true;
    case 2:
      for (std::size_t i = 0; i < length; ++i) row[i] = static_cast<std::uint8_t>(row[i] + previous[i]);
      return true;
    case 3:
      undoAverageOrPaeth<false>(row, previous, length, step);
      return true;
    case 4:
      undoAverageOrPaeth<true>(row, previous, length, step);
      return true;
    default:
      return false;
  }
}

bool unfilterRows(std::uint8_t* rows, const PngLayout& layout) {
  const std::size_t length = layout.rowBytes();
  const std::vector<std::uint8_t> zeros(length, 0);
  const std::uint8_t* previous = zeros.data();
  for (std::size_t y = 0; y < layout.height; ++y) {
    std::uint8_t* row = rowAt(rows, layout, y);
    if (!unfilterRow(row[-1], row, previous, length, layout.channels)) return false;
    previous = row;
  }
  return true;
}

// One pixel of `layout`'s colour type as RGBA. The pixel is read before
// the RGBA bytes are written, as they may overlap it.
void expandPixel(const std::uint8_t* pixel, std::uint8_t* out, const PngLayout& layout) {
  const std::array<std::uint16_t, 3>& key = layout.transparentKey;
  switch (layout.colour) {
    case kGrey: {
      const std::uint8_t grey = pixel[0];
      out[0] = out[1] = out[2] = grey;
      out[3] = grey == key[0] ? 0 : 255;
      break;
    }
    case kGreyAlpha: {
      const std::uint8_t grey = pixel[0], alpha = pixel[1];
      out[0] = out[1] = out[2] = grey;
      out[3] = alpha;
      break;
    }
    case kRgb: {
      const std::uint8_t red = pixel[0], green = pixel[1], blue = pixel[2];
      out[0] = red;
      out[1] = green;
      out[2] = blue;
      out[3] = red == key[0] && green == key[1] && blue == key[2] ? 0 : 255;
      break;
    }
    case kPalette:
      std::copy_n(&layout.palette[pixel[0] * std::size_t{4}], 4, out);
      break;
    case kRgba:
      break;  // whole rows are moved by expandBox
  }
}

// A palette index past the palette gives false: the general decoder
// decides what those mean.
bool indexesInPalette(const std::uint8_t* indexes, std::size_t count, const PngLayout& layout) {
  return std::all_of(indexes, indexes + count, [&](std::uint8_t index) { return index < layout.paletteSize; });
}

// The RGBA pixels of `box`, row after row from `out`. `out` may be the
// start of the buffer that holds the rows when no row of the box gets
// ahead of its samples: the whole picture with the rows at the buffer's
// end (each RGBA pixel is at least as wide as its source pixel), or any
// box of RGBA rows at its start (each row of the box is as long as its
// samples or shorter, and starts no later).
bool expandBox(std::uint8_t* rows, const PngLayout& layout, const PixelBox& box, std::uint8_t* out) {
  const auto left = static_cast<std::size_t>(box.left);
  const auto width = static_cast<std::size_t>(box.width());
  for (int y = box.top; y < box.bottom; ++y, out += width * 4) {
    const std::uint8_t* row = rowAt(rows, layout, static_cast<std::size_t>(y)) + left * layout.channels;
    if (layout.colour == kRgba) {
      std::memmove(out, row, width * 4);
      continue;
    }
    if (layout.colour == kPalette && !indexesInPalette(row, width, layout)) return false;
    for (std::size_t x = 0; x < width; ++x) expandPixel(row + x * layout.channels, out + x * 4, layout);
  }
  return true;
}

// The box of the pixels whose RGBA alpha will not be 0, read from the
// unfiltered rows. A palette index past the palette counts as visible, so
// that expanding the box meets it and refuses the file, as decoding the
// whole picture does.
PixelBox visibleBoxOfRows(std::uint8_t* rows, const PngLayout& layout) {
  const auto width = static_cast<int>(layout.width), height = static_cast<int>(layout.height);
  const auto sampleAt = [&](int x, int y) {
    return rowAt(rows, layout, static_cast<std::size_t>(y)) + static_cast<std::size_t>(x) * layout.channels;
  };
  const std::array<std::uint16_t, 3>& key = layout.transparentKey;
  switch (layout.colour) {
    case kRgba:
      return visibleBox(width, height, [&](int x, int y) { return sampleAt(x, y)[3] != 0; });
    case kGreyAlpha:
      return visibleBox(width, height, [&](int x, int y) { return sampleAt(x, y)[1] != 0; });
    case kPalette: {
      std::array<bool, 256> visible{};
      for (std::size_t i = 0; i < visible.size(); ++i) visible[i] = i >= layout.paletteSize || layout.palette[i * 4 + 3] != 0;
      return visibleBox(width, height, [&](int x, int y) { return visible[*sampleAt(x, y)]; });
    }
    case kGrey:
      return visibleBox(width, height, [&](int x, int y) { return *sampleAt(x, y) != key[0]; });
    case kRgb:
      return visibleBox(width, height, [&](int x, int y) {
        const std::uint8_t* pixel = sampleAt(x, y);
        return pixel[0] != key[0] || pixel[1] != key[1] || pixel[2] != key[2];
      });
  }
  return {0, 0, width, height};
}

// The layout of a file the reader takes, whose rows and image a buffer can
// hold, with pixel data that could inflate to its rows (deflate expands at
// most about 1032 times, and refusing a stream that claims more avoids a
// huge allocation).
std::optional<PngLayout> readPlausibleLayout(std::span<const std::uint8_t> bytes) {
  constexpr auto kLargestBuffer = static_cast<std::uint64_t>(std::numeric_limits<std::ptrdiff_t>::max());
  std::optional<PngLayout> layout = readLayout(bytes);
  if (!layout || rowsBytes(*layout) > kLargestBuffer || rgbaBytes(*layout) > kLargestBuffer ||
      rowsBytes(*layout) / kLargestInflateRatio > layout->pixelData.size()) {
    return std::nullopt;
  }
  return layout;
}

}  // namespace

// The whole picture is expanded in the buffer the rows are inflated into,
// the rows at its end and the RGBA image from its start; the buffer is then
// cut to the image.
std::optional<Image> readCommonPng(std::span<const std::uint8_t> bytes) {
  const std::optional<PngLayout> layout = readPlausibleLayout(bytes);
  if (!layout) return std::nullopt;
  std::vector<std::uint8_t> buffer = largeZeroedBytes(std::max(rowsSize(*layout), rgbaSize(*layout)));
  std::uint8_t* rows = buffer.data() + buffer.size() - rowsSize(*layout);
  const auto width = static_cast<int>(layout->width), height = static_cast<int>(layout->height);
  if (!inflateRows(*layout, rows) || !unfilterRows(rows, *layout) ||
      !expandBox(rows, *layout, {0, 0, width, height}, buffer.data())) {
    return std::nullopt;
  }
  buffer.resize(rgbaSize(*layout));
  return Image{width, height, std::move(buffer)};
}

// The rows are inflated into a buffer of their own, and only the visible
// box is expanded. An RGBA row of samples is as long as its pixels, so the
// box is moved to the front of the rows' own buffer and the buffer becomes
// the image; other kinds expand into an image of the box's size.
std::optional<TrimmedPng> readCommonPngTrimmed(std::span<const std::uint8_t> bytes) {
  const std::optional<PngLayout> layout = readPlausibleLayout(bytes);
  if (!layout) return std::nullopt;
  std::vector<std::uint8_t> rows = largeZeroedBytes(rowsSize(*layout));
  std::uint8_t* const samples = rows.data();
  if (!inflateRows(*layout, samples) || !unfilterRows(samples, *layout)) return std::nullopt;
  const PixelBox box = visibleBoxOfRows(samples, *layout);
  Image visible;
  if (!box.empty()) {
    const std::size_t visibleBytes = rgbaByteCount(box.width(), box.height());
    visible = {box.width(), box.height(),
               layout->colour == kRgba ? std::move(rows) : largeZeroedBytes(visibleBytes)};
    if (!expandBox(samples, *layout, box, visible.rgba.data())) return std::nullopt;
    visible.rgba.resize(visibleBytes);
  }
  return TrimmedPng{trimmedTo(std::move(visible), box), static_cast<int>(layout->width),
                    static_cast<int>(layout->height)};
}

}  // namespace engine
