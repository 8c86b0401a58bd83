// Sections: dividing the rows into pieces; a run of blank rows as deflate
// blocks; other rows through zlib; joining the pieces.
#include "engine/image/png_writer_deflate.hpp"

#include <zlib.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cstring>
#include <thread>

#include "engine/image/png_bytes.hpp"
#include "engine/services/worker_pool.hpp"

namespace engine {
namespace {

// ---- Dividing the rows into pieces ---------------------------------------------------

// Fewer raw bytes than this in a strip of rows are not worth a thread.
constexpr std::size_t kLeastStripBytes = 128 * 1024;
constexpr std::size_t kMostThreads = 4;

struct Piece {
  int first = 0;  // rows [first, end)
  int end = 0;
  bool blank = false;  // every byte of these rows is zero
  bool last = false;   // ends the stream
};

// Threads that deflate at the same time, the calling one included.
std::size_t threadsToUse() {
  return std::min<std::size_t>(std::max(1u, std::thread::hardware_concurrency()), kMostThreads);
}

std::size_t rowBytes(const Image& image) { return static_cast<std::size_t>(image.width) * 4; }

// A row's bytes in the stream: the filter byte and the pixels.
std::size_t streamRowBytes(const Image& image) { return rowBytes(image) + 1; }

bool isBlankRow(const Image& image, int y) {
  const std::uint8_t* row = image.rgba.data() + static_cast<std::size_t>(y) * rowBytes(image);
  return row[0] == 0 && std::memcmp(row, row + 1, rowBytes(image) - 1) == 0;
}

// Alternating runs of blank and other rows; other runs longer than a strip
// are cut into strips so that they can be deflated at the same time.
std::vector<Piece> piecesOf(const Image& image) {
  const std::size_t threads = threadsToUse();
  const int stripRows = static_cast<int>(
      std::max<std::size_t>(1, kLeastStripBytes / streamRowBytes(image)));
  std::vector<Piece> pieces;
  for (int y = 0; y < image.height;) {
    const bool blank = isBlankRow(image, y);
    int end = y + 1;
    while (end < image.height && isBlankRow(image, end) == blank) ++end;
    if (blank || threads == 1) {
      pieces.push_back({y, end, blank});
    } else {
      const int strips = static_cast<int>(std::clamp<std::size_t>(
          static_cast<std::size_t>((end - y) / stripRows), 1, threads));
      for (int n = 0; n < strips; ++n) {
        pieces.push_back({y + (end - y) * n / strips, y + (end - y) * (n + 1) / strips, false});
      }
    }
    y = end;
  }
  pieces.back().last = true;
  return pieces;
}

struct Deflated {
  std::vector<std::uint8_t> bytes;
  uLong adler = 1;  // of the piece's raw bytes
  uLong rawLength = 0;
  bool ok = false;
};

// ---- A run of blank rows as deflate blocks ---------------------------------------------

// Bits into bytes, least significant bit first, as deflate packs them.
class BitWriter {
 public:
  explicit BitWriter(std::vector<std::uint8_t>& out) : out_(out) {}

  void bits(std::uint32_t value, int count) {
    pending_ |= value << filled_;
    filled_ += count;
    while (filled_ >= 8) {
      out_.push_back(static_cast<std::uint8_t>(pending_));
      pending_ >>= 8;
      filled_ -= 8;
    }
  }
  // Huffman codes go most significant bit first.
  void code(std::uint32_t value, int count) {
    std::uint32_t reversed = 0;
    for (int i = 0; i < count; ++i) reversed |= ((value >> i) & 1u) << (count - 1 - i);
    bits(reversed, count);
  }
  void toByteBoundary() {
    if (filled_ > 0) bits(0, 8 - filled_);
  }

