#pragma once
// The decoration scene: one necklace design on a page that pans and zooms,
// the stone panel at the bottom, the hint, auto-fill and reset buttons at
// the top, the settings overlay and the tutorial hand.
//
// Sources, one concern each: diamond_move.cpp (opening the scene, the
// reward listener, the busy rule, input handlers and shared helpers),
// diamond_move_setup.cpp (the creation step), diamond_move_saved.cpp
// (restoring the level's saved progress), diamond_move_entry.cpp (the
// tutorial popup and the entry animation), diamond_move_placement.cpp
// (filling slots, the flying stone, a finished kind and the next one),
// diamond_move_hints.cpp (hints, auto-fill, reset and rewarded ads),
// diamond_move_photo.cpp (the finished level and the necklace's photo),
// diamond_move_loupe.cpp (the glass over a filling finger).
//
// The scene never opens a level whose file the loader refuses: the player is
// sent back to the level screen (or the main menu when no level screen is
// linked) and nothing is written to the store for that level.

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>

#include "engine/core/layer.hpp"
#include "necklace/level_data.hpp"
#include "shell/level_array.hpp"
#include "shell/host_bridge.hpp"

namespace engine {
class Button;
class Label;
class Magnifier;
class Node;
class ParticleSystem;
class ProgressBar;
class ScrollView;
class Sprite;
class Touch;
struct Context;
struct TransitionStyle;
enum class TouchEventType;
}  // namespace engine

namespace gem {

class PanZoomLayer;

// Room for stone kinds 1..49 and for 29 placement bursts.
inline constexpr std::size_t kKindCapacity = 50;
inline constexpr int kPlaceParticleCount = 29;
inline constexpr int kDemoStoneCount = 15;

// Where the player is in a design: what a scene built again for a new
// window keeps. The page's place and zoom are clamped again as any move is.
struct Design_Place {
  int kind = 1;
  engine::Vec2 pagePosition;
  float pageScale = 1.0f;
  engine::Vec2 panelScroll;
};

// Opens the decoration scene of _Diamond_Level with a fade of `fadeSeconds`
// (or the given transition); a level that cannot be loaded leads back to the
// level screen instead.
void Open_Diamond_Move(const engine::Context& ctx, double fadeSeconds);
void Open_Diamond_Move_With(const engine::Context& ctx, const engine::TransitionStyle& transition);
// Opens it again at once at `place`, without its entry animation and input
// lock: the player goes on where they were.
void Reopen_Diamond_Move(const engine::Context& ctx, const Design_Place& place);

// The centre of a node's content, in its own space: where its children sit
// when they sit in the middle of it.
engine::Vec2 Centre_Of(const engine::Node& node);

class Diamond_Move : public engine::Layer, public PromovaRewardListener {
 public:
  // Timer keys on the layer.
  static constexpr const char* kFirstHintTimer = "First_Enter_Hint";
  static constexpr const char* kEnterTimer = "Enter_Effect";
  static constexpr const char* kTouchEnableTimer = "Touch_Enable";
  static constexpr const char* kCreateTimer = "Diamond_Create_Method";
  static constexpr const char* kAdTimer = "AD_Schedule";
  static constexpr const char* kPhotoTimer = "Photo_Save_Schedule";

  // Inputs that the busy rule guards, each with its own set of nodes.
  enum class Input { TouchBegan, TouchMoved, TouchEnded, HintMethod, HintAd, AutoFillAd, PanelButton };

  explicit Diamond_Move(const engine::Context& ctx);
  ~Diamond_Move() override;

  // A scene holding a new layer of _Diamond_Level, or nullptr (with a log
  // line, and nothing written to the store) when the level file is refused.
  // Given a place, the layer starts there instead of with its entry.
  static std::unique_ptr<engine::Scene> createScene(const engine::Context& ctx,
                                                    std::optional<Design_Place> resume = std::nullopt);

  // Runs the creation step; false when the level cannot be loaded.
  bool init();

  // Reward listener: only onUserEarnedReward does anything (sets the flag
  // that the frame thread polls).
  void onRewardAdLoaded() override {}
  void onRewardAdFailedToLoad() override {}
  void onUserEarnedReward() override { rewardEarned_.store(true); }

  // The necklace level this scene shows.
  int shownLevel() const { return level_; }
  // Where the player is, once the opening is over; nullopt while its entry
  // or input lock still runs (a scene built again runs its opening afresh).
  std::optional<Design_Place> place() const;

