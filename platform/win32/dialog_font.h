#pragma once
// The face the dialogs are laid out in. The templates name "MS UI Gothic",
// which Windows installs only with its Japanese fonts and Wine not at all; a
// dialog manager that cannot find it draws the Japanese texts as squares. So
// the template names the first installed face that has Japanese: the
// template's own, then Windows' other Japanese interface faces, then any
// face with the Shift-JIS character set (a proportional one first, as the
// template's is). The point size stays the
// template's, and the dialog manager derives the dialog units from the face
// it is given, as for any template.

#include <functional>
#include <string>
#include <string_view>

namespace k52::platform {

// Windows' Japanese interface faces after the template's own, in order.
inline constexpr std::u16string_view kJapaneseDialogFaces[] = {u"MS UI Gothic", u"Yu Gothic UI", u"Meiryo UI",
                                                               u"MS Gothic"};

// The choice itself: `templateFace`, then kJapaneseDialogFaces, whichever
// `installed` says is there first; else `anyJapaneseFace()` unless it is
// empty; else `templateFace`, there being nothing better.
std::u16string ChooseDialogFace(std::u16string_view templateFace,
                                const std::function<bool(std::u16string_view)>& installed,
                                const std::function<std::u16string()>& anyJapaneseFace);

// The choice among the fonts installed here, made once per face asked for.
const std::u16string& DialogFace(std::u16string_view templateFace);

}  // namespace k52::platform
