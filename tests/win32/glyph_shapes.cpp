/*
 * Counts the shapes a control draws and how many of them differ. The control paints into a memory
 * bitmap, the commonest colour is taken as background, and the picture is cut wherever a whole
 * column has no ink. Characters that share a column therefore count as one glyph, and one with a
 * vertical gap counts as several.
 */
#include "tests/win32/glyph_shapes.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <set>
#include <utility>
#include <vector>

namespace k52::test {
namespace {

// The colour that most pixels have: the background.
std::uint32_t Background(const std::vector<std::uint32_t>& pixels) {
  std::map<std::uint32_t, int> counts;
  for (std::uint32_t p : pixels) ++counts[p & 0xFFFFFFu];
  std::uint32_t best = 0;
  int most = -1;
  // Colours come in ascending order and only a larger count replaces the best, so a tie goes to
  // the lower value.
  for (const auto& [colour, count] : counts)
    if (count > most) best = colour, most = count;
  return best;
}

}  // namespace

GlyphShapes ShapesOf(HWND control) {
  RECT client{};
  ::GetClientRect(control, &client);
  const int width = client.right, height = client.bottom;
  GlyphShapes shapes;
  if (width <= 0 || height <= 0) return shapes;

  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(info.bmiHeader);
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = -height;  // top row first
  info.bmiHeader.biPlanes = 1;
  // At 32 bits a pixel the rows need no padding, so pixel (x, y) is at y * width + x.
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  HDC screen = ::GetDC(nullptr);
  HDC dc = ::CreateCompatibleDC(screen);
  HBITMAP bitmap = ::CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  HGDIOBJ old = ::SelectObject(dc, bitmap);
  ::SendMessageW(control, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc), PRF_CLIENT | PRF_ERASEBKGND);
  ::GdiFlush();
  const auto* first = static_cast<const std::uint32_t*>(bits);
  // The pixels are copied out because deleting the bitmap frees the memory behind bits.
  const std::vector<std::uint32_t> pixels(first, first + static_cast<std::size_t>(width) * height);
  ::SelectObject(dc, old);
  ::DeleteObject(bitmap);
  ::DeleteDC(dc);
  ::ReleaseDC(nullptr, screen);

  const std::uint32_t background = Background(pixels);
  auto inked = [&](int x, int y) {
    return (pixels[static_cast<std::size_t>(y) * width + x] & 0xFFFFFFu) != background;
  };
  auto columnInked = [&](int x) {
    for (int y = 0; y < height; ++y)
      if (inked(x, y)) return true;
    return false;
  };
  // A glyph's width and its inked pixels, row by row.
  std::set<std::pair<int, std::vector<bool>>> distinct;
  for (int x = 0; x < width;) {
    if (!columnInked(x)) {
      ++x;
      continue;
    }
    const int left = x;
    while (x < width && columnInked(x)) ++x;
    // The glyph's ink from its top inked row to its bottom one, as one bitmap.
    int top = height, bottom = -1;
    for (int y = 0; y < height; ++y)
      for (int c = left; c < x; ++c)
        if (inked(c, y)) top = std::min(top, y), bottom = std::max(bottom, y);
    std::vector<bool> shape;
    for (int y = top; y <= bottom; ++y)
      for (int c = left; c < x; ++c) shape.push_back(inked(c, y));
    ++shapes.glyphs;
    // The width is part of the key because the pixels alone are ambiguous: solid blocks of 2 by 3
    // and 3 by 2 both give six set pixels.
    distinct.emplace(x - left, std::move(shape));
  }
  shapes.distinct = static_cast<int>(distinct.size());
  return shapes;
}

}  // namespace k52::test