  // PopupOpen, or one of the nodes the input depends on still animating.
  bool isBusy(Input input) const;

  void Touch_Enable();
  void Tap_Sound();

  // Tutorial popup and entry animation (diamond_move_entry.cpp).
  void First_Enter_Hint();
  void ok_Click(engine::Button& sender, engine::TouchEventType type);
  void Enter_Effect();
  void Enter_Button_Reset();
  void Diamond_Create_Method();

  // Panel box callback: picks the box's kind.
  void Panel_Button_Click(engine::Button& sender, engine::TouchEventType type);

  // Stone placement (diamond_move_placement.cpp). `point` is in the
  // pan-and-zoom layer's space; slots are numbered from 1.
  void Diamond_Move_Action(engine::Vec2 point);
  void Apply_Stone(int slot);
  void Stone_Particle(int slot);
  // After every placement: when the selected kind is finished, its box
  // leaves the panel and the next kind is chosen.
  void Reset_Button_Call();
  void View_Done();

  // Completion and photo (diamond_move_photo.cpp).
  void Level_Finished();
  // Watches Apply_Photo every frame and takes the photo once it is set.
  void Photo_Save_Schedule();
  // Draws the design without its page into "Nacklace_Photo_%d.png".
  void Photo_Click();

  // Hints, auto-fill, reset and rewarded ads (diamond_move_hints.cpp).
  // The hint asks for a rewarded ad only while its stock is empty, the
  // auto-fill whatever its stock holds.
  void Hint_Method_Call();
  void AutoFill_Method_Call();
  void Hint_AD_Click(engine::Button& sender, engine::TouchEventType type);
  void AutoFill_AD_Click(engine::Button& sender, engine::TouchEventType type);
  // Zooms onto the slot and marks it with the hint particle.
  void Hint_Scale(int slot);
  // Queues a placement every 0.05 s for each empty slot of the selected kind;
  // returns how many it queued.
  int AutoFill_Method();
  // Per frame while a rewarded ad is pending: grants an earned reward.
  void AD_Schedule();
  // Wipes the level's saved slots and counts.
  void User_Default_Reset();

  // The scene's nodes and state, for tests and benchmarks.
  // The per-kind and per-slot arrays are indexed from 1.
  PanZoomLayer* panZoomLayer() const { return panZoomLayer_; }
  engine::Sprite* backdropSprite() const { return backdropSprite_; }
  engine::Sprite* blankBackSprite() const { return blankBackSprite_; }
  engine::Sprite* pageSprite() const { return pageSprite_; }
  engine::Sprite* borderSprite() const { return borderSprite_; }
  const Level_Array<engine::Sprite*, kKindCapacity>& kindOverlays() const { return kindOverlays_; }
  const Level_Array<engine::Sprite*, kSlotCapacity>& slotSprites() const { return slotSprites_; }
  engine::Sprite* panelSprite() const { return panelSprite_; }
  engine::ScrollView* panelScroll() const { return panelScroll_; }
  const Level_Array<engine::Button*, kKindCapacity>& kindBoxes() const { return kindBoxes_; }
  const Level_Array<engine::Sprite*, kKindCapacity>& kindIcons() const { return kindIcons_; }
  const Level_Array<engine::Button*, kKindCapacity>& selectionMarks() const { return selectionMarks_; }
  const Level_Array<engine::ProgressBar*, kKindCapacity>& progressBars() const { return progressBars_; }
  // The lit frame of each kind's box, shown on the selected kind's only.
  const Level_Array<engine::Sprite*, kKindCapacity>& selectedFrames() const { return selectedFrames_; }
  // Each box's count of its stones still to place, lowered as each lands.
  const Level_Array<engine::Label*, kKindCapacity>& stonesLeftLabels() const { return stonesLeftLabels_; }
  const Level_Array<int, kKindCapacity>& stonesLeft() const { return stonesLeft_; }
  // The round glass above a filling finger (nullptr when it could not be
  // made); shown only while it follows one.
  engine::Magnifier* loupe() const { return loupe_; }
  engine::Sprite* resetButton() const { return resetButton_; }
  engine::Sprite* hintButton() const { return hintButton_; }
  engine::Sprite* autoFillButton() const { return autoFillButton_; }
  engine::Button* hintAdButton() const { return hintAdButton_; }
  engine::Button* autoFillAdButton() const { return autoFillAdButton_; }
  engine::Label* hintCountLabel() const { return hintCountLabel_; }
  engine::Label* autoFillCountLabel() const { return autoFillCountLabel_; }
  engine::Sprite* tutorialDim() const { return tutorialDim_; }
  engine::Sprite* tutorialPopup() const { return tutorialPopup_; }
  const std::array<engine::Sprite*, kDemoStoneCount>& demoStones() const { return demoStones_; }
  engine::Button* okButton() const { return okButton_; }
  engine::ParticleSystem* hintParticle() const { return hintParticle_; }
  engine::ParticleSystem* rewardParticle() const { return rewardParticle_; }
  const std::array<engine::ParticleSystem*, kPlaceParticleCount>& placeParticles() const { return placeParticles_; }
  // Which stock the next reward refills: true the hints, false the auto-fills.
  bool adForHint() const { return adForHint_; }
  // A reward has been earned and not yet granted.
  bool rewardEarned() const { return rewardEarned_.load(); }
  const Level_Array<int, kKindCapacity>& placedCount() const { return placedCount_; }
  int filledCount() const { return filledCount_; }
  int selectedKind() const { return selectedKind_; }
  bool autoFillRunning() const { return autoFillRunning_; }
  // The level's slot and kind counts as loaded when the scene was made. The
  // shared _Total_Diamond does not stay so: the level screen, built while
  // this scene fades out, reads every level's slot count into it.
  int slotCount() const { return slotCount_; }
  int kindCount() const { return kindCount_; }

