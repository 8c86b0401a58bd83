#pragma once
// MP3 encoding through libmp3lame, with the LAME/Xing information frame
// written back at the start of the file: decoders read the encoder delay and
// padding from it and trim them, so a looping track has no gap.

#include <cstdint>
#include <vector>

#include "sounds_synth.hpp"

namespace assetgen::audio {

// Mono when `right` is null, else joint stereo; constant bit rate `kbps`.
std::vector<std::uint8_t> encodeMp3(const Signal& left, const Signal* right, int kbps);

}  // namespace assetgen::audio
