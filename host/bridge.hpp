#pragma once
// The bridge to the host application: static methods looked up by class
// path, name and signature.
//
// A call whose class or method the host lacks does nothing and reports no
// answer; the game treats that as "the host has nothing to say". A call whose
// arguments do not fit its signature is a mistake in the game: it is logged
// and never reaches the host. Implementations: JniBridge (phone build,
// host/jni), DesktopHost, TestHost.

#include <initializer_list>
#include <optional>
#include <span>
#include <string>

#include "host/static_method.hpp"

namespace host {

class Bridge {
 public:
  virtual ~Bridge() = default;

  // False when the method was not found or failed.
  bool callVoid(const StaticMethod& method, std::initializer_list<Argument> args = {});
  // No value when the method was not found or failed.
  std::optional<bool> callBoolean(const StaticMethod& method, std::initializer_list<Argument> args = {});
  std::optional<std::string> callText(const StaticMethod& method, std::initializer_list<Argument> args = {});
  // The general form of the three: no value when the arguments or the
  // expected result do not fit the signature (logged), or as invoke().
  std::optional<Answer> call(const StaticMethod& method, std::span<const Argument> args, ReturnKind returns);

 protected:
  // Looks up and calls `method`, whose signature is known to take `args`
  // and to return `returns`. No value: the class or method is missing, or
  // the call failed; in both cases it left nothing behind.
  virtual std::optional<Answer> invoke(const StaticMethod& method, std::span<const Argument> args,
                                       ReturnKind returns) = 0;
};

// The bridge every game-side host call goes through. Until one is set (and
// after setActiveBridge(nullptr)) it is a bridge that lacks every class.
Bridge& activeBridge();
void setActiveBridge(Bridge* bridge);

}  // namespace host
