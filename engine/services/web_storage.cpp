// The write-out request: the page's own code (Module.gemStorage), run on the
// browser's main thread whichever thread flushed.
#include "engine/services/web_storage.hpp"

#include <emscripten.h>

namespace engine {

void requestBrowserWriteOut() {
  MAIN_THREAD_ASYNC_EM_ASM({ Module.gemStorage.writeOut(true); });
}

}  // namespace engine
