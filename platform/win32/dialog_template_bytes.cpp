/*
 * Turns a dialog template into the word sequence of an extended dialog template. One writer
 * appends the header, the font fields and then each control's item, in the fixed order in which
 * the dialog manager reads them; the fields carry no names, so one left out or swapped would
 * change the meaning of those after it.
 */
#include "platform/win32/dialog_template_bytes.h"

#include <string_view>

namespace k52::platform {

namespace {

constexpr std::uint16_t kTemplateVersion = 1;
constexpr std::uint16_t kExtendedSignature = 0xFFFF;
constexpr std::uint16_t kOrdinalMarker = 0xFFFF;
constexpr std::uint16_t kDefaultCharset = 1;
constexpr std::uint16_t kFontWeightDontCare = 0;

class TemplateWriter {
 public:
  void Word(std::uint16_t value) { m_words.push_back(value); }
  // Low word first, as a little-endian DWORD lies in memory: 0x50010080 gives 0x0080, then 0x5001.
  void Dword(std::uint32_t value) {
    Word(static_cast<std::uint16_t>(value & 0xFFFFu));
    Word(static_cast<std::uint16_t>(value >> 16));
  }
  // Negative coordinates keep their two's complement bits: -1 becomes 0xFFFF.
  void Short(int value) { Word(static_cast<std::uint16_t>(static_cast<std::int16_t>(value))); }
  // An empty text is a lone zero word, which still fills its field.
  void Text(std::u16string_view text) {
    for (char16_t c : text) Word(static_cast<std::uint16_t>(c));
    Word(0);
  }
  void Ordinal(std::uint16_t value) {
    Word(kOrdinalMarker);
    Word(value);
  }
  // Items start on a DWORD boundary: an even number of words from the start.
  void AlignToDword() {
    // After 33 words one zero word is added, so that the item starts at word 34, byte 68.
    if (m_words.size() % 2 != 0) Word(0);
  }
  std::vector<std::uint16_t> Take() { return std::move(m_words); }

 private:
  std::vector<std::uint16_t> m_words;
};

void WriteClass(TemplateWriter& out, res::ControlClass kind) {
  // A kind without a case here would write no class, and the item's next field would be read as
  // one.
  switch (kind) {
    case res::ControlClass::kButton:
      out.Ordinal(kButtonClassAtom);
      return;
    case res::ControlClass::kEdit:
      out.Ordinal(kEditClassAtom);
      return;
    case res::ControlClass::kStatic:
      out.Ordinal(kStaticClassAtom);
      return;
    case res::ControlClass::kListView:
      out.Text(u"SysListView32");
      return;
    case res::ControlClass::kUpDown:
      out.Text(u"msctls_updown32");
      return;
  }
}

void WriteItem(TemplateWriter& out, const res::ControlTemplate& control) {
  out.AlignToDword();
  out.Dword(0);  // help id
  out.Dword(control.exStyle);
  out.Dword(control.style);
  out.Short(control.rect.x);
  out.Short(control.rect.y);
  out.Short(control.rect.cx);
  out.Short(control.rect.cy);
  out.Dword(static_cast<std::uint32_t>(control.id));
  WriteClass(out, control.kind);
  // An icon static names its icon resource by number instead of a text.
  if (control.resource != 0) {
    out.Ordinal(static_cast<std::uint16_t>(control.resource));
  } else {
    out.Text(control.text);
  }
  out.Word(0);  // no creation data
}

}  // namespace

std::vector<std::uint16_t> BuildDialogTemplate(const res::DialogTemplate& tmpl, std::u16string_view face) {
  TemplateWriter out;
  out.Word(kTemplateVersion);
  out.Word(kExtendedSignature);
  out.Dword(0);  // help id
  out.Dword(tmpl.exStyle);
  // DS_SETFONT announces the font fields; without it the point size and what follows would be
  // taken for item data.
  out.Dword(tmpl.style | res::DS_SETFONT);
  out.Word(static_cast<std::uint16_t>(tmpl.controls.size()));
  out.Short(tmpl.rect.x);
  out.Short(tmpl.rect.y);
  out.Short(tmpl.rect.cx);
  out.Short(tmpl.rect.cy);
  out.Word(0);  // no menu
  out.Word(0);  // the standard dialog class
  out.Text(tmpl.caption);
  out.Word(static_cast<std::uint16_t>(tmpl.font.pointSize));
  out.Word(kFontWeightDontCare);
  out.Word(kDefaultCharset << 8);  // italic 0 in the low byte, the charset in the high byte
  out.Text(face);
  // The count in the header comes from this same list, and the items must follow in equal number.
  for (const res::ControlTemplate& control : tmpl.controls) WriteItem(out, control);
  return out.Take();
}

}  // namespace k52::platform
