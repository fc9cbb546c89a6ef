#include "platform/qt/dialog_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QGroupBox>
#include <QGuiApplication>
#include <QIcon>
#include <QKeyEvent>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QWindow>
#include <algorithm>

#include "platform/common/help.h"
#include "platform/common/window_placement.h"
#include "platform/dialog.h"
#include "platform/qt/control_factory.h"
#include "platform/qt/dialog_font.h"
#include "platform/qt/frame_extents.h"
#include "platform/qt/icon_data.h"
#include "platform/qt/qt_text.h"
#include "platform/qt/report_list.h"
#include "platform/qt/window_menu.h"
#include "platform/win_app.h"

namespace k52::platform {

namespace {

Qt::WindowFlags FlagsFor(const res::DialogTemplate& tmpl, bool owned) {
  // A caption with the title and no minimize or maximize button. The close
  // hint stays even without a system menu: X window managers tie the close
  // request (Alt+F4, the task bar's close) to the function that also draws the
  // close button, and a close request must reach the dialog. An unowned window
  // is a plain top-level window, so that it keeps its own task-bar entry and is
  // not kept above others.
  Qt::WindowFlags flags =
      (owned ? Qt::Dialog : Qt::Window) | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint;
  if (tmpl.style & res::WS_SYSMENU) flags |= Qt::WindowSystemMenuHint;
  return flags;
}

// How long a window waits for the window manager to tell its frame.
constexpr int kFrameExtentsWaitMs = 500;

CRect ToCRect(const QRect& r) { return {r.left(), r.top(), r.left() + r.width(), r.top() + r.height()}; }

// The toolkit keeps a window's place in int rectangles whose far edges (and
// scaled copies) overflow near the ends of the int range. It is given places
// no farther out than this, which is beyond every screen.
constexpr int kPlaceLimit = 1 << 24;

QPoint Placeable(int x, int y) {
  return {std::clamp(x, -kPlaceLimit, kPlaceLimit), std::clamp(y, -kPlaceLimit, kPlaceLimit)};
}

}  // namespace

DialogWindow::DialogWindow(const res::DialogTemplate& tmpl, CDialog& dialog, QWidget* owner)
    : QWidget(owner, FlagsFor(tmpl, owner != nullptr)),
      m_template(tmpl),
      m_dialog(dialog),
      m_owner(owner),
      m_bCanPlace(!IsWayland()) {
  // An owned dialog blocks input to its owner while it runs, leaving the
  // owner's look and its timers alone.
  if (owner) setWindowModality(Qt::WindowModal);
  const QFont font = DialogFont(tmpl.font);
  setFont(font);
  m_base = BaseUnitsOf(font);
  setWindowTitle(ToQString(tmpl.caption));
  const CRect client = MapDialogRect({0, 0, tmpl.rect.cx, tmpl.rect.cy}, m_base);
  setFixedSize(client.Width(), client.Height());
  m_controls.reserve(tmpl.controls.size());
  for (const res::ControlTemplate& control : tmpl.controls) {
    m_controls.emplace_back(control.id,
                            CreateControl(control, m_base, this, [this](int id) { m_dialog.OnCommand(id); }));
    if (auto* list = dynamic_cast<ReportList*>(m_controls.back().second)) {
      connect(list, &QAbstractItemView::doubleClicked, this,
              [this, id = control.id](const QModelIndex& index) { m_dialog.OnItemDoubleClick(id, index.row()); });
    }
  }
  m_createdAt = WorkArea().topLeft();
  m_framePos = m_createdAt;
  // The window manager tells a window's frame only once it is shown; until
  // then the owner's frame, drawn by the same window manager, stands in, so
  // that a dialog placed before it is shown keeps its frame in the work area.
  if (owner && owner->windowHandle()) m_frameMargins = owner->windowHandle()->frameMargins();
  if (m_bCanPlace) move(m_createdAt);
}

DialogWindow::~DialogWindow() = default;

bool DialogWindow::IsWayland() { return QGuiApplication::platformName().startsWith(QLatin1String("wayland")); }

void DialogWindow::SetStaysOnTop(bool on) {
  Qt::WindowFlags flags = windowFlags();
  if (flags.testFlag(Qt::WindowStaysOnTopHint) == on) return;
  flags.setFlag(Qt::WindowStaysOnTopHint, on);
  // Changing the widget's flags would make a new native window, hiding and
  // showing it again; the native window takes the new state as it stands
  // (on X11, a change of _NET_WM_STATE_ABOVE asked of the window manager).
  overrideWindowFlags(flags);
  if (QWindow* window = windowHandle()) window->setFlags(flags);
}

QWidget* DialogWindow::Control(int id) const {
  const auto found =
      std::find_if(m_controls.begin(), m_controls.end(), [id](const auto& control) { return control.first == id; });
  return found == m_controls.end() ? nullptr : found->second;
}

QRect DialogWindow::WorkArea() const {
  QScreen* screen = m_owner ? m_owner->screen() : QGuiApplication::primaryScreen();
  return screen ? screen->availableGeometry() : QRect();
}

CRect DialogWindow::FrameRect() const {
  const bool shown = isVisible() && windowHandle();
  const QMargins margins = shown ? windowHandle()->frameMargins() : m_frameMargins;
  // Once the user has moved the window, where it is counts. Until then the
  // place asked for does, even where the window system could not take it
  // (X keeps 16-bit places, the toolkit is given none beyond kPlaceLimit, a
  // window manager brings the window into view), so that a saved place
  // survives a run as it was.
  QPoint topLeft = m_framePos;
  if (shown && m_bCanPlace && MovedSinceShown()) topLeft = frameGeometry().topLeft();
  return {topLeft.x(), topLeft.y(), WrappingSum(topLeft.x(), width() + margins.left() + margins.right()),
          WrappingSum(topLeft.y(), height() + margins.top() + margins.bottom())};
}

bool DialogWindow::MovedSinceShown() const { return m_shownAt && geometry().topLeft() != *m_shownAt; }

void DialogWindow::MoveFrame(int x, int y, int width, int height) {
  const CRect current = FrameRect();
  // Where the window system puts it now is the toolkit's doing, not the user's.
  m_shownAt.reset();
  const int clientWidth = width - (current.Width() - this->width());
  const int clientHeight = height - (current.Height() - this->height());
  if (clientWidth != this->width() || clientHeight != this->height())
    setFixedSize(std::max(clientWidth, 0), std::max(clientHeight, 0));
  m_framePos = QPoint(x, y);
  const QPoint placed = Placeable(x, y);
  // Under Wayland the compositor places windows; the position asked for is
  // kept as the window's own, so that it is what reads back.
  if (!m_bCanPlace) return;
  // The toolkit places a window by its frame until the native window exists.
  // Once it does, X11 places the window's client area where it is asked to
  // (the toolkit knows no frame until the window is shown), so a hidden
  // native window is placed by the frame it expects.
  if (testAttribute(Qt::WA_WState_Created) && !isVisible() && QGuiApplication::platformName() == u"xcb") {
    move(placed + QPoint(m_frameMargins.left(), m_frameMargins.top()));
  } else {
    move(placed);
  }
}

void DialogWindow::ShowAfterInit() {
  const PlacementState state{isVisible(), FrameRect().left != m_createdAt.x() || FrameRect().top != m_createdAt.y(),
                             // A modal run blocks its owner, so the owner counts as disabled.
                             false};
  if (m_bCanPlace && ShouldCentre(m_template, state)) {
    // The frame this window will get, where the window manager tells it
    // beforehand; else the owner's stands in (or none).
    // create(), not winId(): a widget asked for its id is made a native
    // window for good, and with it every other child of its parent.
    create();
    if (QWindow* handle = windowHandle()) {
      if (const auto extents = AskFrameExtents(*handle, kFrameExtentsWaitMs)) m_frameMargins = *extents;
    }
    const CRect workArea = ToCRect(WorkArea());
    const CRect over = m_owner ? ToCRect(m_owner->frameGeometry()) : workArea;
    const CRect outer = FrameRect();
    const CPoint topLeft = CentredTopLeft(outer, over, workArea);
    MoveFrame(topLeft.x, topLeft.y, outer.Width(), outer.Height());
  }
  show();
  activateWindow();
}

void DialogWindow::HideKeepingFrame() {
  if (isVisible() && windowHandle()) {
    const CRect frame = FrameRect();
    m_framePos = QPoint(frame.left, frame.top);
    m_frameMargins = windowHandle()->frameMargins();
  }
  m_shownAt.reset();
  hide();
}

bool DialogWindow::StartTimer(std::uintptr_t id, int elapseMs) {
  auto found = std::find_if(m_timers.begin(), m_timers.end(), [id](const Timer& t) { return t.id == id; });
  if (found == m_timers.end()) found = m_timers.insert(m_timers.end(), Timer{id, {}});
  found->timer.start(std::max(elapseMs, 0), this);
  return true;
}

bool DialogWindow::StopTimer(std::uintptr_t id) {
  const auto found = std::find_if(m_timers.begin(), m_timers.end(), [id](const Timer& t) { return t.id == id; });
  if (found == m_timers.end()) return false;
  m_timers.erase(found);
  return true;
}

void DialogWindow::DeliverTimer(std::uintptr_t id) { m_dialog.OnTimer(id); }

int DialogWindow::ToolkitTimerId(std::uintptr_t id) const {
  const auto found = std::find_if(m_timers.begin(), m_timers.end(), [id](const Timer& t) { return t.id == id; });
  return found == m_timers.end() || !found->timer.isActive() ? 0 : found->timer.timerId();
}

void DialogWindow::timerEvent(QTimerEvent* event) {
  const auto found = std::find_if(m_timers.begin(), m_timers.end(),
                                  [event](const Timer& t) { return t.timer.timerId() == event->timerId(); });
  if (found == m_timers.end()) return QWidget::timerEvent(event);
  DeliverTimer(found->id);
}

void DialogWindow::OpenWindowMenu(QPoint globalPos) {
  const CMenu* menu = m_dialog.GetSystemMenu(false);
  if (!menu || menu->GetMenuItemCount() == 0) return;
  auto* popup = new QMenu(this);
  popup->setAttribute(Qt::WA_DeleteOnClose);
  // The command runs once the menu has closed, as a system command would.
  FillWindowMenu(*popup, menu->Items(), [this](std::uintptr_t id) {
    QMetaObject::invokeMethod(
        this, [this, id] { m_dialog.OnSysCommand(static_cast<unsigned>(id), 0); }, Qt::QueuedConnection);
  });
  popup->popup(globalPos);
}

bool DialogWindow::event(QEvent* event) {
  // A blocked window gets no mouse events, but the window manager still
  // activates it when it is clicked.
  if (event->type() == QEvent::WindowActivate) BringBlockingBoxForward();
  return QWidget::event(event);
}

void DialogWindow::BringBlockingBoxForward() {
  QWidget* box = QApplication::activeModalWidget();
  if (!box || box == this || !box->isVisible()) return;
  const bool blocksThis =
      box->windowModality() == Qt::ApplicationModal || (box->parentWidget() && box->parentWidget()->window() == this);
  if (!blocksThis) return;
  // After the window manager has finished with this activation.
  QTimer::singleShot(0, box, [box] {
    box->raise();
    box->activateWindow();
  });
}

void DialogWindow::keyPressEvent(QKeyEvent* event) {
  switch (event->key()) {
    case Qt::Key_Escape:
      m_dialog.OnCommand(res::IDCANCEL);
      return;
    case Qt::Key_Return:
    case Qt::Key_Enter: {
      // Enter gives the default button's command, IDOK where there is none.
      int command = res::IDOK;
      for (const auto& [id, widget] : m_controls)
        if (auto* button = qobject_cast<QPushButton*>(widget); button && button->isDefault()) command = id;
      m_dialog.OnCommand(command);
      return;
    }
    case Qt::Key_Menu:
      OpenWindowMenu(mapToGlobal(QPoint(0, 0)));
      return;
    case Qt::Key_F1:
      // F1 asks for this dialog's topic; with Shift, Ctrl or Alt held it is
      // an ordinary key.
      if (!(event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier))) {
        if (CWinApp* app = AfxGetApp()) app->OnHelp(DialogHelpContext(m_template.id), m_dialog);
        return;
      }
      [[fallthrough]];
    default:
      QWidget::keyPressEvent(event);
  }
}

