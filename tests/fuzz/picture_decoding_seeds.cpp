// Seeds of the picture decoding target too large to keep in the corpus
// folder, written into the folder named on the command line by
// tools/fuzz.sh before the target runs: a deflate bomb, a whole grey
// picture whose pixel data (about 280 KB) inflates to 289 MB of rows and
// whose RGBA image would take 1.1 GB, past the target's memory limit, so
// a decoder that allocates it is a crash.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <vector>

#include "tests/support/oversized_pngs.hpp"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s CORPUS_FOLDER\n", argv[0]);
    return 2;
  }
  constexpr std::uint32_t kSide = 17000;
  const std::vector<std::uint8_t> bomb = gem::testing::deflateBomb(kSide, kSide);
  std::ofstream out(std::filesystem::path(argv[1]) / "deflate_bomb_17000_x_17000.png", std::ios::binary);
  out.write(reinterpret_cast<const char*>(bomb.data()), static_cast<std::streamsize>(bomb.size()));
  return out.good() ? 0 : 1;
}
