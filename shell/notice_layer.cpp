#include "shell/notice_layer.hpp"

#include "engine/core/context.hpp"
#include "engine/core/director.hpp"
#include "engine/core/layer.hpp"

namespace gem {

engine::Node* Show_Notice(const engine::Context& ctx, std::unique_ptr<engine::Node> notice) {
  Hide_Notice(ctx, notice->name());
  if (ctx.director.overlay() == nullptr) ctx.director.setOverlay(engine::Layer::create());
  return ctx.director.overlay()->addChild(std::move(notice));
}

void Hide_Notice(const engine::Context& ctx, std::string_view name) {
  engine::Node* shown = Shown_Notice(ctx, name);
  if (shown == nullptr) return;
  engine::Node* layer = ctx.director.overlay();
  layer->removeChild(shown);
  if (layer->children().empty()) ctx.director.setOverlay(nullptr);
}

engine::Node* Shown_Notice(const engine::Context& ctx, std::string_view name) {
  engine::Node* layer = ctx.director.overlay();
  return layer != nullptr ? layer->childByName(name) : nullptr;
}

}  // namespace gem
