#pragma once
// What progressTo drives: a node that shows a share from 0 to 100 percent
// (a progress bar implements it alongside deriving from Node).

namespace engine {

class ProgressDisplay {
 public:
  virtual ~ProgressDisplay() = default;
  virtual float percentage() const = 0;
  virtual void setPercentage(float percent) = 0;
};

}  // namespace engine
