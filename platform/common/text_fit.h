#pragma once
// The arithmetic of fitting a field's text, which both back ends share: the
// field keeps its place, and its text is drawn in the largest size of the
// dialog's font, from the dialog's own size down, in which it fits inside.
// Digits count as the widest digit of that size, so that a clock or a number
// keeps its size as its digits change. The measuring is the back end's.

#include <functional>
#include <string>
#include <string_view>

namespace k52::platform {

// The widest of the digits 0 to 9 by `advance`; the first of equally wide ones.
char16_t WidestDigit(const std::function<int(char16_t digit)>& advance);

// `text` with each of the digits 0 to 9 replaced by `digit`.
std::u16string WithDigitsAs(std::u16string_view text, char16_t digit);

// The largest size from `start` down to `smallest` at which `width(size)` is
// at most `room`; `smallest` where no size is, since a text must be drawn.
int LargestFittingSize(int start, int smallest, int room, const std::function<int(int size)>& width);

}  // namespace k52::platform
