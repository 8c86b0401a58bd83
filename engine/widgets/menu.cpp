/*
 * Turns one finger's touch into the press of a menu item. The touch is claimed when it begins on
 * an item, and the item's address is kept until the touch ends. Moves switch the item's look as
 * the finger leaves it and returns, and the end runs the callback if the finger is still on it.
 * These steps look the address up again among the current children, so an item removed in between
 * is simply not found. Cancelling and onExit let go of the item without running anything.
 */
#include "engine/widgets/menu.hpp"

#include "engine/core/context.hpp"
#include "engine/core/event_listener.hpp"
#include "engine/core/touch.hpp"
#include "engine/render/texture_cache.hpp"
#include "engine/widgets/button_hit_test.hpp"

namespace engine {

// --- Items ---------------------------------------------------------------------

void MenuItem::activate() {
  // A copy, so that a callback may replace itself.
  const Callback callback = callback_;
  if (callback) {
    callback(*this);
  }
}

void MenuItem::setSelected(bool selected) {
  // Moves report the same state again and again; the picture is set only when the state changes.
  if (selected != selected_) {
    selected_ = selected;
    showSelection(selected);
  }
}

MenuItemImage::MenuItemImage(const TextureFrame& normal, const TextureFrame& pressed, Callback callback)
    : MenuItem(std::move(callback)), normal_(normal), pressed_(pressed) {
  // Set directly, because selected_ starts out false and setSelected(false) would change nothing.
  setPicture(normal_);
}

std::unique_ptr<MenuItemImage> MenuItemImage::create(const Context& context, std::string_view normalFile,
                                                     std::string_view pressedFile, Callback callback) {
  return create(context.textures.get(normalFile), context.textures.get(pressedFile), std::move(callback));
}

std::unique_ptr<MenuItemImage> MenuItemImage::create(const TextureFrame& normal, const TextureFrame& pressed,
                                                     Callback callback) {
  return std::make_unique<MenuItemImage>(normal, pressed, std::move(callback));
}

void MenuItemImage::showSelection(bool selected) { setPicture(selected ? pressed_ : normal_); }

// --- Menu ----------------------------------------------------------------------

Menu::Menu() {
  auto* listener = addListener(std::make_unique<TouchOneByOneListener>());
  listener->setSwallowTouches(true);
  listener->onBegan = [this](const Touch& touch) { return touchBegan(touch); };
  listener->onMoved = [this](const Touch& touch) { touchMoved(touch); };
  listener->onEnded = [this](const Touch& touch) { touchEnded(touch); };
  listener->onCancelled = [this](const Touch&) { dropTouch(); };
}

std::unique_ptr<Menu> Menu::create() { return std::make_unique<Menu>(); }

MenuItem* Menu::itemUnder(const Touch& touch) const {
  const std::vector<Node*>& order = childrenInDrawOrder();
  // Draw order is walked backwards, so the topmost hit wins. Children that are not menu items are
  // passed over, and a disabled item lets the touch through to an enabled one beneath it.
  for (auto it = order.rbegin(); it != order.rend(); ++it) {
    auto* item = dynamic_cast<MenuItem*>(*it);
    if (item != nullptr && item->isEnabled() && touchHitsShownContent(*item, touch)) {
      return item;
    }
  }
  return nullptr;
}

MenuItem* Menu::heldItem() const {
  for (const auto& child : children()) {
    if (child.get() == held_) {
      // The cast holds because held_ is only ever set from itemUnder, which returns menu items.
      return static_cast<MenuItem*>(child.get());
    }
  }
  return nullptr;
}

bool Menu::fingerOnHeldItem(const Touch& touch) const {
  const MenuItem* item = heldItem();
  return item != nullptr && item->isEnabled() && touchHitsShownContent(*item, touch);
}

bool Menu::touchBegan(const Touch& touch) {
  // While an item is held, a second finger is refused, so held_ keeps belonging to the first
  // touch.
  if (held_ != nullptr || !enabled_) {
    return false;
  }
  MenuItem* item = itemUnder(touch);
  if (item == nullptr) {
    return false;
  }
  held_ = item;
  item->setSelected(true);
  return true;
}

void Menu::touchMoved(const Touch& touch) {
  if (MenuItem* item = heldItem()) {
    item->setSelected(fingerOnHeldItem(touch));
  }
}

void Menu::touchEnded(const Touch& touch) {
  MenuItem* item = heldItem();
  // This must be settled before dropTouch clears held_, after which no item would be found.
  // Dropping before activating means the callback meets an unselected item and a menu ready for
  // the next touch; no member of the menu is used after the callback.
  const bool activates = enabled_ && fingerOnHeldItem(touch);
  dropTouch();
  if (activates) {
    item->activate();
  }
}

void Menu::dropTouch() {
  if (MenuItem* item = heldItem()) {
    item->setSelected(false);
  }
  held_ = nullptr;
}

void Menu::onExit() { dropTouch(); }

}  // namespace engine