 private:
  std::vector<std::uint8_t>& out_;
  std::uint32_t pending_ = 0;
  int filled_ = 0;
};

// Fixed Huffman codes (deflate's block type 1).
constexpr std::uint32_t kZeroLiteral = 0x30;  // literal 0: 8 bits
constexpr std::uint32_t kEndOfBlock = 0;      // symbol 256: 7 bits
constexpr int kLongestMatch = 258;
constexpr std::array<int, 29> kLengthBase{3,  4,  5,  6,  7,  8,  9,  10, 11,  13,  15,  17,  19,  23, 27,
                                          31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
constexpr std::array<int, 29> kLengthExtraBits{0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                               2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};

// A copy of `length` (3..258) bytes from distance 1.
void writeRepeat(BitWriter& out, int length) {
  std::size_t index = kLengthBase.size() - 1;
  while (kLengthBase[index] > length) --index;
  const auto symbol = static_cast<std::uint32_t>(257 + index);
  if (symbol < 280) {
    out.code(symbol - 256, 7);
  } else {
    out.code(0xC0 + symbol - 280, 8);
  }
  out.bits(static_cast<std::uint32_t>(length - kLengthBase[index]), kLengthExtraBits[index]);
  out.code(0, 5);  // distance code 0: distance 1
}

// `count` zero bytes: one literal, then copies of the byte before.
Deflated deflateZeros(std::size_t count, bool last) {
  Deflated piece;
  piece.rawLength = static_cast<uLong>(count);
  // Adler-32 of zeros: the first sum stays 1, the second grows by 1 a byte.
  piece.adler = (static_cast<uLong>(count % 65521) << 16) | 1;
  BitWriter out(piece.bytes);
  out.bits(last ? 1 : 0, 1);
  out.bits(1, 2);
  out.code(kZeroLiteral, 8);
  std::size_t left = count - 1;
  for (; left >= kLongestMatch; left -= kLongestMatch) writeRepeat(out, kLongestMatch);
  if (left >= 3) {
    writeRepeat(out, static_cast<int>(left));
  } else {
    for (; left > 0; --left) out.code(kZeroLiteral, 8);
  }
  out.code(kEndOfBlock, 7);
  if (!last) {
    // An empty stored block brings the stream to a byte boundary.
    out.bits(0, 3);
    out.toByteBoundary();
    piece.bytes.insert(piece.bytes.end(), {0x00, 0x00, 0xFF, 0xFF});
  }
  out.toByteBoundary();
  piece.ok = true;
  return piece;
}

// ---- Other rows through zlib --------------------------------------------------------------

Deflated deflateRows(const Image& image, Piece rows) {
  const std::size_t row = rowBytes(image);
  std::vector<std::uint8_t> raw(static_cast<std::size_t>(rows.end - rows.first) * streamRowBytes(image));
  for (int y = rows.first; y < rows.end; ++y) {
    std::uint8_t* line = raw.data() + static_cast<std::size_t>(y - rows.first) * streamRowBytes(image);
    line[0] = 0;
    std::memcpy(line + 1, image.rgba.data() + static_cast<std::size_t>(y) * row, row);
  }
  Deflated piece;
  piece.rawLength = static_cast<uLong>(raw.size());
  piece.adler = adler32_z(1, raw.data(), raw.size());
  z_stream stream{};
  if (deflateInit2(&stream, Z_BEST_SPEED, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) != Z_OK) return piece;
  piece.bytes.resize(deflateBound(&stream, raw.size()) + 16);
  stream.next_in = raw.data();
  stream.avail_in = static_cast<uInt>(raw.size());
  stream.next_out = piece.bytes.data();
  stream.avail_out = static_cast<uInt>(piece.bytes.size());
  const int result = deflate(&stream, rows.last ? Z_FINISH : Z_SYNC_FLUSH);
  piece.ok = (rows.last ? result == Z_STREAM_END : result == Z_OK) && stream.avail_in == 0;
  // Only ever shrinks: deflate leaves avail_out unused bytes at the end.
  piece.bytes.erase(piece.bytes.end() - static_cast<std::ptrdiff_t>(stream.avail_out), piece.bytes.end());
  deflateEnd(&stream);
  return piece;
}

Deflated deflatePiece(const Image& image, Piece piece) {
  if (piece.blank) {
    return deflateZeros(static_cast<std::size_t>(piece.end - piece.first) * streamRowBytes(image), piece.last);
  }
  return deflateRows(image, piece);
}

// ---- Joining the pieces --------------------------------------------------------------------

// Every piece deflated, in order: this thread and at most threadsToUse() - 1
// helpers on the worker pool (no more than there are zlib pieces to share)
// each take the next piece nobody has taken yet. Once this thread finds
// none left, helpers no worker has started are dropped and those under way
// are waited for.
std::vector<Deflated> deflatePieces(const Image& image, const std::vector<Piece>& pieces) {
  std::vector<Deflated> done(pieces.size());
  std::atomic<std::size_t> next{0};
  const auto takePieces = [&] {
    for (std::size_t n = next++; n < pieces.size(); n = next++) done[n] = deflatePiece(image, pieces[n]);
  };
  const auto zlibPieces =
      static_cast<std::size_t>(std::count_if(pieces.begin(), pieces.end(), [](const Piece& p) { return !p.blank; }));
  const std::size_t helpers = std::min(threadsToUse(), std::max<std::size_t>(zlibPieces, 1)) - 1;
  std::vector<WorkerPool::Job> helping;
  for (std::size_t i = 0; i < helpers; ++i) helping.push_back(WorkerPool::shared().submit(takePieces));
  takePieces();
  for (WorkerPool::Job& helper : helping) helper.cancel();
  return done;
}

// Deflate with a 32 KiB window at the fastest level.
constexpr std::array<std::uint8_t, 2> kZlibHeader{0x78, 0x01};

}  // namespace

std::vector<std::uint8_t> deflateImageRows(const Image& image) {
  const std::vector<Deflated> done = deflatePieces(image, piecesOf(image));
  std::vector<std::uint8_t> stream(kZlibHeader.begin(), kZlibHeader.end());
  uLong adler = 1;
  for (const Deflated& piece : done) {
    if (!piece.ok) return {};
    stream.insert(stream.end(), piece.bytes.begin(), piece.bytes.end());
    adler = adler32_combine(adler, piece.adler, static_cast<z_off_t>(piece.rawLength));
  }
  appendBigEndian(stream, static_cast<std::uint32_t>(adler));
  return stream;
}

}  // namespace engine
