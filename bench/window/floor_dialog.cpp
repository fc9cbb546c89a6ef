// The floor the window is measured against: the cheapest Qt 6 dialog with the
// same controls, the same fixed rows and a 100 ms timer that sets the same
// HH:MM:SS clock text. It reads no settings and runs no engine.

#include <QApplication>
#include <QDateTime>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>
#include <QTreeWidget>

namespace {

// The rectangle is x, y, width and height in the dialog's coordinates, as the controls are direct
// children of the dialog.
struct Box {
  const char* planet;
  QRect rect;
};
struct Board {
  const char* spaceport;
  QPoint label;
  QRect list;
};

// The main window's places in pixels of a 7 × 13 dialog font.
constexpr Box kBoxes[] = {{"ポイーン", {9, 33, 402, 162}},
                          {"ゲルニア", {9, 203, 402, 163}},
                          {"ガルド", {9, 374, 201, 162}},
                          {"デゴ", {210, 374, 201, 162}},
                          {"ベネブ", {9, 544, 201, 163}}};
constexpr Board kBoards[] = {
    {"ポインドラ宇宙港", {18, 49}, {18, 65, 183, 122}},   {"ポンジャバ宇宙港", {219, 49}, {219, 65, 183, 122}},
    {"ソロネッツ宇宙港", {18, 219}, {18, 236, 183, 121}}, {"アクリル宇宙港", {219, 219}, {219, 236, 183, 121}},
    {"クロゴケ宇宙港", {9, 390}, {18, 406, 183, 122}},    {"ルボノス宇宙港", {219, 390}, {219, 406, 183, 122}},
    {"ヤースル宇宙港", {18, 561}, {18, 577, 183, 121}}};

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QDialog dialog;
  dialog.setWindowTitle("k52-window-floor");
  QFont font;
  // Qt falls back to the second family where the first is not installed.
  font.setFamilies({QStringLiteral("MS UI Gothic"), QStringLiteral("IPAPGothic")});
  font.setPointSize(9);
  dialog.setFont(font);
  // No layout manages the controls, so their absolute places hold only while the size is fixed.
  dialog.setFixedSize(418, 712);

  // The dialog owns the controls made with new and deletes them when it goes out of scope.
  auto* clock = new QLineEdit(&dialog);
  clock->setReadOnly(true);
  clock->setAlignment(Qt::AlignRight);
  clock->setGeometry(9, 8, 59, 20);
  auto* offset = new QSpinBox(&dialog);
  offset->setRange(0, 500);
  offset->setGeometry(70, 8, 61, 20);
  auto* close = new QPushButton("終了", &dialog);
  close->setGeometry(341, 8, 70, 25);
  QObject::connect(close, &QPushButton::clicked, &dialog, &QDialog::accept);

  // Made before the labels and lists, because later siblings are stacked above earlier ones; the
  // other way round the boxes would lie over the lists.
  for (const Box& box : kBoxes) (new QGroupBox(box.planet, &dialog))->setGeometry(box.rect);
  for (const Board& board : kBoards) {
    (new QLabel(board.spaceport, &dialog))->move(board.label);
    auto* list = new QTreeWidget(&dialog);
    list->setGeometry(board.list);
    list->setRootIsDecorated(false);
    list->setHeaderLabels({"時刻", "行先", "制限"});
    list->setColumnWidth(0, 40);
    list->setColumnWidth(1, 65);
    list->setColumnWidth(2, 55);
    // Rows run from 12:00 to 12:50; the minutes are padded to two digits, so row 1 gives 12:05.
    for (int row = 0; row < 11; ++row)
      new QTreeWidgetItem(list, {QString("12:%1").arg(row * 5, 2, 10, QChar('0')), "ゲルニア", "ルーキー"});
  }

  // Declared after the dialog and so destroyed before it: no tick can reach a deleted clock field.
  QTimer timer;
  QObject::connect(&timer, &QTimer::timeout, clock,
                   [clock] { clock->setText(QDateTime::currentDateTime().toString("HH:mm:ss")); });
  timer.start(100);
  dialog.show();
  // The dialog's own event loop also delivers the timer's ticks, so app.exec() is not needed; the
  // close button's accept ends it.
  return dialog.exec();
}
