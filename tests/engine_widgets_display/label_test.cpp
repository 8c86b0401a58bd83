// Text labels through the real font library and the headless renderer:
// size, lazy re-rendering, colours and outline on screen, unusable fonts.
#include "engine/widgets/label.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <utility>

#include "engine/services/log.hpp"
#include "tests/engine_widgets_display/display_stage.hpp"

namespace engine::testing {
namespace {

// Any two of these differ by more than 100 in some channel, far beyond the default tolerance of 3,
// so no pixel can be counted for two of them.
const Color4B kBlue{0, 0, 255, 255};
const Color4B kYellow{255, 220, 0, 255};
const Color4B kBrown{139, 78, 35, 255};

using LabelTest = DisplayStage;

// The parent owns the label and the caller only borrows the pointer, so it must be fetched again
// after the scene's children are removed.
Label* addLabel(Node& parent, const Context& ctx, std::string text, int pointSize = 35) {
  Label* label = parent.addChild(Label::create(ctx, std::move(text), kFontFile, pointSize));
  label->setPosition({100, 50});
  return label;
}

// First and last column of `row` near `colour`; -1 when there is none.
std::pair<int, int> spanInRow(const Image& screen, int row, Color4B colour) {
  int first = -1, last = -1;
  for (int x = 0; x < screen.width; ++x) {
    if (isNear(screen.pixel(x, row), colour)) {
      // `first` is set once and `last` moves with every match, so gaps are bridged: matches in
      // columns 3, 4 and 9 give {3, 9}.
      first = first < 0 ? x : first;
      last = x;
    }
  }
  return {first, last};
}

TEST_F(LabelTest, SizeFollowsTheTextAndOnlyAChangeDrawsItAgain) {
  Label* label = addLabel(*scene, ctx, "7");
  const Size one = label->contentSize();
  EXPECT_GT(one.width, 5);
  EXPECT_GE(one.height, 35);
  EXPECT_LT(one.height, 70);

  label->setString("7777");
  const Size four = label->contentSize();
  // Widths are whole pixels and glyph spacing is not, so four digits may miss four times one digit
  // by a few pixels.
  EXPECT_NEAR(four.width, 4 * one.width, 4);
  EXPECT_EQ(four.height, one.height);
  EXPECT_EQ(label->boundingBox(), (Rect{100 - four.width / 2, 50 - four.height / 2, four.width, four.height}));

  drawFrame();
  const Texture* shown = label->texture();
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(shown->pixelWidth(), static_cast<int>(four.width));
  // These setters repeat values already in force, so the next frame must keep the same texture
  // object.
  label->setString("7777");
  label->setTextColor(label->textColor());
  label->setOutline(label->outlineColor(), 0);
  drawFrame();
  EXPECT_EQ(label->texture(), shown);

  label->setOutline(kBrown, 2);
  // An outline of 2 adds 2 pixels on each side, hence 4 in both directions. The size is read
  // before a frame is drawn, so it must not wait for the new picture.
  EXPECT_EQ(label->contentSize(), (Size{four.width + 4, four.height + 4}));
  drawFrame();
  EXPECT_NE(label->texture(), shown);
  EXPECT_EQ(label->texture()->pixelWidth(), static_cast<int>(four.width) + 4);
}

TEST_F(LabelTest, DrawsTheTextColourInsideTheOutlineColour) {
  for (const int outline : {0, 2}) {
    SCOPED_TRACE(outline);
    // The previous round's layer and label must go, or their pixels would be counted again.
    scene->removeAllChildren();
    scene->addChild(ColorLayer::create(kBlue));
    Label* label = addLabel(*scene, ctx, "I", 60);
    label->setTextColor(kYellow);
    label->setOutline(kBrown, outline);

    const Image screen = drawFrame();
    EXPECT_GT(countNear(screen, kYellow), 40);
    // Both sides are booleans: without an outline at most 10 brown pixels may appear, with one
    // there must be more.
    EXPECT_EQ(countNear(screen, kBrown) > 10, outline > 0);
    if (outline == 0) continue;
    // Along the middle row: outline, glyph, outline.
    const auto [firstYellow, lastYellow] = spanInRow(screen, 50, kYellow);
    const auto [firstBrown, lastBrown] = spanInRow(screen, 50, kBrown);
    // A missing colour gives -1, and a brown span starting at -1 would pass the "left of yellow"
    // check below, so both spans must exist first.
    ASSERT_GE(firstYellow, 0);
    ASSERT_GE(firstBrown, 0);
    EXPECT_LT(firstBrown, firstYellow);
    EXPECT_GT(lastBrown, lastYellow);
  }
}

TEST_F(LabelTest, TheNodeTintAndOpacityApplyToThePicture) {
  Label* label = addLabel(*scene, ctx, "I", 60);
  label->setColor({255, 0, 0});
  label->setOpacity(128);
  const Image screen = drawFrame();
  // White text, tinted red at half opacity, over the black clear colour.
  EXPECT_GT(countNear(screen, Color4B{128, 0, 0, 255}), 40);
  EXPECT_EQ(countNear(screen, Color4B{255, 255, 255, 255}), 0);
}

TEST_F(LabelTest, AnUnusableFontIsLoggedAndTheLabelKeepsItsTextButDrawsNothing) {
  // The temporary stream closes at the end of this statement, so the bytes are on disk before the
  // label opens the file.
  std::ofstream(folder.path() / "Broken.ttf") << "these bytes are no font";
  for (const char* fontFile : {"NoSuchFont.ttf", "Broken.ttf"}) {
    SCOPED_TRACE(fontFile);
    // A new capture for each font, opened before the label is created, so the message found must
    // come from this round.
    LogCapture logged;
    Label* label = scene->addChild(Label::create(ctx, "12", fontFile, 35));
    label->setString("13");
    const Image screen = drawFrame();

    EXPECT_TRUE(logged.contains(fontFile));
    EXPECT_EQ(label->string(), "13");
    EXPECT_EQ(label->contentSize(), (Size{0, 0}));
    EXPECT_EQ(label->texture(), nullptr);
    // With tolerance 0, all 20000 pixels must still have the black clear colour.
    EXPECT_EQ(countNear(screen, Color4B{0, 0, 0, 255}, 0), kWidth * kHeight);
    label->removeFromParent();
  }
}

}  // namespace
}  // namespace engine::testing
