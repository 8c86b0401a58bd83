/*
 * Assembles the nodes of one level box under a button and works out the progress figures they
 * show. Build_Level_Box reads the stored count of filled slots once, and that one number drives
 * the bar, its text and the finished test, so the three cannot disagree. The helpers write the
 * nodes they make into a shared Level_Box; addProgress and addNumber position against parts.box,
 * so the button must exist first. No drawing order is passed anywhere, so the layering rests on
 * the order in which the children are added.
 */
#include "necklace/level_box.hpp"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <optional>

#include "engine/core/context.hpp"
#include "engine/core/sprite.hpp"
#include "engine/render/texture_cache.hpp"
#include "engine/services/settings_store.hpp"
#include "engine/widgets/button.hpp"
#include "engine/widgets/label.hpp"
#include "engine/widgets/progress_bar.hpp"
#include "necklace/level_outline.hpp"
#include "necklace/level_photo.hpp"
#include "shell/game_state.hpp"
#include "shell/resource_names.hpp"
#include "shell/stored_keys.hpp"

namespace gem {
namespace {

constexpr float kOutlineScale = 0.2f;
constexpr engine::Vec2 kPhotoOffset{-3.0f, -25.0f};  // from the box centre
constexpr float kFrameShiftX = 30.0f;
constexpr float kProgressBackScale = 1.8f;
// A height in the box's own coordinates, not an offset from its centre like the Vec2 constants
// here.
constexpr float kProgressBackY = -75.0f;
constexpr int kPercentFontSize = 45;
constexpr engine::Color4B kLabelColour{255, 255, 255, 255};
constexpr engine::Color4B kLabelOutline{139, 78, 35, 255};
// The plate straddles the top edge of the frame; the tick sits over its
// upper right corner.
constexpr engine::Vec2 kNumberPlaqueOffset{0.0f, 385.0f};  // from the box centre
constexpr engine::Vec2 kDoneMarkOffset{330.0f, 345.0f};
constexpr int kNumberFontSize = 80;
constexpr int kNumberOutlineWidth = 3;
// Low on the left, clear of the top (which carries the design's number and
// its finished mark), of the progress bar below and, whatever the scroll,
// of the settings button over the list's upper left.
constexpr engine::Vec2 kReplayOffset{-330.0f, -300.0f};  // from the box centre
constexpr float kReplayScale = 1.6f;

engine::Vec2 centreOf(const engine::Node& node) {
  const engine::Size size = node.contentSize();
  return {size.width / 2, size.height / 2};
}

engine::Sprite* addPicture(const engine::Context& context, engine::Node& parent, std::string_view name,
                           engine::Vec2 position) {
  engine::Sprite* sprite = parent.addChild(engine::Sprite::create(context.textures.get(name)));
  sprite->setPosition(position);
  return sprite;
}

// The design's outline (necklace/level_outline.hpp), or the player's photo
// of it when there is one.
engine::Sprite* addDesignPicture(const engine::Context& context, engine::Button& box, int level,
                                 Level_Photo_Reader& photos) {
  const engine::Vec2 centre = centreOf(box);
  // Asked once and kept, because the picture, its position and its scale must all follow the same
  // answer; an outline drawn with the photo's scale would come out 3.5 times too large (0.7
  // against 0.2).
  const std::optional<engine::TextureFrame> photo = photos.take(level);
  engine::Sprite* picture =
      box.addChild(engine::Sprite::create(photo ? *photo : Level_Outline_Picture(context, level)));
  picture->setPosition(photo ? centre + kPhotoOffset : centre);
  picture->setScale(photo ? kLevelBoxPhotoScale : kOutlineScale);
  return picture;
}

// The bar and the label are children of the back plate, not of the box, so they are placed from
// the plate's centre and follow its position and scale. A change to kProgressBackScale therefore
// resizes all three.
void addProgress(const engine::Context& context, Level_Box& parts, float percent) {
  parts.progressBack = addPicture(context, *parts.box, resources::LS_Progress_Back,
                                  {centreOf(*parts.box).x, kProgressBackY});
  parts.progressBack->setScale(kProgressBackScale);
  const engine::Vec2 backCentre = centreOf(*parts.progressBack);

  parts.progressBar = parts.progressBack->addChild(
      engine::ProgressBar::create(context.textures.get(resources::LS_Progress_Up)));
  parts.progressBar->setChangeRate({1.0f, 0.0f});
  parts.progressBar->setMidpoint({0.0f, 1.0f});
  parts.progressBar->setPosition({backCentre.x - 5, backCentre.y + 5});
  parts.progressBar->setPercentage(percent);

  parts.percentLabel = parts.progressBack->addChild(
      engine::Label::create(context, Percentage_Text(percent), std::string(resources::IMPACT), kPercentFontSize));
  parts.percentLabel->setTextColor(kLabelColour);
  parts.percentLabel->setOutline(kLabelOutline, 1);
  parts.percentLabel->setPosition({backCentre.x, backCentre.y + 5});
}

void addNumber(const engine::Context& context, Level_Box& parts, int level) {
  parts.numberPlaque =
      addPicture(context, *parts.box, resources::LS_Number_Plaque, centreOf(*parts.box) + kNumberPlaqueOffset);
  parts.numberLabel = parts.numberPlaque->addChild(
      engine::Label::create(context, std::to_string(level), std::string(resources::IMPACT), kNumberFontSize));
  parts.numberLabel->setTextColor(kLabelColour);
  parts.numberLabel->setOutline(kLabelOutline, kNumberOutlineWidth);
  parts.numberLabel->setPosition(centreOf(*parts.numberPlaque));
}

}  // namespace

// The test for slots comes first because 0 >= 0 would otherwise call an empty level finished.
// Using >= lets a stored count above the slot count, say 12 of 10, still count as finished, in
// step with the clamp in Level_Fill_Percentage.
bool Level_Is_Finished(int filledSlots, int slotCount) { return slotCount > 0 && filledSlots >= slotCount; }

float Level_Fill_Percentage(int filledSlots, int slotCount) {
  // Must come before the division: with 0 slots and 0 filled the product would be infinity times
  // zero, a nan that std::clamp does not repair.
  if (slotCount <= 0) return 0.0f;
  // 3 of 8 slots gives 12.5 x 3 = 37.5. A stored count below 0 or above the slot count leaves the
  // range here and is pulled back by the clamp.
  const float percent = (100.0f / static_cast<float>(slotCount)) * static_cast<float>(filledSlots);
  return std::clamp(percent, 0.0f, 100.0f);
}

std::string Percentage_Text(float percent) {
  char text[32];
  // Rounding to two places hides the single precision shortfall: 99.9999924 prints as "100.00%".
  // Even 1698 of 1699 slots prints "99.94%", so an unfinished level of permitted size does not
  // read as full.
  std::snprintf(text, sizeof text, "%0.02f%%", static_cast<double>(percent));
  return text;
}

Level_Box Build_Level_Box(const engine::Context& context, int level, int slotCount, Level_Photo_Reader& photos,
                          engine::Node& container) {
  // Plain pointers: the struct neither owns the nodes nor keeps them alive, so it must not be used
  // after they are destroyed.
  Level_Box parts;
  parts.box = container.addChild(engine::Button::create(context, resources::LS_Box));
  parts.box->setPressZoomEnabled(false);
  parts.box->setScale(kLevelBoxScale);
  parts.box->setTag(level);
  addPicture(context, *parts.box, resources::LS_Nacklash_Box,
             {centreOf(*parts.box).x + kFrameShiftX, centreOf(*parts.box).y});
  parts.picture = addDesignPicture(context, *parts.box, level, photos);
  const int filled = context.store.getInt(keys::View_Done_Counter(level));
  addProgress(context, parts, Level_Fill_Percentage(filled, slotCount));
  addPicture(context, *parts.box, resources::LS_Box_Light, centreOf(*parts.box));
  addNumber(context, parts, level);
  // On an unfinished level doneMark and replayButton stay null, so callers must test them before
  // use.
  if (Level_Is_Finished(filled, slotCount)) {
    parts.doneMark =
        addPicture(context, *parts.box, resources::LS_Done_Mark, centreOf(*parts.box) + kDoneMarkOffset);
    parts.replayButton = parts.box->addChild(engine::Button::create(context, resources::LS_Replay));
    parts.replayButton->setPosition(centreOf(*parts.box) + kReplayOffset);
    parts.replayButton->setScale(kReplayScale);
    // The same tag as the box, so the level can be read from whichever of the two buttons was
    // tapped.
    parts.replayButton->setTag(level);
  }
  return parts;
}

}  // namespace gem
