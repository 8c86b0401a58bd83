/*
 * Notices live as named children of the director's overlay, which comes into being with the first
 * one and is dropped with the last. Hiding and retiring both look their notice up by name through
 * Shown_Notice, and both end in Remove_Notice.
 */
#include "shell/notice_layer.hpp"

#include <string>

#include "engine/core/actions.hpp"
#include "engine/core/context.hpp"
#include "engine/core/director.hpp"
#include "engine/core/layer.hpp"

namespace gem {
namespace {

// Takes `notice` out of the layer, and the layer away with its last notice.
void Remove_Notice(const engine::Context& ctx, engine::Node* notice) {
  engine::Node* layer = ctx.director.overlay();
  layer->removeChild(notice);
  if (layer->children().empty()) ctx.director.setOverlay(nullptr);
}

}  // namespace

engine::Node* Show_Notice(const engine::Context& ctx, std::unique_ptr<engine::Node> notice) {
  // Hiding may drop the overlay along with its last notice, so the overlay is tested only after
  // this.
  Hide_Notice(ctx, notice->name());
  if (ctx.director.overlay() == nullptr) ctx.director.setOverlay(engine::Layer::create());
  return ctx.director.overlay()->addChild(std::move(notice));
}

void Hide_Notice(const engine::Context& ctx, std::string_view name) {
  engine::Node* shown = Shown_Notice(ctx, name);
  if (shown != nullptr) Remove_Notice(ctx, shown);
}

void Retire_Notice(const engine::Context& ctx, std::string_view name, double seconds) {
  engine::Node* shown = Shown_Notice(ctx, name);
  if (shown == nullptr) return;
  // Renamed, it is no longer found by a lookup for the old name.
  shown->setName(std::string(name) + " (closing)");
  // The delayed call keeps a reference, so `ctx` must outlive `seconds`.
  shown->runAction(engine::sequence(engine::delay(seconds), engine::call([&ctx, shown] { Remove_Notice(ctx, shown); })));
}

engine::Node* Shown_Notice(const engine::Context& ctx, std::string_view name) {
  engine::Node* layer = ctx.director.overlay();
  return layer != nullptr ? layer->childByName(name) : nullptr;
}

}  // namespace gem
