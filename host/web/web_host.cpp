// Sections: connectivity; the saved picture as a download; the calls.
#include "host/web/web_host.hpp"

#include <emscripten.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>
#include <vector>

#include "host/debug_log.hpp"
#include "host/host_methods.hpp"

// The page's side of the download: hands `size` bytes at `bytes` to the
// page's Module.offerDownload under the file name `name`; 0 when the page has
// no such function. The bytes are copied out of the program's shared memory,
// which a Blob cannot hold.
EM_JS(int, gem_offer_download, (const char* name, const unsigned char* bytes, int size), {
  if (typeof Module['offerDownload'] !== 'function') return 0;
  var copy = new Uint8Array(size);
  copy.set(HEAPU8.subarray(bytes, bytes + size));
  Module['offerDownload'](UTF8ToString(name), copy);
  return 1;
});

namespace host {

// ---- Connectivity ------------------------------------------------------------

bool browserIsOnline() {
  return EM_ASM_INT({ return navigator.onLine ? 1 : 0; }) != 0;
}

// ---- The saved picture as a download -------------------------------------

namespace {

std::optional<std::vector<unsigned char>> fileBytes(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) return std::nullopt;
  std::vector<unsigned char> bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
  if (file.bad()) return std::nullopt;
  return bytes;
}

}  // namespace

// The download is the player's copy: the file leaves the browser's storage
// so that every saved picture is not kept twice.
bool offerDownload(const std::filesystem::path& path) {
  const std::optional<std::vector<unsigned char>> bytes = fileBytes(path);
  if (!bytes) {
    debugLog("host: the saved picture " + path.string() + " cannot be read; it stays in its file");
    return false;
  }
  const std::string name = path.filename().string();
  if (gem_offer_download(name.c_str(), bytes->data(), static_cast<int>(bytes->size())) == 0) {
    debugLog("host: the page offers no downloads; the picture stays in " + path.string());
    return false;
  }
  std::error_code ignored;
  std::filesystem::remove(path, ignored);
  return true;
}

// ---- The calls ---------------------------------------------------------------

std::optional<Answer> WebHost::invoke(const StaticMethod& method, std::span<const Argument> args,
                                      ReturnKind returns) {
  if (method == methods::kIsConnectedToInternet) return browserIsOnline();
  if (method == methods::kOfferSavedPicture) return offerDownload(std::get<std::string_view>(args[0]));
  return desktop_.call(method, args, returns);
}

}  // namespace host
