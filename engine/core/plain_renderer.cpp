/*
 * Turns an environment variable into a process-wide yes or no; only the exact text "1" counts, so
 * "true" is logged and ignored.
 */
#include "engine/core/plain_renderer.hpp"

#include <cstdlib>
#include <string_view>

#include "engine/services/log.hpp"

namespace engine {

bool plainRendererAskedBy(const char* value) {
  if (value == nullptr) return false;
  const std::string_view text(value);
  if (text == "1") {
    logf("%s=1: every cache and fast codec path is off", kPlainRendererVariable);
    return true;
  }
  if (!text.empty() && text != "0") {
    // The log shows at most 40 characters of the value, however long it is.
    logf("%s=%.40s ignored: 1 turns the caches and fast codecs off, 0 or nothing keeps them",
         kPlainRendererVariable, value);
  }
  return false;
}

bool plainRenderer() {
  static const bool plain = plainRendererAskedBy(std::getenv(kPlainRendererVariable));
  return plain;
}

}  // namespace engine
