// Fields keep their template places whatever the font: the clock field its
// gap to the offset field, the offset field its place beside the spinner; the
// text is drawn in the largest size of the dialog font that fits inside.

#include <QFontInfo>
#include <QFontMetrics>
#include <QTest>

#include "tests/gui/dialog_rig.h"

namespace k52::test {
namespace {

struct FitCase {
  const char* name;
  int id;
  int spinPos;  // saved offset
};

void PrintTo(const FitCase& c, std::ostream* os) { *os << c.name; }

class TextFitTest : public DialogRig, public testing::WithParamInterface<FitCase> {};

// True when the field shows the whole of `text`: with the cursor at the end,
// the field has not scrolled it, so the cursor stands the text's width right
// of where it stands at the start. The field is drawn before each reading:
// it scrolls as it paints.
bool ShowsWhole(QLineEdit& field, const QString& text) {
  field.setText(text);
  field.setCursorPosition(0);
  field.grab();
  const int start = field.inputMethodQuery(Qt::ImCursorRectangle).toRect().x();
  field.setCursorPosition(static_cast<int>(text.size()));
  field.grab();
  const int end = field.inputMethodQuery(Qt::ImCursorRectangle).toRect().x();
  return end - start == QFontMetrics(field.font()).horizontalAdvance(text);
}

// `shape` with every digit replaced by `digit`: the clock and the offset
// show any digit in any place.
QString WithDigit(const QString& shape, QChar digit) {
  QString text = shape;
  for (QChar& c : text)
    if (c.isDigit()) c = digit;
  return text;
}

// The digits (of '0' to '9') whose strings of `shape` the field cuts off.
QString CutDigits(QLineEdit& field, const QString& shape) {
  QString cut;
  for (char16_t d = u'0'; d <= u'9'; ++d)
    if (!ShowsWhole(field, WithDigit(shape, QChar(d)))) cut += QChar(d);
  return cut;
}

TEST_P(TextFitTest, TheFieldKeepsItsPlaceAndItsTextFitsInside) {
  const FitCase& c = GetParam();
  folder.Write("[SETTING]\nSPINPOS=" + std::to_string(c.spinPos) + "\n");
  clock.SetTime(kInstant + 6 * 3600 + 59 * 60 + 58);  // 04:20:28 UTC: wide digits
  CK52ShuttleDlg dialog(clock, profile);
  RunModal(dialog, [&] {
    platform::DialogWindow& w = Window(dialog);
    QLineEdit& field = Edit(w, c.id);
    const QRect clockPlace = Pixels(w, {5, 5, 30, 12}), offsetPlace = Pixels(w, {40, 5, 25, 12});
    if (c.id == res::IDC_EDIT_CLOCK) {
      EXPECT_EQ(field.geometry(), clockPlace);
      EXPECT_LT(field.geometry().right(), offsetPlace.left()) << "the gap to the offset field stays";
    } else {
      EXPECT_EQ(field.text(), QString::number(c.spinPos));
      EXPECT_EQ(field.geometry().left(), offsetPlace.left());
      EXPECT_EQ(field.geometry().right() + 1, Spinner(w).geometry().left()) << "its right border beside the spinner";
    }
    const QString shape = c.id == res::IDC_EDIT_CLOCK ? field.text() : QStringLiteral("500");
    const QString shown = field.text();
    const QFont chosen = field.font();
    EXPECT_EQ(CutDigits(field, shape), QString()) << "every text of its shape shows whole: " << shown.toStdString();
    const int pixels = QFontInfo(chosen).pixelSize();
    EXPECT_LE(pixels, QFontInfo(w.font()).pixelSize());
    if (pixels < QFontInfo(w.font()).pixelSize()) {
      QFont larger = chosen;
      larger.setPixelSize(pixels + 1);
      field.setFont(larger);
      EXPECT_NE(CutDigits(field, shape), QString()) << "the largest size that shows them: one pixel more cuts some";
      field.setFont(chosen);
    }
    field.setText(shown);
    QTest::keyClick(&w, Qt::Key_Escape);
  });
}

INSTANTIATE_TEST_SUITE_P(Fields, TextFitTest,
                         testing::Values(FitCase{"ClockField", res::IDC_EDIT_CLOCK, 0},
                                         FitCase{"OffsetAt0", res::IDC_EDIT_OFFSET, 0},
                                         FitCase{"OffsetAt42", res::IDC_EDIT_OFFSET, 42},
                                         FitCase{"OffsetAt500", res::IDC_EDIT_OFFSET, 500}),
                         [](const testing::TestParamInfo<FitCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace k52::test
