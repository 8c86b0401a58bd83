/*
 * Turns one or two float channels into a complete MP3 held in memory. A configured encoder takes
 * the samples in chunks, is flushed, and then hands over its information frame, which overwrites
 * the start of the bytes gathered so far. Failures surface as std::runtime_error, and the encoder
 * handle is closed on each of those paths by its smart pointer.
 */
#include "sounds_mp3.hpp"

#include <lame/lame.h>

#include <algorithm>
#include <memory>
#include <stdexcept>

namespace assetgen::audio {
namespace {

struct LameDeleter {
  void operator()(lame_global_flags* flags) const { lame_close(flags); }
};

std::unique_ptr<lame_global_flags, LameDeleter> configuredEncoder(bool stereo, int kbps) {
  std::unique_ptr<lame_global_flags, LameDeleter> lame(lame_init());
  if (!lame) throw std::runtime_error("cannot start the MP3 encoder");
  lame_set_in_samplerate(lame.get(), kSampleRate);
  lame_set_out_samplerate(lame.get(), kSampleRate);
  lame_set_num_channels(lame.get(), stereo ? 2 : 1);
  lame_set_mode(lame.get(), stereo ? JOINT_STEREO : MONO);
  lame_set_brate(lame.get(), kbps);
  lame_set_VBR(lame.get(), vbr_off);
  lame_set_quality(lame.get(), 5);
  lame_set_bWriteVbrTag(lame.get(), 1);
  // Keeps an ID3 tag from being put ahead of the first frame, so the reserved frame stays at
  // offset 0, where encodeMp3 overwrites it.
  lame_set_write_id3tag_automatic(lame.get(), 0);
  if (lame_init_params(lame.get()) < 0) throw std::runtime_error("MP3 encoder refused its settings");
  return lame;
}

}  // namespace

std::vector<std::uint8_t> encodeMp3(const Signal& left, const Signal* right, int kbps) {
  const auto lame = configuredEncoder(right != nullptr, kbps);
  std::vector<std::uint8_t> bytes;
  constexpr std::size_t kChunk = 8192;
  // LAME's worst case for one call is 1.25 bytes per sample plus 7200, here 10240 + 7200 = 17440
  // bytes. The flush and the tag reuse the same buffer.
  std::vector<unsigned char> buffer(kChunk * 5 / 4 + 7200);
  // The length of `left` alone drives the loop, so `right` must be at least as long.
  for (std::size_t at = 0; at < left.size(); at += kChunk) {
    const std::size_t count = std::min(kChunk, left.size() - at);
    const int written =
        lame_encode_buffer_ieee_float(lame.get(), left.data() + at, right != nullptr ? right->data() + at : nullptr,
                                      static_cast<int>(count), buffer.data(), static_cast<int>(buffer.size()));
    if (written < 0) throw std::runtime_error("MP3 encoding failed");
    bytes.insert(bytes.end(), buffer.begin(), buffer.begin() + written);
  }
  const int flushed = lame_encode_flush(lame.get(), buffer.data(), static_cast<int>(buffer.size()));
  if (flushed < 0) throw std::runtime_error("MP3 encoding failed");
  bytes.insert(bytes.end(), buffer.begin(), buffer.begin() + flushed);

  // The first frame was reserved for the information tag; fill it in now
  // that the encoder knows the frame count, delay and padding.
  const std::size_t tagSize = lame_get_lametag_frame(lame.get(), buffer.data(), buffer.size());
  if (tagSize == 0 || tagSize > bytes.size()) throw std::runtime_error("MP3 encoder wrote no information tag");
  std::copy_n(buffer.begin(), tagSize, bytes.begin());
  return bytes;
}

}  // namespace assetgen::audio
