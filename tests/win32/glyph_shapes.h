#pragma once
// Whether a control's text is drawn in real glyphs or in the squares of a
// font that lacks them: the control paints itself into a bitmap of the
// test's (WM_PRINTCLIENT), its ink is cut into glyphs at the blank columns,
// and the distinct shapes are counted. A text of squares has one shape
// however many characters it has.

#include <windows.h>

namespace k52::test {

struct GlyphShapes {
  int glyphs = 0;    // runs of inked columns
  int distinct = 0;  // of those, different bitmaps
};

GlyphShapes ShapesOf(HWND control);

}  // namespace k52::test