void DialogWindow::closeEvent(QCloseEvent* event) {
  // The window stays until the modal run ends; a close request from the
  // window manager ends the run as Esc does.
  event->ignore();
  m_dialog.OnCommand(res::IDCANCEL);
}

void DialogWindow::contextMenuEvent(QContextMenuEvent* event) {
  if (event->reason() != QContextMenuEvent::Mouse) {
    OpenWindowMenu(mapToGlobal(QPoint(0, 0)));
    return;
  }
  // Only the dialog's own background opens the window menu; a group box is
  // only a frame drawn on it.
  QWidget* child = childAt(event->pos());
  if (child && !qobject_cast<QGroupBox*>(child)) {
    event->ignore();
    return;
  }
  OpenWindowMenu(event->globalPos());
}

void DialogWindow::paintEvent(QPaintEvent*) {
  // The first paint comes once the window system has mapped and placed the
  // window: where it stands then is where it was shown.
  if (!m_shownAt && isVisible()) m_shownAt = geometry().topLeft();
  m_bPainting = true;
  m_dialog.OnPaint();
  m_bPainting = false;
}

void DialogWindow::SetIcon(const IconHandle& icon) {
  // The toolkit keeps one icon per window and picks the size it needs.
  if (icon == m_windowIcon) return;
  m_windowIcon = icon;
  setWindowIcon(icon.Data() ? icon.Data()->Icon() : QIcon());
}

}  // namespace k52::platform
