/*
 * Both groups pair Yellow_Gold with devStub throughout; devStub calls strand once per kind, from 1
 * to kindCount(): kind 1 gets necklaceHalf(50, 160), kind 2 necklaceHalf(70, 170).
 */
#include "designs.hpp"
#include "motifs.hpp"
namespace assetgen {
namespace {
void devStub(Design& d) {
  for (int k = 1; k <= d.kindCount(); ++k) strand(d, necklaceHalf(30 + 20 * k, 150 + 10 * k), {k, 10}, 40, 20);
}
}
const RecipeGroup Recipes_25_To_36 = {{{&Yellow_Gold, devStub},{&Yellow_Gold, devStub},{&Yellow_Gold, devStub},{&Yellow_Gold, devStub},{&Yellow_Gold, devStub},{&Yellow_Gold, devStub},{&Yellow_Gold, devStub},{&Yellow_Gold, devStub},{&Yellow_Gold, devStub},{&Yellow_Gold, devStub},{&Yellow_Gold, devStub},{&Yellow_Gold, devStub}}};
const RecipeGroup Recipes_37_To_48 = Recipes_25_To_36;
}
