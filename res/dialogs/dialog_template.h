#pragma once
// A dialog template as data: the window's style, place, caption and font, and
// its controls in creation order. Places and sizes are in dialog units.

#include <cstdint>
#include <span>
#include <string_view>

#include "res/dialogs/window_styles.h"

namespace k52::res {

// The control's window class; buttons and statics differ further by style.
enum class ControlClass : std::uint8_t { kButton, kEdit, kStatic, kListView, kUpDown };

inline constexpr int IDC_STATIC = -1;
inline constexpr int IDOK = 1;
inline constexpr int IDCANCEL = 2;

struct DialogRect {
  int x;
  int y;
  int cx;
  int cy;
};

struct ControlTemplate {
  ControlClass kind;
  int id;
  std::u16string_view text;
  DialogRect rect;
  StyleBits style;
  StyleBits exStyle = 0;
  int resource = 0;  // the icon of an SS_ICON static, given by number
};

struct DialogFont {
  std::u16string_view face;
  int pointSize;
};

struct DialogTemplate {
  int id;
  StyleBits style;
  StyleBits exStyle;
  DialogRect rect;
  std::u16string_view caption;
  DialogFont font;
  std::span<const ControlTemplate> controls;
};

// Control ids other than IDC_STATIC appear at most once.
constexpr bool HasUniqueIds(std::span<const ControlTemplate> controls) {
  for (std::size_t i = 0; i < controls.size(); ++i) {
    if (controls[i].id == IDC_STATIC) continue;
    for (std::size_t j = i + 1; j < controls.size(); ++j)
      if (controls[i].id == controls[j].id) return false;
  }
  return true;
}

constexpr bool AllChildrenVisible(std::span<const ControlTemplate> controls) {
  for (const ControlTemplate& c : controls)
    if ((c.style & (WS_CHILD | WS_VISIBLE)) != (WS_CHILD | WS_VISIBLE)) return false;
  return true;
}

// The control with this id (the first, for IDC_STATIC), or nullptr.
constexpr const ControlTemplate* FindControl(std::span<const ControlTemplate> controls, int id) {
  for (const ControlTemplate& c : controls)
    if (c.id == id) return &c;
  return nullptr;
}

constexpr bool Contains(DialogRect outer, DialogRect inner) {
  return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.cx <= outer.x + outer.cx &&
         inner.y + inner.cy <= outer.y + outer.cy;
}

// The title of the innermost group box around the control with this id;
// empty when no group box holds it.
constexpr std::u16string_view GroupTitleAround(std::span<const ControlTemplate> controls, int id) {
  const ControlTemplate* control = FindControl(controls, id);
  const ControlTemplate* group = nullptr;
  for (const ControlTemplate& c : controls) {
    if (!control || c.kind != ControlClass::kButton || (c.style & BS_TYPEMASK) != BS_GROUPBOX) continue;
    if (!Contains(c.rect, control->rect)) continue;
    if (!group || c.rect.cx * c.rect.cy < group->rect.cx * group->rect.cy) group = &c;
  }
  return group ? group->text : std::u16string_view();
}

// The text of the label over the control with this id: of the static texts
// that end above its top and share some of its columns, the lowest; empty
// when there is none.
constexpr std::u16string_view LabelAbove(std::span<const ControlTemplate> controls, int id) {
  const ControlTemplate* control = FindControl(controls, id);
  const ControlTemplate* label = nullptr;
  for (const ControlTemplate& c : controls) {
    if (!control || c.kind != ControlClass::kStatic || (c.style & SS_TYPEMASK) != SS_LEFT) continue;
    const bool above = c.rect.y + c.rect.cy <= control->rect.y;
    const bool sharesColumns = c.rect.x < control->rect.x + control->rect.cx && control->rect.x < c.rect.x + c.rect.cx;
    if (!above || !sharesColumns) continue;
    if (!label || c.rect.y > label->rect.y) label = &c;
  }
  return label ? label->text : std::u16string_view();
}

constexpr std::size_t CountStyle(std::span<const ControlTemplate> controls, StyleBits bits) {
  std::size_t n = 0;
  for (const ControlTemplate& c : controls)
    if ((c.style & bits) == bits) ++n;
  return n;
}

}  // namespace k52::res