  // Box position n (from 1) inside the panel's scroll view.
  static engine::Vec2 boxPosition(int n);

 private:
  // Input is off from the choice of the level until Touch_Enable, 5 s after
  // the scene was made. A scene replaced sooner (the level screen's exit
  // popup, answered while the level opened, leaves at the same moment)
  // switches it back on as it goes, or it would stay off for good.
  void onExit() override;

  // Creation step (diamond_move_setup.cpp).
  void preloadLevelPictures();
  void buildPage();
  void buildSlots();
  void buildPanel();
  void buildKindBox(int kind);
  void buildTopButtons();
  engine::Label* addStockBadge(engine::Sprite* button, engine::Button*& badge, engine::Vec2 offset);
  void buildParticles();
  void buildTutorial();
  void installListeners();
  void buildLoupe();

  // The loupe (diamond_move_loupe.cpp): it follows the finger that fills
  // while the page is shown small, and leaves when that finger lifts.
  void followWithLoupe(const engine::Touch& touch);
  void refreshLoupe();
  void dropLoupe(const engine::Touch& touch);
  void hideLoupe();
  bool loupeWanted() const;
  void scheduleStart();
  // In place of the start: the scene as its entry leaves it, at `place`.
  void resumeAt(const Design_Place& place);

  // Saved progress (diamond_move_saved.cpp).
  int savedSlotState(int slot);
  void reconcileSavedCounts();
  void showStock(engine::Sprite* button, engine::Label* label, const char* key);

  // Entry animation steps (diamond_move_entry.cpp).
  void tutorialLoopStep();
  void hideDemoStones();
  void bringPanelIn();
  void panelArrived();
  void restoreIconScales();
  // Every kind loses the selected look: mark and overlay hidden, overlay
  // and icon stopped, icons back to their panel sizes; `whitenOverlays`
  // also gives the overlays their plain colour back.
  void clearKindLooks(bool whitenOverlays);
  void startSelectedKindLook(double blinkDelay);

  // Touch handlers: claim every touch and honour the busy rule.
  bool onTouchBegan(const engine::Touch& touch);
  void onTouchMoved(const engine::Touch& touch);
  void onTouchEnded(const engine::Touch& touch);

  // Placement steps (diamond_move_placement.cpp).
  // A tap on an idle hint, auto-fill or reset button: true when one took it.
  bool tapsTopButton(engine::Vec2 scenePoint);
  void Wobble_Filled_Stone(engine::Vec2 point);
  void launchFlyingStone(int slot);
  void countLandedStone(int slot);
  void landStone(int slot);
  void sendFinishedBoxAway(int kind);
  void closePanelGap(int finished);
  void selectFirstKindInPanel();

  // Completion and photo steps (diamond_move_photo.cpp).
  void photographIfMissing();
  void showWholeDesign();
  void setPageShown(bool shown);

