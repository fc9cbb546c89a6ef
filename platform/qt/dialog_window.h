#pragma once
// The top-level widget of a running CDialog: it holds the controls made from
// the template, the dialog's timers and its frame position, and turns the
// toolkit's events into the dialog's handlers.

#include <QBasicTimer>
#include <QEventLoop>
#include <QWidget>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "platform/geometry.h"
#include "platform/icon.h"
#include "platform/qt/dialog_units.h"
#include "res/dialogs/dialog_template.h"

namespace k52::platform {

class CDialog;

class DialogWindow final : public QWidget {
 public:
  DialogWindow(const res::DialogTemplate& tmpl, CDialog& dialog, QWidget* owner);
  ~DialogWindow() override;

  const res::DialogTemplate& Template() const { return m_template; }
  DialogBaseUnits BaseUnits() const { return m_base; }
  // The control made for this id (the first one, for IDC_STATIC); nullptr when none.
  QWidget* Control(int id) const;
  const std::vector<std::pair<int, QWidget*>>& Controls() const { return m_controls; }

  // Whether the window system lets a client place its window (not so under Wayland).
  bool CanPlace() const { return m_bCanPlace; }
  static bool IsWayland();
  // Asks the window manager to keep the window above others, or no longer.
  void SetStaysOnTop(bool on);
  // The outer rectangle: the last one seen while shown, or the one asked for.
  CRect FrameRect() const;
  void MoveFrame(int x, int y, int width, int height);
  // Shows the window where the template places it once initialised.
  void ShowAfterInit();
  // Hides the window, keeping its last outer rectangle.
  void HideKeepingFrame();

  bool StartTimer(std::uintptr_t id, int elapseMs);
  bool StopTimer(std::uintptr_t id);
  // Delivers timer `id` to the dialog as the toolkit would.
  void DeliverTimer(std::uintptr_t id);
  // The toolkit's id of running timer `id`, or 0: what its timer events carry.
  int ToolkitTimerId(std::uintptr_t id) const;
  // Opens the window menu with its top-left at `globalPos`.
  void OpenWindowMenu(QPoint globalPos);
  bool IsPainting() const { return m_bPainting; }
  // The event loop of the window's modal run.
  QEventLoop& ModalLoop() { return m_modalLoop; }
  // Sets the window's icon; the same icon again changes nothing.
  void SetIcon(const IconHandle& icon);

 protected:
  bool event(QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  void timerEvent(QTimerEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  struct Timer {
    std::uintptr_t id;
    QBasicTimer timer;
  };

  QRect WorkArea() const;
  // Whether the window has moved since it was first painted where the window
  // system showed it: what only the user (or the window manager for them) does.
  bool MovedSinceShown() const;
  // While a box that blocks this window is up, gives it back the front and
  // the keyboard, as Windows does when its owner is clicked.
  void BringBlockingBoxForward();

  const res::DialogTemplate& m_template;
  CDialog& m_dialog;
  QWidget* m_owner;
  DialogBaseUnits m_base;
  std::vector<std::pair<int, QWidget*>> m_controls;
  std::vector<Timer> m_timers;
  bool m_bCanPlace;
  bool m_bPainting = false;
  QPoint m_createdAt;  // where the window system put it on creation
  QPoint m_framePos;   // outer top-left while hidden, or as asked for
  QMargins m_frameMargins;
  // The client area's top-left at the first paint since it was last placed.
  std::optional<QPoint> m_shownAt;
  QEventLoop m_modalLoop;
  IconHandle m_windowIcon;
};

}  // namespace k52::platform
