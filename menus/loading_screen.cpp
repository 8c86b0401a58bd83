// The loading screen. Sections: building (nodes, install defaults, the
// progress bar, the Play button's rise), the touch handler.

#include "menus/loading_screen.hpp"

#include <string>

#include "engine/core/context.hpp"
#include "engine/core/actions.hpp"
#include "engine/core/event_listener.hpp"
#include "engine/core/sprite.hpp"
#include "engine/core/touch.hpp"
#include "engine/render/texture_cache.hpp"
#include "engine/services/audio_player.hpp"
#include "engine/services/settings_store.hpp"
#include "engine/widgets/particles/particle_system.hpp"
#include "engine/widgets/progress_bar.hpp"
#include "shell/scene_links.hpp"
#include "shell/effects.hpp"
#include "shell/game_state.hpp"
#include "shell/resource_names.hpp"
#include "shell/screen_fit.hpp"
#include "shell/stored_keys.hpp"

namespace gem {

namespace {

// Used for both the bar's fill and the Play timer, so the button rises as the bar becomes full.
constexpr double kFillSeconds = 3.0;
constexpr double kPlayRiseSeconds = 0.3;
// Tied to two other values: the start height of -350 in buildNodes plus 500 gives the resting
// height of 150, where the sparkle sits. Change them together.
constexpr float kPlayRise = 500.0f;
constexpr engine::Vec2 kPlayRestingPlace{320.0f, 150.0f};
constexpr double kMainMenuDelay = 0.1;
constexpr double kMainMenuFade = 1.0;

// The install defaults cover the stone-kind counters of these levels and kinds.
constexpr int kInstallLevels = 34;
// With 34 levels this makes 850 counters, numbered from 1 in both directions.
constexpr int kInstallKinds = 25;

}  // namespace

// ---- Building -----------------------------------------------------------------

Loading_Screen::Loading_Screen(const engine::Context& context) : context_(context) {
  rootLayer_ = addChild(engine::Layer::create());
  context_.audio.stopAllEffects();
  // Must come before the calls below, which use the node pointers it sets; until then they are
  // null.
  buildNodes();
  Jelly_effect(title_, 0.0f, -1);
  writeInstallDefaults();
  fillProgressBar();
  scheduleOnce(kRaisePlayTimer, kFillSeconds, [this](double) { raisePlayButton(); });
  // Scaling the root layer fits all pictures to the screen at once, so the positions in buildNodes
  // stay in unscaled design units.
  rootLayer_->setScaleX(Max_ScaleX);
  rootLayer_->setScaleY(Max_ScaleY);

  auto listener = std::make_unique<engine::TouchOneByOneListener>();
  listener->onBegan = [this](const engine::Touch& touch) { return onTouchBegan(touch); };
  addListener(std::move(listener));
}

std::unique_ptr<Loading_Screen> Loading_Screen::create(const engine::Context& context) {
  return std::make_unique<Loading_Screen>(context);
}

std::unique_ptr<engine::Scene> Loading_Screen::createScene(const engine::Context& context) {
  auto scene = engine::Scene::create();
  scene->addChild(create(context));
  return scene;
}

engine::Sprite* Loading_Screen::addPicture(std::string_view name, engine::Vec2 position, float scale) {
  engine::Sprite* sprite = rootLayer_->addChild(engine::Sprite::create(context_.textures.get(name)));
  sprite->setPosition(position);
  sprite->setScale(scale);
  return sprite;
}

void Loading_Screen::buildNodes() {
  Cover_Window(*addPicture(resources::LD_BG, {320.0f, 568.0f}, 1.0f));
  title_ = addPicture(resources::LD_Title, {320.0f, 660.0f}, Item_Scale);
  progressFrame_ = addPicture(resources::LD_Progress_Back, {320.0f, 450.0f}, Item_Scale);

  auto bar = engine::ProgressBar::create(context_.textures.get(resources::LD_Progress_Up));
  // The change rate is 1 across and 0 upward, so the percentage alters only the bar's width,
  // measured from the midpoint at x = 0.
  bar->setMidpoint({0.0f, 1.0f});
  bar->setChangeRate({1.0f, 0.0f});
  bar->setPercentage(0.0f);
  const engine::Size frameSize = progressFrame_->contentSize();
  // The bar is a child of the frame, so its place is given in the frame's own space, at half the
  // frame's size.
  bar->setPosition({frameSize.width / 2.0f, frameSize.height / 2.0f});
  progressBar_ = progressFrame_->addChild(std::move(bar));

  // Shares x = 320 with the sparkle, since the rise changes only the height.
  playButton_ = addPicture(resources::MS_Play, {320.0f, -350.0f}, Item_Scale);
  playButton_->setVisible(false);
  // Tag -1 means not pressed yet; pressPlay sets 1, and onTouchBegan accepts a tap only at -1.
  playButton_->setTag(-1);

  auto sparkle = engine::ParticleSystem::create(context_, resources::PlayParticle);
  sparkle->setPosition(kPlayRestingPlace);
  sparkle->setScale(Item_Scale);
  // Stopped at once after creation; pressPlay starts it with resetSystem.
  sparkle->stopSystem();
  playSparkle_ = rootLayer_->addChild(std::move(sparkle), 1);
}

// Once per installation: the counters of every stone kind start at 0. The
// pictures cached so far are dropped first (the nodes keep theirs).
void Loading_Screen::writeInstallDefaults() {
  engine::SettingsStore& store = context_.store;
  // Later runs leave here, so counts the player has built up since are not set back to 0.
  if (store.getBool(keys::Install_Defalut_Value)) return;
  context_.textures.removeAll();
  store.setBool(keys::Install_Defalut_Value, true);
  store.flush();
  for (int level = 1; level <= kInstallLevels; ++level) {
    for (int kind = 1; kind <= kInstallKinds; ++kind) {
      store.setInt(keys::Shape_Counter(level, kind), 0);
      store.flush();
    }
  }
}

// When the bar is full its frame goes away and the title stops wobbling.
void Loading_Screen::fillProgressBar() {
  // The call is the last step of the sequence, so it runs only after the bar has reached 100
  // percent.
  progressBar_->runAction(engine::sequence(engine::progressTo(kFillSeconds, 100.0f), engine::call([this] {
                                             progressFrame_->setVisible(false);
                                             title_->stopAllActions();
                                             // The wobble may have been stopped in mid-stretch, so
                                             // the normal scale is put back.
                                             title_->setScale(Item_Scale);
                                           })));
}

// Play comes up from below the screen and settles on its sparkle.
void Loading_Screen::raisePlayButton() {
  Scale_In_out(playButton_, 0.0f, -1);
  // The button was hidden in buildNodes, so it is shown before it moves. The move is relative:
  // -350 plus 500 ends at 150.
  playButton_->runAction(
      engine::sequence(engine::show(), engine::backOut(engine::moveBy(kPlayRiseSeconds, {0.0f, kPlayRise}))));
}

// ---- Touch handler ------------------------------------------------------------------

// Claims every touch; only the first tap on the risen Play button counts.
bool Loading_Screen::onTouchBegan(const engine::Touch& touch) {
  // The button is a child of the root layer, so its bounding box is in that layer's space and the
  // touch must be converted to the same space before the test.
  const engine::Vec2 point = rootLayer_->convertTouchToNodeSpace(touch);
  if (playButton_->boundingBox().contains(point) && playButton_->tag() == -1 && playButton_->opacity() == 255) {
    pressPlay();
  }
  return true;
}

void Loading_Screen::pressPlay() {
  context_.audio.playEffect(std::string(resources::Tap_Button));
  // Ends the endless scaling begun in raisePlayButton, and the rise too if it is still running.
  // The scale is then reset so the press effect starts from the normal size.
  playButton_->stopAllActions();
  playButton_->setScale(Item_Scale);
  playSparkle_->resetSystem();
  Scale_In_out(playButton_, 0.0f, 1);
  // From here on onTouchBegan ignores further taps on Play, so the timer below is not scheduled
  // again.
  playButton_->setTag(1);
  // The timer's callback holds on to the context rather than to this screen; the context must
  // still exist when the timer fires.
  const engine::Context& context = context_;
  scheduleOnce(kOpenMainMenuTimer, kMainMenuDelay, [&context](double) { Open_Main_Menu(context, kMainMenuFade); });
}

}  // namespace gem
