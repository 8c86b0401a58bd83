// Benchmarks build their stage with the tests' HeadlessGame; it finds the
// generated resources through this function, which the tests' main defines
// for the test programs.
#include "tests/support/test_environment.hpp"

namespace gem::testing {

const char* resourceDir() { return GEM_BENCH_RESOURCE_DIR; }

}  // namespace gem::testing
