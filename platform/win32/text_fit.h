#pragma once
// Texts that never get cut off. The templates were laid out for a font whose
// digits and kana are narrower than those of the Gothic fonts that stand in
// for it elsewhere (IPA Gothic under Wine), and every control keeps its
// template place, as on the other back end. A label whose text does not fit
// grows to the right, over the empty dialog beside it; nothing else moves. An
// edit field keeps its place, and with it its gap to its neighbour and its
// own border: its text is drawn in the largest smaller size of the dialog's
// font in which it fits inside. A board's column widens to its widest cell,
// into the room the list has to spare. Where the texts fit, as with the
// template's own font, nothing changes.

#include <map>
#include <string>
#include <string_view>
#include <tuple>

#include "platform/win32/win32_api.h"

namespace k52::platform {

// The fitting of one dialog's labels and fields, with the smaller fonts its
// fields are drawn in: each made once, the first time a field needs it, and
// deleted with this object, which outlives the dialog's window.
class TextFit {
 public:
  TextFit() = default;
  TextFit(const TextFit&) = delete;
  TextFit& operator=(const TextFit&) = delete;
  ~TextFit();

  // Fits every label and edit field of `dialog`.
  void FitDialog(HWND dialog);
  // Fits one label or edit field after its text changed.
  void FitControl(HWND control);

 private:
  // Digits count as the widest digit, so that a clock or a number keeps its
  // size as it changes; an up-down's buddy is sized for the wider of the
  // up-down's bounds.
  void FitField(HWND field);
  // `dialogFont` itself at its own height, else a copy of it `pixels` high.
  HFONT FontOfHeight(HFONT dialogFont, int pixels);

  // The height last chosen for a field, and what it was chosen for: the
  // clock's text changes every second, its shape (its digits as '0') not.
  struct Chosen {
    HFONT dialogFont = nullptr;
    int room = 0;
    std::u16string shape;
    int height = 0;
  };

  std::map<std::tuple<HFONT, int>, HFONT> m_fonts;
  std::map<HWND, Chosen> m_chosen;
};

// The room a list view leaves around a cell's text, both sides together.
inline constexpr int kListCellPadding = 12;

// Widens `column` of a list view to hold `text` as a cell.
void FitListColumn(HWND list, int column, std::u16string_view text);

}  // namespace k52::platform
