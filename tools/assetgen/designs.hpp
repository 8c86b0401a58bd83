#pragma once
// The 48 necklace designs. Each recipe builds the slots and metal work of
// one level with the motif builders; the recipes live in four files of
// twelve levels each.

#include <array>

#include "design.hpp"

namespace assetgen {

struct Recipe {
  const MetalTone* tone;
  void (*build)(Design&);
};

using RecipeGroup = std::array<Recipe, 12>;
extern const RecipeGroup kRecipes1To12;
extern const RecipeGroup kRecipes13To24;
extern const RecipeGroup kRecipes25To36;
extern const RecipeGroup kRecipes37To48;

// The finished design of `level` (1..48), checked.
Design buildDesign(int level);

}  // namespace assetgen
