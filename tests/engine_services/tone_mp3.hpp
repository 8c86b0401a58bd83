#pragma once
// Writes a real MP3 file for the audio tests: a sine tone encoded with LAME
// (the engine only decodes; the encoder lives in the tests and the
// resource generator).

#include <filesystem>

namespace gem::testing {

// Mono 44.1 kHz, 128 kbit/s. False when encoding or writing failed.
bool writeToneMp3(const std::filesystem::path& file, double seconds, double frequency);

}  // namespace gem::testing
