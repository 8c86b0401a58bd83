#pragma once
// One finger on the screen, in design points (origin bottom left, y up).
// The event dispatcher owns touches; a listener may keep a pointer to one
// until the end of the frame in which the touch ended.

#include <cstdint>
#include <iosfwd>

#include "engine/core/geometry.hpp"

namespace engine {

class Touch {
 public:
  Touch(std::int64_t id, Vec2 location) : id_(id), location_(location), previous_(location), start_(location) {}

  // The platform's finger number (the mouse is finger 0).
  std::int64_t id() const { return id_; }
  Vec2 location() const { return location_; }
  // Where the finger was at the event before this one.
  Vec2 previousLocation() const { return previous_; }
  // Where the finger came down.
  Vec2 startLocation() const { return start_; }
  Vec2 delta() const { return location_ - previous_; }

  void moveTo(Vec2 location) {
    previous_ = location_;
    location_ = location;
  }

 private:
  std::int64_t id_;
  Vec2 location_;
  Vec2 previous_;
  Vec2 start_;
};

std::ostream& operator<<(std::ostream& out, const Touch& touch);

}  // namespace engine
