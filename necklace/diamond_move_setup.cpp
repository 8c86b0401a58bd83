// The creation step of the decoration scene, in the order the nodes are
// built: context and level, overlay and hand, the page inside the
// pan-and-zoom layer, the slots, the stone panel, the top buttons, the
// particles, the tutorial nodes, input, fit and the start timers.
#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/context.hpp"
#include "engine/core/actions.hpp"
#include "engine/core/director.hpp"
#include "engine/core/sprite.hpp"
#include "engine/render/texture_cache.hpp"
#include "engine/services/log.hpp"
#include "engine/services/settings_store.hpp"
#include "engine/widgets/button.hpp"
#include "engine/widgets/label.hpp"
#include "engine/widgets/particles/particle_system.hpp"
#include "engine/widgets/progress_bar.hpp"
#include "engine/widgets/scroll_view.hpp"
#include "menus/setting_panel.hpp"
#include "necklace/design_page.hpp"
#include "necklace/diamond_move.hpp"
#include "necklace/pan_zoom_layer.hpp"
#include "necklace/stone_table.hpp"
#include "shell/action_lock.hpp"
#include "shell/effects.hpp"
#include "shell/game_state.hpp"
#include "shell/hand_indication.hpp"
#include "shell/host_bridge.hpp"
#include "shell/resource_names.hpp"
#include "shell/screen_fit.hpp"
#include "shell/stored_keys.hpp"

