// Sections: the words; watching the store.
#include "shell/store_notice.hpp"

#include "engine/core/context.hpp"
#include "engine/services/settings_store.hpp"
#include "shell/notice_layer.hpp"
#include "shell/notice_strip.hpp"

namespace gem {
namespace {

// ---- The words ------------------------------------------------------------------

const char* Why_Not_Saved(engine::SaveTrouble trouble) {
  switch (trouble) {
    case engine::SaveTrouble::InUse: return "the game is already running";
    case engine::SaveTrouble::ReadOnly: return "the save files are read-only";
    case engine::SaveTrouble::DiskFull: return "the disk is full";
    case engine::SaveTrouble::Unreadable: return "the save file cannot be read";
    // Unusable shares the general wording after the switch, which also gives a value outside the
    // enumeration a text to return.
    case engine::SaveTrouble::Unusable: break;
  }
  return "the data folder cannot be used";
}

// ---- Watching the store -------------------------------------------------------------

void Show_Store_Problem(const engine::Context& ctx) {
  // Both the listener and the first check in Watch_Store_Saving come here, so the overlay follows
  // the store's current state rather than a remembered one.
  const auto& problem = ctx.store.saveProblem();
  if (!problem) {
    Hide_Notice(ctx, kStoreNoticeName);
    return;
  }
  // A notice already showing is replaced, so a changed reason gets its new text and the retry
  // timer starts afresh.
  Show_Notice(ctx, Store_Notice::create(ctx, *problem));
}

}  // namespace

std::string Store_Notice_Text(const engine::SaveProblem& problem) {
  return std::string("Progress cannot be saved: ") + Why_Not_Saved(problem.trouble);
}

std::unique_ptr<Store_Notice> Store_Notice::create(const engine::Context& ctx, const engine::SaveProblem& problem) {
  return std::make_unique<Store_Notice>(ctx, problem);
}

Store_Notice::Store_Notice(const engine::Context& ctx, const engine::SaveProblem& problem) {
  setName(kStoreNoticeName);
  Make_Notice_Strip(ctx, *this, Store_Notice_Text(problem));
  engine::SettingsStore& store = ctx.store;
  // The timer belongs to the notice, so retries end when the notice is removed. It holds a
  // reference to the store, which must outlive the notice.
  schedule("retry_saving", kStoreRetrySeconds, [&store](double) { store.retrySaving(); });
}

void Watch_Store_Saving(const engine::Context& ctx) {
  // The listener keeps a reference to `ctx`, which must stay alive until
  // Stop_Watching_Store_Saving replaces the listener.
  ctx.store.setSaveProblemListener([&ctx] { Show_Store_Problem(ctx); });
  Show_Store_Problem(ctx);
}

// This only detaches the listener: a notice already on screen stays there, with its retry timer.
void Stop_Watching_Store_Saving(const engine::Context& ctx) { ctx.store.setSaveProblemListener({}); }

}  // namespace gem
