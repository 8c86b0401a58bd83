// Sections: the words; the strip; watching the store.
#include "shell/store_notice.hpp"

#include "engine/core/context.hpp"
#include "engine/core/layer.hpp"
#include "engine/services/settings_store.hpp"
#include "engine/widgets/label.hpp"
#include "shell/game_state.hpp"
#include "shell/notice_layer.hpp"
#include "shell/resource_names.hpp"
#include "shell/screen_fit.hpp"

namespace gem {
namespace {

// ---- The words ------------------------------------------------------------------

const char* Why_Not_Saved(engine::SaveTrouble trouble) {
  switch (trouble) {
    case engine::SaveTrouble::InUse: return "the game is already running";
    case engine::SaveTrouble::ReadOnly: return "the save files are read-only";
    case engine::SaveTrouble::DiskFull: return "the disk is full";
    case engine::SaveTrouble::Unreadable: return "the save file cannot be read";
    case engine::SaveTrouble::Unusable: break;
  }
  return "the data folder cannot be used";
}

// ---- The strip ------------------------------------------------------------------

constexpr float kStripHeight = 44.0f;
constexpr engine::Color4B kStripColour{58, 32, 16, 210};
constexpr engine::Color4B kTextOutline{139, 78, 35, 255};
constexpr int kTextPointSize = 22;

// ---- Watching the store -------------------------------------------------------------

void Show_Store_Problem(const engine::Context& ctx) {
  const auto& problem = ctx.store.saveProblem();
  if (!problem) {
    Hide_Notice(ctx, kStoreNoticeName);
    return;
  }
  Show_Notice(ctx, Store_Notice::create(ctx, *problem));
}

}  // namespace

std::string Store_Notice_Text(const engine::SaveProblem& problem) {
  return std::string("Progress cannot be saved: ") + Why_Not_Saved(problem.trouble);
}

std::unique_ptr<Store_Notice> Store_Notice::create(const engine::Context& ctx, const engine::SaveProblem& problem) {
  return std::make_unique<Store_Notice>(ctx, problem);
}

// The strip spans the screen's width; the text keeps its proportions on
// every screen shape, as the scenes' root layers do.
Store_Notice::Store_Notice(const engine::Context& ctx, const engine::SaveProblem& problem) {
  setName(kStoreNoticeName);
  const float height = kStripHeight * Max_ScaleY;
  setContentSize({kDesignSize.width, height});
  setPosition({0.0f, kDesignSize.height - height});
  addChild(engine::ColorLayer::create(kStripColour, contentSize()));
  auto text = engine::Label::create(ctx, Store_Notice_Text(problem), std::string(resources::IMPACT), kTextPointSize);
  text->setOutline(kTextOutline, 1);
  text->setPosition({kDesignSize.width / 2, height / 2});
  text->setScaleX(Max_ScaleX);
  text->setScaleY(Max_ScaleY);
  addChild(std::move(text));
  engine::SettingsStore& store = ctx.store;
  schedule("retry_saving", kStoreRetrySeconds, [&store](double) { store.retrySaving(); });
}

void Watch_Store_Saving(const engine::Context& ctx) {
  ctx.store.setSaveProblemListener([&ctx] { Show_Store_Problem(ctx); });
  Show_Store_Problem(ctx);
}

void Stop_Watching_Store_Saving(const engine::Context& ctx) { ctx.store.setSaveProblemListener({}); }

}  // namespace gem
