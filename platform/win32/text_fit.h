#pragma once
// Texts that never get cut off. The templates were laid out for a font whose
// digits and kana are narrower than those of the Gothic fonts that stand in
// for it elsewhere (IPA Gothic under Wine): a label or field whose text does
// not fit grows to the right, pushing what stands right beside it on the same
// row along, and a board's column widens to its widest cell. Where the texts
// fit, as with the template's own font, nothing moves.

#include <string_view>

#include "platform/win32/win32_api.h"

namespace k52::platform {

// Fits every label and edit field of `dialog`, in creation order.
void FitDialogTexts(HWND dialog);
// Fits one label or edit field after its text changed.
void FitControlText(HWND control);
// Widens `column` of a list view to hold `text` as a cell.
void FitListColumn(HWND list, int column, std::u16string_view text);

}  // namespace k52::platform
