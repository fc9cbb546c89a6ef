// Fields keep their template places whatever the font: the clock field its
// gap to the offset field, the offset field its place beside the spinner; the
// text is drawn in the largest size of the dialog font that fits inside.

#include <QFontInfo>
#include <QFontMetrics>
#include <QTest>

#include "platform/text_fit.h"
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

// Every digit string of the text's shape fits: the widest digit in each place.
int WidestAdvance(const QFont& font, const QString& text) {
  const QFontMetrics metrics(font);
  int digit = 0;
  for (char16_t d = u'0'; d <= u'9'; ++d) digit = std::max(digit, metrics.horizontalAdvance(QChar(d)));
  int width = 0;
  for (QChar c : text) width += c.isDigit() ? digit : metrics.horizontalAdvance(c);
  return width;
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
    EXPECT_LE(WidestAdvance(field.font(), shape), platform::TextRoom(field)) << field.text().toStdString();
    const int pixels = QFontInfo(field.font()).pixelSize();
    EXPECT_LE(pixels, QFontInfo(w.font()).pixelSize());
    if (pixels < QFontInfo(w.font()).pixelSize()) {
      QFont larger = field.font();
      larger.setPixelSize(pixels + 1);
      EXPECT_GT(WidestAdvance(larger, shape), platform::TextRoom(field)) << "the largest size that fits";
    }
    QTest::keyClick(&w, Qt::Key_Escape);
  });
}

INSTANTIATE_TEST_SUITE_P(
    Fields, TextFitTest,
    testing::Values(FitCase{"ClockField", res::IDC_EDIT_CLOCK, 0}, FitCase{"OffsetAt0", res::IDC_EDIT_OFFSET, 0},
                    FitCase{"OffsetAt42", res::IDC_EDIT_OFFSET, 42}, FitCase{"OffsetAt500", res::IDC_EDIT_OFFSET, 500}),
    [](const testing::TestParamInfo<FitCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace k52::test
