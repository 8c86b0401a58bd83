// The fast PNG reader against libpng: the same RGBA bytes for every picture
// the generator writes and for small hand-made files of each colour type
// and row filter; files it does not take go to libpng, broken ones are
// refused by both.
#include "engine/image/png_fast_reader.hpp"

#include <gtest/gtest.h>
#include <libdeflate.h>

#include <cctype>
#include <filesystem>
#include <functional>
#include <map>
#include <string>

#include "engine/image/image_file.hpp"
#include "engine/image/image_trim.hpp"
#include "tests/support/libpng_reference.hpp"
#include "tests/support/temporary_folder.hpp"
#include "tests/support/test_environment.hpp"

namespace engine {
namespace {

using Bytes = std::vector<std::uint8_t>;
using gem::testing::decodeWithLibpng;
using gem::testing::readBytes;

void expectSameAsLibpng(const Bytes& file, const std::string& name) {
  const std::optional<Image> fast = readCommonPng(file);
  ASSERT_TRUE(fast.has_value()) << name << " is not taken by the fast reader";
  const std::optional<Bytes> reference = decodeWithLibpng(file.data(), file.size()).rgba;
  ASSERT_TRUE(reference.has_value()) << name;
  EXPECT_TRUE(fast->rgba == *reference) << name << " decodes to other bytes";
}

// The name of a picture without its trailing number: the pictures of one
// family come from the same generator recipe.
std::string familyOf(const std::filesystem::path& picture) {
  std::string stem = picture.stem().string();
  while (!stem.empty() && (std::isdigit(static_cast<unsigned char>(stem.back())) || stem.back() == '_')) stem.pop_back();
  return stem;
}

// One picture of each family (there are dozens of page-sized borders, and
// decoding all of them twice takes half a minute), the largest among them.
TEST(PngFastReader, DecodesAPictureOfEachGeneratedFamilyLikeLibpng) {
  std::map<std::string, std::filesystem::path> samples;
  // The game's pictures; the generator's contact sheets in subfolders are
  // not loaded by the game.
  for (const auto& entry : std::filesystem::directory_iterator(gem::testing::resourceDir())) {
    if (entry.path().extension() != ".png") continue;
    auto [sample, added] = samples.try_emplace(familyOf(entry.path()), entry.path());
    if (!added) sample->second = std::min(sample->second, entry.path());
  }
  ASSERT_TRUE(samples.contains("DM_Page"));
  ASSERT_GT(samples.size(), 20u);
  for (const auto& [family, picture] : samples) expectSameAsLibpng(readBytes(picture), picture.filename().string());
}

// --- Hand-made files --------------------------------------------------------

void appendBigEndian(Bytes& out, std::uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(value >> shift));
}

void appendChunk(Bytes& out, const char* type, const Bytes& data) {
  appendBigEndian(out, static_cast<std::uint32_t>(data.size()));
  const std::size_t typeAt = out.size();
  out.insert(out.end(), type, type + 4);
  out.insert(out.end(), data.begin(), data.end());
  appendBigEndian(out, libdeflate_crc32(0, &out[typeAt], data.size() + 4));
}

std::uint8_t paethPredictor(int left, int up, int upLeft) {
  const int estimate = left + up - upLeft;
  const int toLeft = std::abs(estimate - left), toUp = std::abs(estimate - up), toUpLeft = std::abs(estimate - upLeft);
  if (toLeft <= toUp && toLeft <= toUpLeft) return static_cast<std::uint8_t>(left);
  return static_cast<std::uint8_t>(toUp <= toUpLeft ? up : upLeft);
}

// One row filtered by `filter` (0 to 4) against the unfiltered row above.
Bytes filterRow(int filter, const Bytes& row, const Bytes& above, std::size_t step) {
  Bytes out{static_cast<std::uint8_t>(filter)};
  for (std::size_t i = 0; i < row.size(); ++i) {
    const int left = i >= step ? row[i - step] : 0, up = above[i], upLeft = i >= step ? above[i - step] : 0;
    const int predicted = filter == 1   ? left
                          : filter == 2 ? up
                          : filter == 3 ? (left + up) / 2
                          : filter == 4 ? paethPredictor(left, up, upLeft)
                                        : 0;
    out.push_back(static_cast<std::uint8_t>(row[i] - predicted));
  }
  return out;
}

struct PngRecipe {
  const char* name;
  std::uint8_t colourType;
  std::size_t channels;
  Bytes extraChunkType;  // empty, or a chunk written before the pixel data
  Bytes extraChunkData;
};

// Samples that vary enough to take every branch of the Paeth predictor;
// palette indexes stay below `indexes` when that is set.
Bytes sampleRow(std::size_t y, std::size_t length, int indexes) {
  Bytes row(length);
  for (std::size_t i = 0; i < length; ++i) {
    const auto value = static_cast<std::uint8_t>((i * 37 + y * 91 + (i * y) % 13 * 17) & 0xFF);
    row[i] = indexes > 0 ? static_cast<std::uint8_t>(value % indexes) : value;
  }
  return row;
}

// Rows of 37 pixels fill several 16-byte blocks of the row filters' fast
// path for every pixel size, and leave a tail over.
constexpr std::uint32_t kWidth = 37, kHeight = 10;

// The unfiltered samples of row y.
using RowMaker = std::function<Bytes(std::size_t y)>;

// A 37 x 10 file whose rows use the filters 0, 1, 2, 3, 4, 0, 1, ...; its
// samples come from sampleRow unless `rowOf` is given.
Bytes makePng(const PngRecipe& recipe, int filterOverride = -1, const RowMaker& rowOf = {}) {
  Bytes file{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  Bytes header;
  appendBigEndian(header, kWidth);
  appendBigEndian(header, kHeight);
  for (const std::uint8_t field : {std::uint8_t{8}, recipe.colourType, std::uint8_t{0}, std::uint8_t{0}, std::uint8_t{0}}) {
    header.push_back(field);
  }
  appendChunk(file, "IHDR", header);
  const bool palette = recipe.colourType == 3;
  if (palette) {
    appendChunk(file, "PLTE", {0, 7, 250, 50, 7, 249, 100, 7, 248, 150, 7, 247, 200, 7, 246});
  }
  if (!recipe.extraChunkType.empty()) {
    const std::string type(recipe.extraChunkType.begin(), recipe.extraChunkType.end());
    appendChunk(file, type.c_str(), recipe.extraChunkData);
  }
  const std::size_t length = kWidth * recipe.channels;
  Bytes rows, above(length, 0);
  for (std::size_t y = 0; y < kHeight; ++y) {
    const Bytes row = rowOf ? rowOf(y) : sampleRow(y, length, palette ? 5 : 0);
    const Bytes filtered = filterRow(filterOverride >= 0 ? filterOverride : static_cast<int>(y % 5), row, above, recipe.channels);
    rows.insert(rows.end(), filtered.begin(), filtered.end());
    above = row;
  }
  libdeflate_compressor* compressor = libdeflate_alloc_compressor(6);
  Bytes compressed(libdeflate_zlib_compress_bound(compressor, rows.size()));
  compressed.resize(libdeflate_zlib_compress(compressor, rows.data(), rows.size(), compressed.data(), compressed.size()));
  libdeflate_free_compressor(compressor);
  // Split in two chunks, as large files are.
  const std::size_t half = compressed.size() / 2;
  appendChunk(file, "IDAT", Bytes(compressed.begin(), compressed.begin() + static_cast<std::ptrdiff_t>(half)));
  appendChunk(file, "IDAT", Bytes(compressed.begin() + static_cast<std::ptrdiff_t>(half), compressed.end()));
  appendChunk(file, "IEND", {});
  return file;
}

Bytes typeOf(const char* type) { return Bytes(type, type + 4); }

const std::vector<PngRecipe> kTakenRecipes = {
    {"rgba", 6, 4, {}, {}},
    {"rgb", 2, 3, {}, {}},
    {"rgb with a transparent colour", 2, 3, typeOf("tRNS"), {0, 37, 0, 91, 0, 0}},
    {"grey", 0, 1, {}, {}},
    {"grey with a transparent level", 0, 1, typeOf("tRNS"), {0, 91}},
    {"grey and alpha", 4, 2, {}, {}},
    {"palette", 3, 1, {}, {}},
    {"palette with alpha", 3, 1, typeOf("tRNS"), {0, 128, 255}},
    {"rgba with text", 6, 4, typeOf("tEXt"), {'T', 'i', 't', 'l', 'e', 0, 'x'}},
};

TEST(PngFastReader, DecodesEachColourTypeAndFilterLikeLibpng) {
  for (const PngRecipe& recipe : kTakenRecipes) {
    expectSameAsLibpng(makePng(recipe), recipe.name);
    for (int filter = 0; filter <= 4; ++filter) {
      expectSameAsLibpng(makePng(recipe, filter), std::string(recipe.name) + ", filter " + std::to_string(filter));
    }
  }
}

// Files libpng decodes differently or with its own rules: the fast reader
// leaves them, and the engine still decodes them, through libpng.
TEST(PngFastReader, LeavesUnusualFilesToLibpng) {
  const std::vector<PngRecipe> unusual = {
      {"gamma", 6, 4, typeOf("gAMA"), {0, 0, 0xAF, 0xC8}},
      {"transparent colour beyond 8 bits", 2, 3, typeOf("tRNS"), {1, 37, 0, 91, 0, 0}},
  };
  for (const PngRecipe& recipe : unusual) {
    const Bytes file = makePng(recipe);
    EXPECT_FALSE(readCommonPng(file).has_value()) << recipe.name;
    EXPECT_TRUE(decodeImage(file, recipe.name).ok()) << recipe.name;
  }
}

struct Damage {
  const char* name;
  void (*apply)(Bytes& file);
};

// Byte offsets in a file of makePng: the IDAT chunks start after the
// signature (8), IHDR (25) and PLTE, none here.
constexpr std::size_t kFirstIdatData = 8 + 25 + 8;

void fixFirstIdatCrc(Bytes& file) {
  const std::size_t length = (std::size_t{file[33]} << 24) | (std::size_t{file[34]} << 16) | (std::size_t{file[35]} << 8) | file[36];
  const std::uint32_t crc = libdeflate_crc32(0, &file[37], length + 4);
  for (std::size_t i = 0; i < 4; ++i) {
    file[kFirstIdatData + length + i] = static_cast<std::uint8_t>(crc >> (24 - 8 * i));
  }
}

const std::vector<Damage> kDamages = {
    {"a flipped bit under the CRC", [](Bytes& file) { file[kFirstIdatData + 3] ^= 0x10; }},
    {"garbled compressed data", [](Bytes& file) {
       for (std::size_t i = 2; i < 12; ++i) file[kFirstIdatData + i] ^= 0xA5;
       fixFirstIdatCrc(file);
     }},
    {"a broken stream header", [](Bytes& file) {
       file[kFirstIdatData] = 0x79;
       fixFirstIdatCrc(file);
     }},
};

TEST(PngFastReader, RefusesDamagedFilesAsLibpngDoes) {
  const Bytes good = makePng(kTakenRecipes[0]);
  for (const Damage& damage : kDamages) {
    Bytes file = good;
    damage.apply(file);
    EXPECT_FALSE(readCommonPng(file).has_value()) << damage.name;
    EXPECT_FALSE(decodeImage(file, damage.name).ok()) << damage.name;
  }
  for (std::size_t length = 0; length < good.size(); ++length) {
    const Bytes cut(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(length));
    EXPECT_FALSE(readCommonPng(cut).has_value()) << "cut to " << length << " bytes";
  }
}

TEST(PngFastReader, RefusesAnUnknownRowFilterAndAStrayPaletteIndex) {
  EXPECT_FALSE(readCommonPng(makePng(kTakenRecipes[0], 5)).has_value());
  EXPECT_FALSE(readCommonPngTrimmed(makePng(kTakenRecipes[0], 5)).has_value());
  PngRecipe shortPalette = kTakenRecipes[6];
  Bytes file = makePng(shortPalette);
  // Cut the palette to two entries: the indexes 2 to 4 point past it.
  Bytes entries{0, 7, 250, 50, 7, 249};
  Bytes rebuilt(file.begin(), file.begin() + 33);
  appendChunk(rebuilt, "PLTE", entries);
  rebuilt.insert(rebuilt.end(), file.begin() + 33 + 12 + 15, file.end());
  EXPECT_FALSE(readCommonPng(rebuilt).has_value());
  EXPECT_FALSE(readCommonPngTrimmed(rebuilt).has_value());
}

// --- Trimming while decoding ------------------------------------------------

// Where a test picture shows something.
struct VisibleMask {
  const char* name;
  bool (*visibleAt)(std::size_t x, std::size_t y);
};

const std::vector<VisibleMask> kMasks = {
    {"nothing visible", [](std::size_t, std::size_t) { return false; }},
    {"everything visible", [](std::size_t, std::size_t) { return true; }},
    {"one pixel inside", [](std::size_t x, std::size_t y) { return x == 3 && y == 4; }},
    {"the first pixel only", [](std::size_t x, std::size_t y) { return x == 0 && y == 0; }},
    {"the last pixel only", [](std::size_t x, std::size_t y) { return x == kWidth - 1 && y == kHeight - 1; }},
    {"the four corners", [](std::size_t x, std::size_t y) {
       return (x == 0 || x == kWidth - 1) && (y == 0 || y == kHeight - 1);
     }},
    {"a band along the left edge", [](std::size_t x, std::size_t y) { return x <= 2 && y >= 3 && y <= 5; }},
    {"a ring of margin one pixel wide", [](std::size_t x, std::size_t y) {
       return x >= 1 && x + 1 < kWidth && y >= 1 && y + 1 < kHeight;
     }},
};

// How a colour type shows a pixel: the samples of one invisible and of one
// visible pixel, varied by `seed` so that hidden colours differ too.
struct VisibilityRecipe {
  PngRecipe png;
  Bytes (*pixel)(bool visible, std::uint8_t seed);
};

const std::vector<VisibilityRecipe> kVisibilityRecipes = {
    {kTakenRecipes[0], [](bool visible, std::uint8_t seed) {
       return Bytes{seed, 200, 7, static_cast<std::uint8_t>(visible ? 1 + seed % 255 : 0)};
     }},
    {kTakenRecipes[5], [](bool visible, std::uint8_t seed) {
       return Bytes{seed, static_cast<std::uint8_t>(visible ? 1 + seed % 255 : 0)};
     }},
    // tRNS {0, 128, 255}: index 0 is the transparent one.
    {kTakenRecipes[7], [](bool visible, std::uint8_t seed) {
       return Bytes{static_cast<std::uint8_t>(visible ? 1 + seed % 4 : 0)};
     }},
    // The transparent colour is (37, 91, 0).
    {kTakenRecipes[2], [](bool visible, std::uint8_t seed) {
       return visible ? Bytes{seed, static_cast<std::uint8_t>(seed ^ 1), 0} : Bytes{37, 91, 0};
     }},
    // The transparent level is 91.
    {kTakenRecipes[4], [](bool visible, std::uint8_t seed) {
       return Bytes{visible ? static_cast<std::uint8_t>(seed == 91 ? 92 : seed) : std::uint8_t{91}};
     }},
    {kTakenRecipes[1], [](bool, std::uint8_t seed) { return Bytes{seed, 3, 250}; }},
};

Bytes maskedPng(const VisibilityRecipe& recipe, const VisibleMask& mask) {
  return makePng(recipe.png, -1, [&](std::size_t y) {
    Bytes row;
    for (std::size_t x = 0; x < kWidth; ++x) {
      const Bytes pixel = recipe.pixel(mask.visibleAt(x, y), static_cast<std::uint8_t>(x * 31 + y * 17));
      row.insert(row.end(), pixel.begin(), pixel.end());
    }
    return row;
  });
}

TEST(PngFastReader, TrimsWhileDecodingAsTrimmingTheDecodedPictureDoes) {
  for (const VisibilityRecipe& recipe : kVisibilityRecipes) {
    for (const VisibleMask& mask : kMasks) {
      SCOPED_TRACE(std::string(recipe.png.name) + ", " + mask.name);
      const Bytes file = maskedPng(recipe, mask);
      const std::optional<TrimmedPng> fast = readCommonPngTrimmed(file);
      const std::optional<Image> whole = readCommonPng(file);
      ASSERT_TRUE(fast.has_value() && whole.has_value());
      const TrimmedImage expected = trimTransparentMargins(*whole);
      EXPECT_EQ(fast->width, static_cast<int>(kWidth));
      EXPECT_EQ(fast->height, static_cast<int>(kHeight));
      EXPECT_EQ(fast->trimmed.left, expected.left);
      EXPECT_EQ(fast->trimmed.top, expected.top);
      EXPECT_EQ(fast->trimmed.visibleWidth, expected.visibleWidth);
      EXPECT_EQ(fast->trimmed.visibleHeight, expected.visibleHeight);
      EXPECT_EQ(fast->trimmed.image.width, expected.image.width);
      EXPECT_EQ(fast->trimmed.image.height, expected.image.height);
      EXPECT_TRUE(fast->trimmed.image.rgba == expected.image.rgba) << "the visible pixels differ";
    }
  }
}

// A palette index past the palette where the picture shows nothing: the
// whole picture is refused, so trimming while decoding refuses it too.
TEST(PngFastReader, RefusesAStrayPaletteIndexInTheMarginWhileTrimming) {
  const Bytes file = makePng(kVisibilityRecipes[2].png, -1, [](std::size_t y) {
    Bytes row(kWidth, 0);
    if (y == 4) row[3] = 1;
    if (y == kHeight - 1) row[kWidth - 1] = 9;
    return row;
  });
  EXPECT_FALSE(readCommonPng(file).has_value());
  EXPECT_FALSE(readCommonPngTrimmed(file).has_value());
  EXPECT_TRUE(decodeTrimmedImage(file, "stray index").ok()) << "libpng still decodes it";
}

}  // namespace
}  // namespace engine
