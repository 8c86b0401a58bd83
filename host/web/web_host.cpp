#include "host/web/web_host.hpp"

#include <emscripten.h>

#include "host/host_methods.hpp"

namespace host {

bool browserIsOnline() {
  return EM_ASM_INT({ return navigator.onLine ? 1 : 0; }) != 0;
}

std::optional<Answer> WebHost::invoke(const StaticMethod& method, std::span<const Argument> args,
                                      ReturnKind returns) {
  if (method == methods::kIsConnectedToInternet) return browserIsOnline();
  return desktop_.call(method, args, returns);
}

}  // namespace host
