// Building the playback of a finished design and playing it: the page as
// the decoration scene lays it out, the stones hidden, then each one flying
// up from below the page to its slot at its time, with at most one chime
// per short gap as when filling.
#include "necklace/design_replay.hpp"

#include <algorithm>
#include <string>

#include "engine/core/actions.hpp"
#include "engine/core/context.hpp"
#include "engine/core/director.hpp"
#include "engine/core/event_listener.hpp"
#include "engine/core/sprite.hpp"
#include "engine/core/transition.hpp"
#include "engine/render/texture_cache.hpp"
#include "engine/services/audio_player.hpp"
#include "engine/services/log.hpp"
#include "engine/widgets/button.hpp"
#include "engine/widgets/label.hpp"
#include "necklace/design_page.hpp"
#include "necklace/level_screen.hpp"
#include "necklace/pan_zoom_layer.hpp"
#include "necklace/stone_flight.hpp"
#include "necklace/replay_order.hpp"
#include "necklace/screen_files.hpp"
#include "necklace/stone_table.hpp"
#include "shell/game_state.hpp"
#include "shell/resource_names.hpp"
#include "shell/screen_fit.hpp"

namespace gem {

namespace {

constexpr double kOpenFadeSeconds = 0.5;
constexpr engine::Vec2 kReplayScreenCentre{320.0f, 568.0f};
constexpr engine::Vec2 kFlightStart{320.0f, -60.0f};
constexpr int kChimeCycle = 7;
constexpr double kChimeGapSeconds = 0.05;
constexpr double kReplayBorderFadeSeconds = 0.1;
constexpr engine::Vec2 kBackPosition{70.0f, 1066.0f};
constexpr engine::Vec2 kSavePosition{320.0f, 120.0f};
constexpr engine::Vec2 kSavedTextPosition{320.0f, 40.0f};
constexpr int kSavedTextSize = 22;
// The widest the line under Save may be: the design width less a margin,
// which every screen shows whole. A longer line (a deep folder) shrinks.
constexpr float kSavedTextWidth = 600.0f;
constexpr engine::Color4B kSavedTextColour{255, 255, 255, 255};
constexpr engine::Color4B kSavedTextOutline{139, 78, 35, 255};

bool isTap(engine::TouchEventType type) { return type == engine::TouchEventType::Ended; }

}  // namespace

void Open_Design_Replay(const engine::Context& ctx, int level) {
  Open_When_Fetched(ctx, Design_Files(level), "design " + std::to_string(level), [&ctx, level] {
    _Diamond_Level = level;
    std::unique_ptr<engine::Scene> scene = Design_Replay::createScene(ctx);
    if (scene == nullptr) return;
    ctx.director.replaceScene(std::move(scene), engine::TransitionStyle::fade(kOpenFadeSeconds));
  });
}

void Reopen_Design_Replay(const engine::Context& ctx, int level, double playedSeconds) {
  _Diamond_Level = level;
  std::unique_ptr<engine::Scene> scene = Design_Replay::createScene(ctx, playedSeconds);
  if (scene == nullptr) return;
  ctx.director.replaceScene(std::move(scene));
}

Design_Replay::Design_Replay(const engine::Context& ctx) : ctx_(ctx) {}

std::unique_ptr<engine::Scene> Design_Replay::createScene(const engine::Context& ctx, double playedSeconds) {
  auto layer = std::make_unique<Design_Replay>(ctx);
  layer->playedSeconds_ = playedSeconds;
  if (!layer->init()) return nullptr;
  auto scene = engine::Scene::create();
  scene->addChild(std::move(layer));
  return scene;
}

bool Design_Replay::init() {
  level_ = _Diamond_Level;
  if (Diamond_Value_Show(ctx_.files) != Level_Load::Loaded) {
    engine::logf("Design_Replay: level %d cannot be played back (level file refused)", level_);
    return false;
  }
  slotCount_ = _Total_Diamond;
  order_ = Replay_Order(ctx_.store, level_, slotCount_);
  engine::Sprite* backdrop = addChild(engine::Sprite::create(ctx_.textures.get(resources::DM_BG)));
  backdrop->setPosition(kReplayScreenCentre);
  Cover_Window(*backdrop);
  buildPage();
  buildSlots();
  buildButtons();
  setScaleX(Max_ScaleX);
  setScaleY(Max_ScaleY);
  scheduleFlights();
  scheduleUpdate();
  return true;
}

// The blank back and the page centred as in the decoration scene, the
// border as the guide the stones fill.
void Design_Replay::buildPage() {
  const engine::Size window = ctx_.director.windowSize();
  pageLayer_ = addChild(PanZoomLayer::create());
  engine::Sprite* blank = pageLayer_->addChild(engine::Sprite::create(ctx_.textures.get(resources::DM_Blank_Bg)));
  blank->setAnchorPoint({1.0f, 1.0f});
  blank->setPosition({window.width / 2.0f, window.height / 2.0f});
  const engine::Size blankSize = blank->contentSize();
  pageLayer_->SetPanBoundsRect(
      engine::Rect(-blankSize.width / 2.0f, -blankSize.height / 2.0f, blankSize.width, blankSize.height));
  pageLayer_->setScale(1.0f);
  pageLayer_->moveClamped({0.0f, 0.0f});
  for (const std::string& name : {std::string(resources::DM_Page),
                                  resources::formatName(resources::DM_Nacklash_Border_Pattern, level_)}) {
    engine::Sprite* sprite = pageLayer_->addChild(engine::Sprite::create(ctx_.textures.get(name)));
    sprite->setPosition(kDesignPageCentre);
    sprite->setScale(kDesignPageScale);
    if (name == resources::DM_Page || level_ == kLevelWithLastingBorder) continue;
    if (playedSeconds_ >= kReplaySeconds) {
      sprite->setOpacity(0);
    } else {
      sprite->runAction(
          engine::sequence(engine::delay(untilPlayed(kReplaySeconds)), engine::fadeOut(kReplayBorderFadeSeconds)));
    }
  }
}

// Slot N first, so that a lower-numbered slot is drawn above a higher one.
void Design_Replay::buildSlots() {
  for (int slot = slotCount_; slot >= 1; --slot) {
    auto sprite = engine::Sprite::create(ctx_.textures.get(Stone_Name[_Diamond_Shape_Change[slot]]));
    sprite->setRotation(_Diamond_Rotation[slot]);
    sprite->setPosition(_Diamond_Position[slot]);
    sprite->setScale(_Diamond_Scale[slot]);
    sprite->setVisible(false);
    slotSprites_[slot] = pageLayer_->addChild(std::move(sprite));
  }
}

// Back (the button or the Back key) at once; the save button once the last
// stone is in.
void Design_Replay::buildButtons() {
  backButton_ = addChild(engine::Button::create(ctx_, resources::BT_Previous));
  backButton_->setScale(Item_Scale);
  backButton_->setPosition(kBackPosition);
  backButton_->setTouchCallback([this](engine::Button&, engine::TouchEventType type) {
    if (isTap(type)) leave();
  });
  auto keys = std::make_unique<engine::KeyListener>();
  keys->onPressed = [this](engine::KeyCode key) {
    if (key == engine::KeyCode::Back) leave();
  };
  addListener(std::move(keys));
  saveButton_ = addChild(engine::Button::create(ctx_, resources::RP_Save));
  saveButton_->setScale(Item_Scale);
  saveButton_->setPosition(kSavePosition);
  saveButton_->setVisible(false);
  saveButton_->runAction(engine::sequence(engine::delay(untilPlayed(kReplaySeconds)), engine::show()));
  saveButton_->setTouchCallback([this](engine::Button&, engine::TouchEventType type) {
    if (isTap(type)) Save_Picture();
  });
}

void Design_Replay::leave() { LevelScreen::Open(ctx_, kOpenFadeSeconds); }

double Design_Replay::untilPlayed(double at) const { return std::max(0.0, at - playedSeconds_); }

// A stone that had left before the playback was opened again is in its
// slot at once, without a chime.
void Design_Replay::scheduleFlights() {
  const int count = static_cast<int>(order_.size());
  for (int place = 0; place < count; ++place) {
    const int slot = order_[static_cast<std::size_t>(place)];
    const double launch = Replay_Launch_Seconds(place, count);
    if (launch < playedSeconds_) {
      slotSprites_[slot]->setVisible(true);
      ++landedCount_;
      continue;
    }
    runAction(engine::sequence(engine::delay(untilPlayed(launch)), engine::call([this, slot] { launchStone(slot); })));
  }
}

// From below the page to the slot, shrinking and turning to its angle.
void Design_Replay::launchStone(int slot) {
  const engine::Sprite* target = slotSprites_[slot];
  const engine::Vec2 to = convertToNodeSpace(pageLayer_->convertToWorldSpace(target->position()));
  Fly_Stone(ctx_, *this, Stone_Name[_Diamond_Shape_Change[slot]], kFlightStart, to, target->rotation(),
            [this, slot] { landStone(slot); });
}

// Counted in whole frames before any landing of the frame, so that a chime
// and the next are never less than the gap apart; the time played with it.
void Design_Replay::update(double seconds) {
  sinceChime_ += seconds;
  playedSeconds_ += seconds;
}

void Design_Replay::landStone(int slot) {
  if (sinceChime_ >= kChimeGapSeconds) {
    ctx_.audio.playEffect(resources::formatName(resources::SFX_Pattern, chimeIndex_));
    chimeIndex_ = chimeIndex_ % kChimeCycle + 1;
    sinceChime_ = 0.0;
  }
  slotSprites_[slot]->setVisible(true);
  ++landedCount_;
}

void Design_Replay::showSaved(const std::string& text) {
  if (savedLabel_ == nullptr) {
    savedLabel_ = addChild(engine::Label::create(ctx_, text, std::string(resources::IMPACT), kSavedTextSize));
    savedLabel_->setTextColor(kSavedTextColour);
    savedLabel_->setOutline(kSavedTextOutline, 1);
    savedLabel_->setPosition(kSavedTextPosition);
  }
  savedLabel_->setString(text);
  const float width = savedLabel_->contentSize().width;
  savedLabel_->setScale(width > kSavedTextWidth ? kSavedTextWidth / width : 1.0f);
}

}  // namespace gem
