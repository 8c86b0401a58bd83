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
extern const RecipeGroup Recipes_1_To_12;
extern const RecipeGroup Recipes_13_To_24;
extern const RecipeGroup Recipes_25_To_36;
extern const RecipeGroup Recipes_37_To_48;

// The finished design of `level` (1..48), checked.
Design buildDesign(int level);

}  // namespace assetgen