namespace gem {

namespace {

// While a slot is empty its hidden sprite is this much larger, and Diamond_Move_Action hit-tests
// the sprite's bounding box, so an empty slot is a little easier to hit. A slot of scale 0.20 is
// tested at 0.23 until Apply_Stone sets it back to 0.20.
constexpr float kEmptySlotExtraScale = 0.03f;
// Counted from the same moment as the touch lock below, so the scene stops being busy 1.15 seconds
// before input is due back (5.0 - 3.85).
constexpr double kStartDelaySeconds = 3.85;
constexpr double kTouchLockSeconds = 5.0;
constexpr engine::Color4B kBadgeOutline{139, 78, 35, 255};
// The count of a kind's stones still to place, in the box's lower right
// corner, clear of the icon and of the bar below the box.
constexpr engine::Vec2 kStonesLeftOffset{58.0f, -58.0f};
constexpr int kStonesLeftFontSize = 46;
constexpr int kStonesLeftOutline = 2;

// An arc in scene points that falls from the left to about y 569 near the middle and climbs again
// on the right. buildTutorial gives entry j to demo stone j, so a change of kDemoStoneCount needs
// a matching change here.
constexpr std::array<engine::Vec2, kDemoStoneCount> kDemoStonePositions{{
    {89, 782}, {95, 747}, {112, 712}, {135, 674}, {160, 645}, {190, 617}, {220, 597}, {257, 583},
    {289, 570}, {350, 569}, {384, 582}, {419, 596}, {450, 618}, {478, 644}, {504, 675}}};

std::string picture(std::string_view name) { return std::string(name); }

// The parent owns the label and the returned pointer only refers to it. The outline of 1 is a
// default that a caller may replace, as buildKindBox does.
engine::Label* addOutlinedText(const engine::Context& ctx, engine::Node* parent, std::string text, int size) {
  engine::Label* label = parent->addChild(engine::Label::create(ctx, std::move(text), picture(resources::IMPACT), size));
  label->setTextColor({255, 255, 255, 255});
  label->setOutline(kBadgeOutline, 1);
  return label;
}

engine::ParticleSystem* addGroupedParticles(const engine::Context& ctx, engine::Node* parent,
                                            std::string_view description, int zOrder) {
  engine::ParticleSystem* particles = parent->addChild(engine::ParticleSystem::create(ctx, description), zOrder);
  particles->setPositionType(engine::ParticlePositionType::Grouped);
  return particles;
}

}  // namespace

// A refused level returns false before any node is added or any key is written, so the saved
// progress stays as it was. Past that point the steps depend on each other's results and their
// order matters.
bool Diamond_Move::init() {
  Direction = 1;
  sfxIndex_ = 1;
  selectedKind_ = 1;
  Apply_Photo = false;
  autoFillRunning_ = false;
  AD_SHOW = true;
  level_ = _Diamond_Level;
  // Only a provisional value: reconcileSavedCounts compares it with the slots' tags later and
  // corrects it if they disagree.
  filledCount_ = ctx_.store.getInt(keys::View_Done_Counter(level_));
  const Level_Load loaded = Diamond_Value_Show(ctx_.files);
  if (loaded != Level_Load::Loaded) {
    engine::logf("Diamond_Move: level %d cannot be opened (level file refused); back to the level screen", level_);
    return false;
  }
  // Reported only once the design opens: the host never hears of a refused one.
  BridgeClass::Screen_Name(resources::formatName("Diamond_Move_%d", level_));
  // Both counts come from the level just loaded and must be set before preloadLevelPictures and
  // the build steps, which loop up to kindCount() and slotCount().
  slotCount_ = _Total_Diamond;
  kindCount_ = _Total_Diamond_Shape;
  // The cache is emptied before the first sprite of this scene is made, so the pictures preloaded
  // next are not thrown away again.
  ctx_.textures.removeAll();
  ctx_.textures.removeUnused();
  preloadLevelPictures();

  // At z-order 3 the hand and the settings overlay stay above the nodes added later at lower
  // orders, though they are created first.
  DM_Hand = addChild(Hand_Indication::create(ctx_), 3);
  DM_STN = addChild(Setting_Panel::create(ctx_), 3);
  // These two sprites have no picture and serve only to carry locks. Each purpose has its own
  // node, so pacing the placements does not disturb the start delay.
  startDelayNode_ = addChild(engine::Sprite::create());
  placeThrottleNode_ = addChild(engine::Sprite::create());
  backdropSprite_ = addChild(engine::Sprite::create(ctx_.textures.get(resources::DM_BG)));
  backdropSprite_->setPosition({320.0f, 568.0f});
  Cover_Window(*backdropSprite_);
  panZoomLayer_ = addChild(PanZoomLayer::create());

  buildPage();
  // The next three calls must keep this order. buildSlots puts the saved state in each sprite's
  // tag, reconcileSavedCounts counts those tags and repairs the stored counts, and buildPanel
  // reads the repaired counts. If 5 slots of a kind are filled but 4 were stored, the panel would
  // otherwise open with one stone too many left to place.
  buildSlots();
  reconcileSavedCounts();
  buildPanel();
  buildTopButtons();
  buildParticles();
  buildTutorial();
  buildLoupe();
  installListeners();

  setScaleX(Max_ScaleX);
  setScaleY(Max_ScaleY);
  // The overlay is a child of this scene, so the inverse scale cancels the scene's own: with
  // Max_ScaleX at 1.25 it gets 0.8, and 1.25 * 0.8 = 1.
  DM_STN->setScaleX(1.0f / Max_ScaleX);
  DM_STN->setScaleY(1.0f / Max_ScaleY);
  // Written only after buildSlots, because savedSlotState takes an unset flag to mean a first
  // opening and stores every slot as empty. Set earlier, it would let whatever the keys held
  // before through. If the game stops before this line, the next opening simply starts empty
  // again.
  ctx_.store.setBool(keys::FirstTime_Level_Open(level_), true);
  ctx_.store.flush();
  // A resumed scene skips scheduleStart, and with it the start lock, the choice between tutorial
  // and entry animation, the input pause and the check for a missing photo.
  if (resume_) {
    resumeAt(*resume_);
  } else {
    scheduleStart();
  }
  return true;
}

// Every large picture of the opening, decoded side by side: the design's
// own (page-sized ones first, as they take longest), the scene's popups
// and panel, and the popups of the settings overlay it carries. The kind
// overlays (shown when a kind is chosen), the tutorial's popup and the
// overlay's popups are hidden when the design opens: their textures are
// made when first drawn, not before the first frame.
void Diamond_Move::preloadLevelPictures() {
  // These names go to preload twice: within the full list, and again as the list of pictures whose
  // textures can wait. A picture visible in the first frame does not belong here.
  std::vector<std::string> hidden{picture(resources::Hint_Popup_Image)};
  for (int kind = 1; kind <= kindCount(); ++kind) {
    hidden.push_back(resources::formatName(resources::DM_Nacklash_Pattern, level_, kind));
  }
  const std::vector<std::string> popups = Setting_Panel::PopupPictures();
  hidden.insert(hidden.end(), popups.begin(), popups.end());

  std::vector<std::string> names{picture(resources::DM_Page),
                                 resources::formatName(resources::DM_Nacklash_Border_Pattern, level_)};
  names.insert(names.end(), hidden.begin(), hidden.end());
  for (std::string_view name : {resources::DM_Panel, resources::DM_Panel_Use, resources::DM_BG, resources::DM_Blank_Bg}) {
    names.push_back(picture(name));
  }
  // The settings overlay the scene holds, from the overlay's own list.
  const std::vector<std::string> overlay = Setting_Panel::Pictures();
  names.insert(names.end(), overlay.begin(), overlay.end());
  for (int kind = 1; kind <= kindCount(); ++kind) names.push_back(Stone_Name[kind]);
  ctx_.textures.preload(names, hidden);
}

// The blank back, page, kind overlays and border, all centred on the page.
void Diamond_Move::buildPage() {
  // Children of the layer are drawn in the order they are added: blank back, page, kind overlays,
  // border. The stones come later from buildSlots and so lie above them all.
  const engine::Size window = ctx_.director.windowSize();
  blankBackSprite_ = panZoomLayer_->addChild(engine::Sprite::create(ctx_.textures.get(resources::DM_Blank_Bg)));
  blankBackSprite_->setAnchorPoint({1.0f, 1.0f});
  blankBackSprite_->setPosition({window.width / 2.0f, window.height / 2.0f});
  const engine::Size blank = blankBackSprite_->contentSize();
  // The pan bounds are the blank back's size centred on the origin: a back of 1000 by 1600 gives a
  // rectangle from (-500, -800). They are set before the scale and the move below, which work
  // through the layer's clamping.
  panZoomLayer_->SetPanBoundsRect(engine::Rect(-blank.width / 2.0f, -blank.height / 2.0f, blank.width, blank.height));
  panZoomLayer_->setScale(1.0f);
  panZoomLayer_->moveClamped({0.0f, 0.0f});

  const auto addPagePicture = [this](const std::string& name) {
    engine::Sprite* sprite = panZoomLayer_->addChild(engine::Sprite::create(ctx_.textures.get(name)));
    sprite->setPosition(kDesignPageCentre);
    sprite->setScale(kDesignPageScale);
    return sprite;
  };
  pageSprite_ = addPagePicture(picture(resources::DM_Page));
  for (int kind = 1; kind <= kindCount(); ++kind) {
    engine::Sprite* overlay = addPagePicture(resources::formatName(resources::DM_Nacklash_Pattern, level_, kind));
    overlay->setVisible(false);
    kindOverlays_[kind] = overlay;
  }
  borderSprite_ = addPagePicture(resources::formatName(resources::DM_Nacklash_Border_Pattern, level_));
}

// Slot N first, so that a lower-numbered slot is drawn above a higher one.
void Diamond_Move::buildSlots() {
  for (int slot = slotCount(); slot >= 1; --slot) {
    const std::string& stone = Stone_Name[_Diamond_Shape_Change[slot]];
    auto sprite = engine::Sprite::create(ctx_.textures.get(stone));
    // The name is the stone's picture, and Diamond_Move_Action compares it with the selected
    // kind's picture to decide whether the slot takes that stone. The tag set below holds the
    // state, 1 filled or -1 empty, and only a slot at -1 can be filled.
    sprite->setName(stone);
    sprite->setRotation(_Diamond_Rotation[slot]);
    sprite->setPosition(_Diamond_Position[slot]);
    sprite->setTag(savedSlotState(slot));
    engine::Sprite* added = panZoomLayer_->addChild(std::move(sprite));
    added->setScale(_Diamond_Scale[slot] + kEmptySlotExtraScale);
    // An empty slot is hidden but keeps its place and size, which is all the hit test needs. It is
    // shown when its stone lands.
    added->setVisible(false);
    if (added->tag() == 1) {
      added->setScale(_Diamond_Scale[slot]);
      added->setVisible(true);
    }
    slotSprites_[slot] = added;
  }
}

// The panel waits below the screen; its scroll view holds one box per kind.
void Diamond_Move::buildPanel() {
  panelSprite_ = addChild(engine::Sprite::create(ctx_.textures.get(resources::DM_Panel)));
  panelSprite_->setScale(Item_Scale);
  panelSprite_->setPosition({320.0f, -400.0f - 2.0f * Max_Gap_HEIGHT});
  panelSprite_->setVisible(false);
  engine::Sprite* inner = panelSprite_->addChild(engine::Sprite::create(ctx_.textures.get(resources::DM_Panel_Use)));
  inner->setPosition(Centre_Of(*panelSprite_));
  // Undoes the panel's Item_Scale across only: at 0.8 the inner picture gets 1.25 and keeps its
  // natural width, while its height still follows the panel.
  inner->setScaleX(1.0f / Item_Scale);
  inner->setScaleY(1.0f);

  const engine::Size panel = panelSprite_->contentSize();
  panelScroll_ = panelSprite_->addChild(
      engine::ScrollView::create(engine::ScrollView::Direction::Horizontal, {0.8f * panel.width, 0.6f * panel.height}));
  panelScroll_->setBounceEnabled(true);
  panelScroll_->setScale(1.0f);
  panelScroll_->setPosition({0.0f, 0.0f});
  panelScroll_->setScrollBarEnabled(false);
  // With clipping on, a finished box would be cut off at the view's edge as it hops 200 points up
  // and then drops 500 points out of the panel.
  panelScroll_->setClippingEnabled(false);
  panelScroll_->setVisible(false);
  for (int kind = 1; kind <= kindCount(); ++kind) buildKindBox(kind);
  // Each kind takes 230 points, so 6 kinds make a strip 1380 wide. The size must be set before the
  // jump, which depends on how far the strip extends.
  panelScroll_->setInnerContainerSize({230.0f * static_cast<float>(kindCount()), 0.6f * panel.height});
  panelScroll_->jumpToRight();
  selectionMarks_[selectedKind_]->setVisible(true);
}

void Diamond_Move::buildKindBox(int kind) {
  // The share of the bar that one stone fills: with 40 stones of the kind it is 2.5, so 10 placed
  // stones show 25 percent.
  percentPerStone_[kind] = 100.0f / static_cast<float>(_Total_Stone[kind]);

  engine::Button* box = panelScroll_->addChild(engine::Button::create(ctx_, resources::DM_Panel_Box));
  box->setPressZoomEnabled(false);
  // The tag keeps the kind for good, while the name holds the box's present place in the panel.
  // When kind 2 of 4 leaves, closePanelGap renames box 3 to "2" and box 4 to "3", and
  // selectFirstKindInPanel looks for the visible box named "1".
  box->setTag(kind);
  box->setName(std::to_string(kind));
  box->setTouchCallback([this](engine::Button& sender, engine::TouchEventType type) { Panel_Button_Click(sender, type); });
  box->setPosition(boxPosition(kind));
  kindBoxes_[kind] = box;

  engine::Sprite* frame = box->addChild(engine::Sprite::create(ctx_.textures.get(resources::DM_Panel_Box_Lit)));
  frame->setPosition(Centre_Of(*box));
  frame->setVisible(false);
  selectedFrames_[kind] = frame;

  engine::Sprite* icon = box->addChild(engine::Sprite::create(ctx_.textures.get(Stone_Name[kind])));
  icon->setScale(0.5f);
  icon->setPosition(Centre_Of(*box));
  kindIcons_[kind] = icon;

  engine::Button* mark = box->addChild(engine::Button::create(ctx_, resources::DM_Selection_Button));
  mark->setPosition(Centre_Of(*box) + engine::Vec2{0.0f, 135.0f});
  mark->setPressZoomEnabled(false);
  mark->setVisible(false);
  selectionMarks_[kind] = mark;

  engine::ParticleSystem* sparkle = addGroupedParticles(ctx_, icon, resources::Single_Star_Particle, 0);
  // The sparkle is a child of the icon, which is at scale 0.5, so this offset comes to (10, 35) in
  // the box's points. The scale of 2 below cancels the icon's, leaving the sparkle at full size.
  sparkle->setPosition(Centre_Of(*icon) + engine::Vec2{20.0f, 70.0f});
  sparkle->setScale(1.0f / icon->scaleX());

  engine::Sprite* back = box->addChild(engine::Sprite::create(ctx_.textures.get(resources::DM_Progress_Back)));
  back->setPosition(Centre_Of(*box) + engine::Vec2{0.0f, -135.0f});
  progressBacks_[kind] = back;
  engine::ProgressBar* bar = back->addChild(engine::ProgressBar::create(ctx_.textures.get(resources::DM_Progress_Up)));
  // Together with the change rate below, this makes the bar grow from its left edge in width only.
  bar->setMidpoint({0.0f, 1.0f});
  bar->setChangeRate({1.0f, 0.0f});
  bar->setPosition(Centre_Of(*back));
  progressBars_[kind] = bar;

  placedCount_[kind] = ctx_.store.getInt(keys::Shape_Counter(level_, kind));
  bar->setPercentage(percentPerStone_[kind] * static_cast<float>(placedCount_[kind]));

  // Starts in step with placedCount_ but moves later: Apply_Stone raises the placed count at once,
  // while this one falls when the stone lands. The limit at 0 keeps a stored count above the total
  // from showing a negative number.
  stonesLeft_[kind] = std::max(0, _Total_Stone[kind] - placedCount_[kind]);
  engine::Label* count = addOutlinedText(ctx_, box, std::to_string(stonesLeft_[kind]), kStonesLeftFontSize);
  count->setOutline(kBadgeOutline, kStonesLeftOutline);
  count->setPosition(Centre_Of(*box) + kStonesLeftOffset);
  stonesLeftLabels_[kind] = count;
}

void Diamond_Move::buildTopButtons() {
  const auto addTopButton = [this](std::string_view name, float x) {
    // The buttons are children of the scene and not of the pan-and-zoom layer, so they stay put
    // while the design moves. They are plain sprites without callbacks; tapsTopButton finds them
    // by their bounding boxes.
    engine::Sprite* button = addChild(engine::Sprite::create(ctx_.textures.get(name)));
    button->setPosition({x - Max_Gap_WIDTH, Max_Gap_HEIGHT + 970.0f});
    button->setScale(Item_Scale);
    return button;
  };
  resetButton_ = addTopButton(resources::BT_RESET, 240.0f);
  hintButton_ = addTopButton(resources::BT_Hint, 340.0f);
  autoFillButton_ = addTopButton(resources::BT_AutoFill, 460.0f);
  // addStockBadge fills in the badge pointer through its reference parameter, so the callback can
  // be set only after this call. The label stays blank until showStock writes the stock or "AD"
  // into it.
  hintCountLabel_ = addStockBadge(hintButton_, hintAdButton_, {60.0f, -50.0f});
  hintAdButton_->setTouchCallback(
      [this](engine::Button& sender, engine::TouchEventType type) { Hint_AD_Click(sender, type); });
  showStock(hintButton_, hintCountLabel_, keys::HINT_COUNTER);
  autoFillCountLabel_ = addStockBadge(autoFillButton_, autoFillAdButton_, {90.0f, -40.0f});
  autoFillAdButton_->setTouchCallback(
      [this](engine::Button& sender, engine::TouchEventType type) { AutoFill_AD_Click(sender, type); });
  showStock(autoFillButton_, autoFillCountLabel_, keys::Autofill_COUNTER);
}

// The "AD" badge on a stock button and the label over it.
engine::Label* Diamond_Move::addStockBadge(engine::Sprite* button, engine::Button*& badge, engine::Vec2 offset) {
  // Measured in the button's own points from its centre, so the badge keeps its place at any
  // Item_Scale. The label is added to the button after the badge, which draws it on top and keeps
  // the badge's 1.25 scale off the text.
  const engine::Vec2 place = Centre_Of(*button) + offset;
  badge = button->addChild(engine::Button::create(ctx_, resources::Diamond_AD));
  badge->setScale(1.25f);
  badge->setPosition(place);
  engine::Label* label = addOutlinedText(ctx_, button, "", 35);
  label->setPosition(place);
  return label;
}

void Diamond_Move::buildParticles() {
  // The hint belongs to the layer, so it pans and zooms with the slot it marks, while the reward
  // particles stay fixed to the scene. Both are stopped until needed, and Apply_Stone stops a
  // running hint when a stone is placed.
  hintParticle_ = addGroupedParticles(ctx_, panZoomLayer_, resources::Diamond_Hint_Particle, 1);
  hintParticle_->stopSystem();
  rewardParticle_ = addGroupedParticles(ctx_, this, resources::Reward_Particle, 1);
  rewardParticle_->stopSystem();
}

void Diamond_Move::buildTutorial() {
  tutorialDim_ = addChild(engine::Sprite::create(ctx_.textures.get(resources::Black_Screen)));
  tutorialDim_->setPosition({320.0f, 568.0f});
  tutorialDim_->setScale(2.0f);
  Spread_Shade_Over_Window(*tutorialDim_);
  // The shade starts fully clear rather than hidden. It covers the page, panel and buttons added
  // before it at the same order, and the popup, demo stones, text and button added after it lie
  // above it.
  tutorialDim_->setOpacity(0);
  tutorialPopup_ = addChild(engine::Sprite::create(ctx_.textures.get(resources::Hint_Popup_Image)));
  tutorialPopup_->setPosition({320.0f, 568.0f});
  tutorialPopup_->setScale(0.3f);
  tutorialPopup_->setVisible(false);
  for (std::size_t j = 0; j < demoStones_.size(); ++j) {
    engine::Sprite* stone = addChild(engine::Sprite::create(ctx_.textures.get(resources::DM_Stone_1)));
    stone->setScale(0.1f);
    stone->setVisible(false);
    stone->setPosition(kDemoStonePositions[j]);
    demoStones_[j] = stone;
  }
  tutorialText_ = addOutlinedText(ctx_, this, "Drag finger to fill the gems faster!!", 40);
  tutorialText_->setPosition({320.0f, 196.0f});
  tutorialText_->setVisible(false);
  Scale_In_out(tutorialText_, 0.0f, -1);
  okButton_ = addChild(engine::Button::create(ctx_, resources::BT_OK_BTN));
  okButton_->setScale(Item_Scale);
  okButton_->setPosition({320.0f, 80.0f - 2.0f * Max_Gap_HEIGHT});
  okButton_->setVisible(false);
  okButton_->setTouchCallback([this](engine::Button& sender, engine::TouchEventType type) { ok_Click(sender, type); });
  Scale_In_out(okButton_, 0.0f, -1);
}

// The scene is busy for the start delay; the tutorial shows on the first
// opening of the run; all input stays off for the first seconds; a
// finished level without its photo takes it at once.
void Diamond_Move::scheduleStart() {
  lockFor(*startDelayNode_, kStartDelaySeconds);
  // The flag is tested here and set a few lines below. Setting it first would send even the first
  // opening to Enter_Effect and skip the tutorial.
  if (!First_Hint) {
    scheduleOnce(kFirstHintTimer, 0.1, [this](double) { First_Enter_Hint(); });
  } else {
    scheduleOnce(kEnterTimer, 0.5, [this](double) { Enter_Effect(); });
  }
  First_Hint = true;
  // This switches off the director's dispatcher, not just this scene's listeners, so the
  // Touch_Enable timer below must stay paired with it.
  ctx_.director.eventDispatcher().setEnabled(false);
  scheduleOnce(kTouchEnableTimer, kTouchLockSeconds, [this](double) { Touch_Enable(); });
  // Compares filledCount_ with slotCount(), so it relies on the counts reconciled in init. It does
  // nothing for an unfinished level.
  photographIfMissing();
}

}  // namespace gem
