// gem-atelier: the desktop program.
#include <cstdio>
#include <cstring>

namespace {

constexpr const char* usage =
    "Usage: gem-atelier [options]\n"
    "Decorate necklace designs with gem stones.\n"
    "\n"
    "  --help           show this text and exit\n";

}  // namespace

int main(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--help") == 0) {
      std::fputs(usage, stdout);
      return 0;
    }
    std::fprintf(stderr, "gem-atelier: unknown option '%s' (try --help)\n", argv[i]);
    return 2;
  }
  std::fputs("gem-atelier: the game window is not built yet; try --help\n", stderr);
  return 1;
}
