#pragma once
// The order in which the level screen lists the 48 designs.
//
// The host gives the order as text: level numbers separated by commas. It
// is used only when it is a clean permutation of 1..48; anything else gives
// the natural order 1, 2, ..., 48. The parse works on any byte string: no
// byte sequence reads or writes outside the token table.
//
// The rules, in the order they are applied:
// - a byte of the reject set or an ASCII letter anywhere makes the text
//   invalid, as does a text of more than 69 tokens;
// - two tokens with the same text make it invalid; because each token is
//   compared with the copies made so far and with the still empty copies of
//   the tokens after it, an empty token before the last one always counts
//   as a repeat (an empty last token, a trailing comma, does not);
// - each of the first 48 tokens must read as a decimal number 1..48 (blanks
//   before it and anything after its digits are ignored), and no level may
//   take two places; tokens after the 48th only take part in the repeat
//   test.

#include <string>
#include <string_view>

#include "shell/level_array.hpp"

namespace gem {

class Level_Order {
 public:
  static constexpr int kLevelCount = 48;
  // Entries 1..69 of orderTokens take tokens; entry 0 is never filled.
  static constexpr int kTokenRoom = 69;

  // The 37 bytes that make an order text invalid: the UTF-8 text
  // " −!@#$%^&*()+=-[‘;/.{}|:”<>?`~]" (a space, ASCII punctuation and the
  // minus sign U+2212, the quotation marks U+2018 and U+201D).
  static constexpr std::string_view orderRejectSet{
      " \xE2\x88\x92!@#$%^&*()+=-[\xE2\x80\x98;/.{}|:\xE2\x80\x9D<>?`~]", 37};

  // Takes the host's text, settles the order and fills LVL_Value[1..48],
  // slotOfLevel and levelAtPlace.
  void Settle(std::string hostText);

  // Splits levelOrderText into orderTokens and validates them, falling back
  // to Default_Value_Show on any fault.
  void Split_Value_Call();
  // The natural order into orderTokens, LVL_Value and slotOfLevel (once per
  // parse); empties levelOrderText.
  void Default_Value_Show();

  std::string levelOrderText;
  Level_Array<std::string, kTokenRoom + 1> orderTokens;
  Level_Array<std::string, kTokenRoom + 1> tokenCopies;
  // slotOfLevel[n]: the place (1..48) at which level n is shown.
  Level_Array<int, kLevelCount + 1> slotOfLevel{};
  // levelAtPlace[k]: the level shown at place k (1..48).
  Level_Array<int, kLevelCount + 1> levelAtPlace{};
  bool defaultOrderApplied = false;

 private:
  bool splitTokens(int& tokenCount);
  void testRepeats(int tokenCount);
  void testLevelNumbers();
  void placeLevels();
};

}  // namespace gem