  bool isFinished(int kind) const;

  // The top buttons' taps and their stocks (diamond_move_hints.cpp).
  struct Stock_Button {
    engine::Sprite* button;
    engine::Label* label;
    const char* key;
  };
  Stock_Button hintStock() const;
  Stock_Button autoFillStock() const;
  void Hint_Tap();
  void AutoFill_Tap();
  void Reset_Tap();
  bool isEmptySlotOfSelectedKind(int slot) const;
  int stockOf(const char* key);
  void changeStock(const Stock_Button& stock, int change);
  // Writes the running auto-fill's stock down, for the caller's next flush.
  void payForAutoFill();
  void requestRewardAd(bool forHint);

  const engine::Context& ctx_;
  int level_ = 0;
  int slotCount_ = 0;
  int kindCount_ = 0;

  // Nodes (owned by the scene graph).
  PanZoomLayer* panZoomLayer_ = nullptr;
  engine::Sprite* startDelayNode_ = nullptr;
  engine::Sprite* placeThrottleNode_ = nullptr;
  engine::Sprite* backdropSprite_ = nullptr;
  engine::Sprite* blankBackSprite_ = nullptr;
  engine::Sprite* pageSprite_ = nullptr;
  engine::Sprite* borderSprite_ = nullptr;
  Level_Array<engine::Sprite*, kKindCapacity> kindOverlays_{};
  Level_Array<engine::Sprite*, kSlotCapacity> slotSprites_{};
  engine::Sprite* panelSprite_ = nullptr;
  engine::ScrollView* panelScroll_ = nullptr;
  Level_Array<engine::Button*, kKindCapacity> kindBoxes_{};
  Level_Array<engine::Sprite*, kKindCapacity> kindIcons_{};
  Level_Array<engine::Button*, kKindCapacity> selectionMarks_{};
  Level_Array<engine::Sprite*, kKindCapacity> progressBacks_{};
  Level_Array<engine::ProgressBar*, kKindCapacity> progressBars_{};
  Level_Array<engine::Sprite*, kKindCapacity> selectedFrames_{};
  Level_Array<engine::Label*, kKindCapacity> stonesLeftLabels_{};
  engine::Magnifier* loupe_ = nullptr;
  engine::Sprite* resetButton_ = nullptr;
  engine::Sprite* hintButton_ = nullptr;
  engine::Sprite* autoFillButton_ = nullptr;
  engine::Button* hintAdButton_ = nullptr;
  engine::Button* autoFillAdButton_ = nullptr;
  engine::Label* hintCountLabel_ = nullptr;
  engine::Label* autoFillCountLabel_ = nullptr;
  engine::Sprite* tutorialDim_ = nullptr;
  engine::Sprite* tutorialPopup_ = nullptr;
  std::array<engine::Sprite*, kDemoStoneCount> demoStones_{};
  engine::Label* tutorialText_ = nullptr;
  engine::Button* okButton_ = nullptr;
  engine::ParticleSystem* hintParticle_ = nullptr;
  engine::ParticleSystem* rewardParticle_ = nullptr;
  std::array<engine::ParticleSystem*, kPlaceParticleCount> placeParticles_{};

  // State.
  std::optional<Design_Place> resume_;
  bool adForHint_ = false;
  std::atomic<bool> rewardEarned_{false};
  Level_Array<float, kKindCapacity> percentPerStone_{};
  Level_Array<int, kKindCapacity> placedCount_{};
  Level_Array<int, kKindCapacity> stonesLeft_{};
  // The finger the loupe follows, while it follows one.
  std::optional<std::int64_t> loupeFinger_;
  int filledCount_ = 0;
  int sfxIndex_ = 1;
  int particleIndex_ = 0;
  int selectedKind_ = 1;
  bool autoFillRunning_ = false;
  // The running auto-fill's stock is shown as spent but still stored: it is
  // written down with the kind's last stone.
  bool autoFillUnpaid_ = false;
  // The reset has wiped the level's saved progress: no stone goes in until
  // the level reopens, or it would be saved on top with the old counts.
  bool levelWiped_ = false;
  // The last stone of the level went in during this visit: from then on the
  // reset, hint and auto-fill ignore taps (a reset would wipe the level just
  // finished). A level opened again finished can still be reset.
  bool finishedHere_ = false;
};

}  // namespace gem
