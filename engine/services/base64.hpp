#pragma once
// Base64 (RFC 4648, with padding), as property lists store their data
// elements. Decoding skips white space, which those files wrap lines with.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

std::string encodeBase64(const std::vector<std::uint8_t>& bytes);
// nullopt when the text holds a character outside the alphabet.
std::optional<std::vector<std::uint8_t>> decodeBase64(std::string_view text);

}  // namespace engine
