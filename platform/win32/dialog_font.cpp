#include "platform/win32/dialog_font.h"

#include <map>

#include "platform/win32/win32_api.h"
#include "platform/win32/native_window.h"

namespace k52::platform {
namespace {

struct Found {
  std::wstring first;
  std::wstring proportional;
};

int CALLBACK NoteFace(const LOGFONTW* font, const TEXTMETRICW*, DWORD, LPARAM found) {
  // Vertical faces ("@...") set text sideways.
  if (font->lfFaceName[0] == L'@') return 1;
  auto& faces = *reinterpret_cast<Found*>(found);
  if (faces.first.empty()) faces.first = font->lfFaceName;
  if ((font->lfPitchAndFamily & 0x3) == VARIABLE_PITCH) {
    faces.proportional = font->lfFaceName;
    return 0;
  }
  return 1;
}

// The first family that EnumFontFamiliesExW gives for `face` (any face when
// empty) in `charset`, a proportional one where there is one, as the
// templates' own face is; or an empty text.
std::u16string FirstFamily(std::u16string_view face, BYTE charset) {
  LOGFONTW wanted{};
  wanted.lfCharSet = charset;
  const std::wstring name = ToWide(face.substr(0, LF_FACESIZE - 1));
  name.copy(wanted.lfFaceName, name.size());
  Found found;
  HDC screen = ::GetDC(nullptr);
  ::EnumFontFamiliesExW(screen, &wanted, NoteFace, reinterpret_cast<LPARAM>(&found), 0);
  ::ReleaseDC(nullptr, screen);
  return ToU16(found.proportional.empty() ? found.first : found.proportional);
}

// Installed with Japanese: a face of that name without it would show squares too.
bool Installed(std::u16string_view face) { return !FirstFamily(face, SHIFTJIS_CHARSET).empty(); }

std::u16string AnyJapaneseFace() { return FirstFamily({}, SHIFTJIS_CHARSET); }

}  // namespace

std::u16string ChooseDialogFace(std::u16string_view templateFace,
                                const std::function<bool(std::u16string_view)>& installed,
                                const std::function<std::u16string()>& anyJapaneseFace) {
  if (installed(templateFace)) return std::u16string(templateFace);
  for (std::u16string_view face : kJapaneseDialogFaces) {
    if (face != templateFace && installed(face)) return std::u16string(face);
  }
  std::u16string any = anyJapaneseFace();
  return any.empty() ? std::u16string(templateFace) : any;
}

const std::u16string& DialogFace(std::u16string_view templateFace) {
  // Dialogs run on the window thread alone.
  static std::map<std::u16string, std::u16string, std::less<>> chosen;
  auto found = chosen.find(templateFace);
  if (found == chosen.end())
    found =
        chosen.emplace(std::u16string(templateFace), ChooseDialogFace(templateFace, Installed, AnyJapaneseFace)).first;
  return found->second;
}

}  // namespace k52::platform
