#pragma once
// What every test may ask of its environment.

namespace gem::testing {

// The folder of generated resources (pictures, sounds, level files).
const char* resourceDir();

}  // namespace gem::testing
