/*
 * Measures only through the callbacks, so a caller can choose the widest digit and substitute it
 * inside the `width` it passes to the size search.
 */
#include "platform/common/text_fit.h"

namespace k52::platform {

char16_t WidestDigit(const std::function<int(char16_t digit)>& advance) {
  char16_t widest = u'0';
  int widestAdvance = advance(widest);
  for (char16_t d = u'1'; d <= u'9'; ++d) {
    const int a = advance(d);
    if (a > widestAdvance) {
      widest = d;
      widestAdvance = a;
    }
  }
  return widest;
}

std::u16string WithDigitsAs(std::u16string_view text, char16_t digit) {
  std::u16string out(text);
  for (char16_t& c : out)
    if (c >= u'0' && c <= u'9') c = digit;
  return out;
}

// `smallest` is returned unmeasured: from 12 down to 8 with nothing fitting, 12 to 9 are tried. A
// `start` below `smallest` comes back unchanged.
int LargestFittingSize(int start, int smallest, int room, const std::function<int(int size)>& width) {
  int size = start;
  while (size > smallest && width(size) > room) --size;
  return size;
}

}  // namespace k52::platform
