#pragma once
// Menus of picture items.
//
// A MenuItemImage shows its normal picture, and its pressed picture while a
// finger that came down on it is on it. Its callback runs when a touch that
// began on the item ends on that same item; a touch that slides off and is
// lifted elsewhere runs nothing.
//
// A Menu is a node at the origin of its parent (anchor and size zero) whose
// children are its items, placed in the menu's space. It claims a touch
// that comes down on an enabled item while the menu is enabled and the item
// is shown (see button_hit_test.hpp), and swallows it. Where items overlap,
// the one drawn on top takes the touch.

#include <functional>
#include <memory>
#include <string_view>
#include <type_traits>

#include "engine/core/sprite.hpp"

namespace engine {

struct Context;
class Touch;

class MenuItem : public Sprite {
 public:
  using Callback = std::function<void(MenuItem& sender)>;

  void setCallback(Callback callback) { callback_ = std::move(callback); }
  // Runs the callback.
  void activate();

  bool isEnabled() const { return enabled_; }
  // A disabled item takes no touches; one it holds runs nothing at its end.
  void setEnabled(bool enabled) { enabled_ = enabled; }
  bool isSelected() const { return selected_; }
  // The pressed look, set by the menu while the finger is on the item.
  void setSelected(bool selected);

 protected:
  explicit MenuItem(Callback callback) : callback_(std::move(callback)) {}
  virtual void showSelection(bool selected) = 0;

 private:
  Callback callback_;
  bool enabled_ = true;
  bool selected_ = false;
};

class MenuItemImage : public MenuItem {
 public:
  MenuItemImage(const TextureFrame& normal, const TextureFrame& pressed, Callback callback);
  static std::unique_ptr<MenuItemImage> create(const Context& context, std::string_view normalFile,
                                               std::string_view pressedFile, Callback callback);
  static std::unique_ptr<MenuItemImage> create(const TextureFrame& normal, const TextureFrame& pressed,
                                               Callback callback);

 protected:
  void showSelection(bool selected) override;

 private:
  TextureFrame normal_;
  TextureFrame pressed_;
};

class Menu : public Node {
 public:
  Menu();
  static std::unique_ptr<Menu> create();

  template <class T>
  T* addItem(std::unique_ptr<T> item, int zOrder = 0) {
    static_assert(std::is_base_of_v<MenuItem, T>, "menu items derive from MenuItem");
    return addChild(std::move(item), zOrder);
  }

  bool isEnabled() const { return enabled_; }
  // A disabled menu claims no touches; one it holds runs nothing at its end.
  void setEnabled(bool enabled) { enabled_ = enabled; }

 protected:
  void onExit() override;

 private:
  bool touchBegan(const Touch& touch);
  void touchMoved(const Touch& touch);
  void touchEnded(const Touch& touch);
  void dropTouch();
  // The item drawn on top that takes a touch at this point, or nullptr.
  MenuItem* itemUnder(const Touch& touch) const;
  // The item the held touch began on, if it is still one of ours.
  MenuItem* heldItem() const;
  bool fingerOnHeldItem(const Touch& touch) const;

  const MenuItem* held_ = nullptr;  // compared by address only: it may have been removed
  bool enabled_ = true;
};

}  // namespace engine
