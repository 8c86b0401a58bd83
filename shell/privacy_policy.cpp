/*
 * One function-local static holds the address for the whole program, and a reader's reference
 * shows whatever was set last.
 */
#include "shell/privacy_policy.hpp"

#include <utility>

namespace gem {
namespace {

std::string& storedAddress() {
  static std::string address;
  return address;
}

}  // namespace

void Set_Privacy_Policy_Url(std::string address) { storedAddress() = std::move(address); }

const std::string& Privacy_Policy_Url() { return storedAddress(); }

}  // namespace gem
