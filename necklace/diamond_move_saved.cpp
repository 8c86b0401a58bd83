// Restoring a level's saved progress when the decoration scene opens: the
// state of every slot, the per-kind and per-level counts, and the stocks
// shown on the hint and auto-fill buttons.
//
// A placement writes its keys in three flushes one after the other (kind
// count; slot with its turn in the order of filling; level count). Were the game to stop between them, the counts would no
// longer match the slots and the level could never finish, so the counts
// are rebuilt from the slots whenever they disagree.
#include <string_view>

#include "engine/core/context.hpp"
#include "engine/core/sprite.hpp"
#include "engine/services/log.hpp"
#include "engine/services/settings_store.hpp"
#include "engine/widgets/label.hpp"
#include "necklace/diamond_move.hpp"
#include "shell/game_state.hpp"
#include "shell/level_array.hpp"
#include "shell/stored_keys.hpp"

namespace gem {

namespace {

constexpr engine::Color3B kStockLeft{255, 255, 255};
constexpr engine::Color3B kStockEmpty{128, 128, 128};

void writeInt(engine::SettingsStore& store, const std::string& key, int value) {
  store.setInt(key, value);
  store.flush();
}

}  // namespace

// -1 empty, 1 filled. A level opened for the first time starts all empty;
// any other stored value (never written, damaged) counts as empty and is
// stored so, since a slot that is neither could never be filled.
int Diamond_Move::savedSlotState(int slot) {
  const std::string key = keys::Diamond_Enable(level_, slot);
  if (!ctx_.store.getBool(keys::FirstTime_Level_Open(level_))) {
    writeInt(ctx_.store, key, -1);
  }
  const int state = ctx_.store.getInt(key);
  if (state != 1 && state != -1) {
    engine::logf("Diamond_Move: slot %d of level %d had state %d; stored as empty", slot, level_, state);
    writeInt(ctx_.store, key, -1);
    return -1;
  }
  return state;
}

void Diamond_Move::reconcileSavedCounts() {
  Level_Array<int, kKindCapacity> filledOfKind;
  int filled = 0;
  for (int slot = 1; slot <= slotCount(); ++slot) {
    if (slotSprites_[slot]->tag() == 1) {
      ++filledOfKind[_Diamond_Shape_Change[slot]];
      ++filled;
    }
  }
  for (int kind = 1; kind <= kindCount(); ++kind) {
    const std::string key = keys::Shape_Counter(level_, kind);
    const int saved = ctx_.store.getInt(key);
    const int actual = filledOfKind[kind];
    if (saved != actual) {
      engine::logf("Diamond_Move: level %d kind %d count %d rebuilt from its slots as %d", level_, kind, saved, actual);
      writeInt(ctx_.store, key, actual);
    }
  }
  if (filledCount_ != filled) {
    engine::logf("Diamond_Move: level %d filled count %d rebuilt from its slots as %d", level_, filledCount_, filled);
    filledCount_ = filled;
    writeInt(ctx_.store, keys::View_Done_Counter(level_), filled);
  }
}

// White with the stock, or grey with "AD" when none is left; a running
// auto-fill's stock counts as spent.
void Diamond_Move::showStock(engine::Sprite* button, engine::Label* label, const char* key) {
  const bool unpaid = autoFillUnpaid_ && std::string_view(key) == keys::Autofill_COUNTER;
  const int stock = ctx_.store.getInt(key) - (unpaid ? 1 : 0);
  label->setString(stock < 1 ? "AD" : std::to_string(stock));
  button->setColor(stock < 1 ? kStockEmpty : kStockLeft);
}

}  // namespace gem
