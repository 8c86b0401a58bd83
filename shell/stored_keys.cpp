/*
 * Builds the numbered keys by appending decimal numbers to a fixed prefix.
 */
#include "shell/stored_keys.hpp"

namespace gem::keys {

std::string View_Done_Counter(int level) { return "View_Done_Counter_" + std::to_string(level); }

std::string Shape_Counter(int level, int kind) {
  // The underscore keeps number pairs apart: level 1, kind 12 ends in "1_12", level 11, kind 2 in
  // "11_2".
  return "Shape_Counter_" + std::to_string(level) + '_' + std::to_string(kind);
}

std::string Diamond_Enable(int level, int slot) {
  return "Diamond_Enable_" + std::to_string(level) + '_' + std::to_string(slot);
}

std::string Diamond_Order(int level, int slot) {
  return "Diamond_Order_" + std::to_string(level) + '_' + std::to_string(slot);
}

std::string FirstTime_Level_Open(int level) { return "FirstTime_Level_Open_" + std::to_string(level); }

}  // namespace gem::keys
