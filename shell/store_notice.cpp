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

constexpr float Strip_Height = 44.0f;
constexpr engine::Color4B Strip_Colour{58, 32, 16, 210};
constexpr engine::Color4B Text_Outline{139, 78, 35, 255};
constexpr int Text_Point_Size = 22;

// ---- Watching the store -------------------------------------------------------------

void Show_Store_Problem(const engine::Context& ctx) {
  const auto& problem = ctx.store.saveProblem();
  if (!problem) {
    Hide_Notice(ctx, Store_Notice_Name);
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
  setName(Store_Notice_Name);
  const float height = Strip_Height * Max_ScaleY;
  setContentSize({Design_Size.width, height});
  setPosition({0.0f, Design_Size.height - height});
  addChild(engine::ColorLayer::create(Strip_Colour, contentSize()));
  auto text = engine::Label::create(ctx, Store_Notice_Text(problem), std::string(resources::IMPACT), Text_Point_Size);
  text->setOutline(Text_Outline, 1);
  text->setPosition({Design_Size.width / 2, height / 2});
  text->setScaleX(Max_ScaleX);
  text->setScaleY(Max_ScaleY);
  addChild(std::move(text));
  engine::SettingsStore& store = ctx.store;
  schedule("retry_saving", Store_Retry_Seconds, [&store](double) { store.retrySaving(); });
}

void Watch_Store_Saving(const engine::Context& ctx) {
  ctx.store.setSaveProblemListener([&ctx] { Show_Store_Problem(ctx); });
  Show_Store_Problem(ctx);
}

void Stop_Watching_Store_Saving(const engine::Context& ctx) { ctx.store.setSaveProblemListener({}); }

}  // namespace gem
