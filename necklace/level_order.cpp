#include "necklace/level_order.hpp"

#include <charconv>
#include <optional>

#include "shell/game_state.hpp"

namespace gem {
namespace {

static_assert(Level_Order::orderRejectSet.size() == 37);
static_assert(Level_Order::kLevelCount < static_cast<int>(kLevelCapacity));

bool isRejected(unsigned char c) {
  if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) return true;
  for (const char rejected : Level_Order::orderRejectSet) {
    if (c == static_cast<unsigned char>(rejected)) return true;
  }
  return false;
}

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

// The decimal number at the start of `text`: leading blanks, an optional
// sign, then digits; the rest is ignored. nullopt when there are no digits
// or the number does not fit an int.
std::optional<int> leadingNumber(std::string_view text) {
  while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
  if (text.size() > 1 && text.front() == '+' && text[1] != '-') text.remove_prefix(1);
  int number = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
  if (error != std::errc()) return std::nullopt;
  return number;
}

}  // namespace

void Level_Order::Settle(std::string hostText) {
  levelOrderText = std::move(hostText);
  Split_Value_Call();
  placeLevels();
}

void Level_Order::Split_Value_Call() {
  defaultOrderApplied = false;
  orderTokens = {};
  tokenCopies = {};
  int tokenCount = 0;
  if (!splitTokens(tokenCount)) {
    Default_Value_Show();
    return;
  }
  testRepeats(tokenCount);
  testLevelNumbers();
}

void Level_Order::Default_Value_Show() {
  if (defaultOrderApplied) return;
  defaultOrderApplied = true;
  for (int level = 1; level <= kLevelCount; ++level) {
    orderTokens[level] = std::to_string(level);
    LVL_Value[level] = orderTokens[level];
    slotOfLevel[level] = level;
  }
  levelOrderText.clear();
}

// False when the text holds a rejected byte or more tokens than there is
// room for.
bool Level_Order::splitTokens(int& tokenCount) {
  int token = 1;
  for (const char c : levelOrderText) {
    if (isRejected(static_cast<unsigned char>(c))) return false;
    if (c != ',') {
      orderTokens[token] += c;
    } else if (++token > kTokenRoom) {
      return false;
    }
  }
  tokenCount = token;
  return true;
}

void Level_Order::testRepeats(int tokenCount) {
  for (int k = 1; k <= tokenCount; ++k) {
    for (int l = 1; l <= tokenCount; ++l) {
      if (l != k && orderTokens[k] == tokenCopies[l]) {
        Default_Value_Show();
        break;
      }
    }
    tokenCopies[k] = orderTokens[k];
  }
}

// Every one of the first 48 tokens a level 1..48, none twice: texts such as
// "01" and "1" differ but name the same level, which would leave another
// level without a place.
void Level_Order::testLevelNumbers() {
  Level_Array<bool, kLevelCount + 1> placed;
  for (int place = 1; place <= kLevelCount; ++place) {
    const std::optional<int> level = leadingNumber(orderTokens[place]);
    if (!level || *level < 1 || *level > kLevelCount || placed[*level]) {
      Default_Value_Show();
      return;
    }
    placed[*level] = true;
  }
}

void Level_Order::placeLevels() {
  for (int place = 1; place <= kLevelCount; ++place) {
    const std::string& token = orderTokens[place];
    const int level = leadingNumber(token).value_or(place);
    LVL_Value[place] = token;
    slotOfLevel[level] = place;
    levelAtPlace[place] = level;
  }
}

}  // namespace gem
