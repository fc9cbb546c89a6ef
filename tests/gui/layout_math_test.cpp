// Dialog units and the centring rule: the platform layer's arithmetic, and
// the base units it takes from the dialog font.

#include <gtest/gtest.h>

#include <QFontMetrics>
#include <cmath>

#include "platform/common/window_placement.h"
#include "platform/qt/dialog_font.h"
#include "platform/qt/dialog_units.h"
#include "res/dialogs/about_dialog_template.h"
#include "res/dialogs/main_dialog_template.h"
#include "tests/gui/template_pixels.h"

namespace k52::platform {
namespace {

TEST(DialogUnits, BaseUnitsRoundTheAverageLetterWidth) {
  struct Case {
    int letters, height, cx;
  } cases[] = {{312, 12, 6}, {338, 13, 7}, {337, 13, 6}, {369, 13, 7}, {390, 16, 8}};
  for (const Case& c : cases) {
    const DialogBaseUnits base = BaseUnitsFromMetrics(c.letters, c.height);
    EXPECT_EQ(base.cx, c.cx) << c.letters;
    EXPECT_EQ(base.cy, c.height);
  }
}

// What the layer reads from the dialog font agrees with the font's glyphs
// measured one by one.
TEST(DialogUnits, BaseUnitsAreTheFontsMeasuredAverageLetterAndHeight) {
  for (const res::DialogTemplate* t : {&res::kMainDialogTemplate, &res::kAboutDialogTemplate}) {
    const QFont font = DialogFont(t->font);
    const DialogBaseUnits base = BaseUnitsOf(font);
    const double letter = test::AverageLetterWidth(font);
    ASSERT_GT(letter, 3.0) << "a 9 point font on a 96 dpi screen";
    EXPECT_EQ(base.cx, std::lround(letter)) << letter;
    EXPECT_EQ(base.cy, QFontMetrics(font).height());
  }
}

TEST(DialogUnits, RectanglesMapEachEdgeWithRounding) {
  const DialogBaseUnits msUiGothic{6, 12};
  EXPECT_EQ(MapDialogRect({0, 0, 239, 438}, msUiGothic), (CRect{0, 0, 359, 657}));
  EXPECT_EQ(MapDialogRect({5, 5, 30, 12}, msUiGothic), (CRect{8, 8, 53, 26}));
  const DialogBaseUnits ipa{7, 13};
  // 105 units at 7/4 is 183.75 pixels; edges round on their own, not the size.
  EXPECT_EQ(MapDialogRect({10, 40, 105, 75}, ipa), (CRect{18, 65, 201, 187}));
  EXPECT_EQ(MulDivRounded(-5, 7, 4), -9);
}

TEST(WindowPlacement, CentresOnlyAnUnmovedHiddenDialogAtTemplateOrigin) {
  const res::DialogTemplate& main = res::kMainDialogTemplate;
  EXPECT_TRUE(ShouldCentre(main, {}));
  EXPECT_FALSE(ShouldCentre(main, {.visible = true}));
  EXPECT_FALSE(ShouldCentre(main, {.movedDuringInit = true}));
  EXPECT_FALSE(ShouldCentre(main, {.hasEnabledOwner = true}));
  EXPECT_TRUE(ShouldCentre(res::kAboutDialogTemplate, {}));

  res::DialogTemplate placed = main;
  placed.rect.x = 10;
  EXPECT_FALSE(ShouldCentre(placed, {}));
  for (res::StyleBits style : {res::DS_CENTER, res::DS_CENTERMOUSE, res::DS_ABSALIGN}) {
    res::DialogTemplate styled = main;
    styled.style |= style;
    EXPECT_FALSE(ShouldCentre(styled, {})) << style;
  }
}

TEST(WindowPlacement, CentredTopLeftStaysInsideTheWorkArea) {
  const CRect screen{0, 0, 1280, 1024};
  EXPECT_EQ(CentredTopLeft({0, 0, 420, 734}, screen, screen), (CPoint{430, 145}));
  // Centred over an owner near the right edge: pushed back inside.
  EXPECT_EQ(CentredTopLeft({0, 0, 400, 100}, {1100, 0, 1280, 200}, screen), (CPoint{880, 50}));
  // Taller than the work area: its top stays at the area's top.
  EXPECT_EQ(CentredTopLeft({0, 0, 420, 734}, {0, 0, 800, 600}, {0, 0, 800, 600}), (CPoint{190, 0}));
  // A work area that does not start at 0, 0.
  EXPECT_EQ(CentredTopLeft({0, 0, 100, 100}, {1280, 30, 2560, 1024}, {1280, 30, 2560, 1024}), (CPoint{1870, 477}));
}

}  // namespace
}  // namespace k52::platform
