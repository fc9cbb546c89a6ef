#pragma once
// CDialog: a dialog built from a dialog template and run modally on a nested
// event loop. DoModal creates the window hidden with all its controls, calls
// OnInitDialog, shows the window (centred where the template asks for it) and
// returns once EndDialog was called; OnDestroy runs while the controls still
// exist. Everything happens on the window thread, one handler at a time.

#include <cstdint>
#include <vector>

#include "platform/icon.h"
#include "platform/menu.h"
#include "platform/wnd.h"

namespace k52::platform {

class CDialog;
class DialogWindow;
struct ModalRun;

class CDataExchange {
 public:
  CDataExchange(CDialog& dialog, bool saveAndValidate) : m_pDlgWnd(&dialog), m_bSaveAndValidate(saveAndValidate) {}
  CDialog* m_pDlgWnd;
  bool m_bSaveAndValidate;
};

// Binds `control` to the dialog's control with this id; a wrapper already
// bound stays as it is.
void DDX_Control(CDataExchange* pDX, int nIDC, CWnd& control);

class CDialog : public CWnd {
 public:
  // Names the template; creates no window. The owner is `parent`, or else the
  // innermost dialog running when DoModal starts.
  explicit CDialog(int nIDTemplate, CWnd* parent = nullptr);
  ~CDialog() override;

  // Runs the dialog; returns the EndDialog result, or -1 when the template is
  // missing or no window can be made.
  int DoModal();
  // Ends the modal run with this result once the current handler returns.
  void EndDialog(int nResult);

  // Starts timer `id`, or restarts it when it runs: OnTimer(id) every
  // `elapseMs` milliseconds from now on.
  bool SetTimer(std::uintptr_t id, unsigned elapseMs);
  bool KillTimer(std::uintptr_t id);

  // The window menu, opened by a right-click on the dialog's background or by
  // the Menu key; nullptr while the dialog has no window.
  CMenu* GetSystemMenu(bool revert);
  // The caption and task-bar icon (big) and the small window icon.
  void SetIcon(const IconHandle& icon, bool bigIcon);
  bool IsIconic() const;
  CRect GetClientRect() const;

  // Keeps the window above the windows that are not kept above themselves,
  // or lets it go back among them; before the window is shown, this is how it
  // will be shown. False, changing nothing, where the window system does not
  // let a program ask for it (Wayland).
  bool SetTopMost(bool topMost);
  // Whether SetTopMost can work on this window system.
  static bool CanSetTopMost();

  // Calls DoDataExchange; false when the dialog has no window.
  bool UpdateData(bool saveAndValidate = true);

  // Ends every running dialog, innermost first, as Esc would (OnCancel).
  static void CancelRunningDialogs();

 protected:
  // Binds the members (DoDataExchange); returns true.
  virtual bool OnInitDialog();
  virtual void DoDataExchange(CDataExchange* pDX);
  // The Enter key and IDOK: EndDialog(IDOK) after a data exchange.
  virtual void OnOK();
  // Esc, IDCANCEL and a close request from the window manager: EndDialog(IDCANCEL).
  virtual void OnCancel();
  // A control's command: IDOK and IDCANCEL go to OnOK and OnCancel.
  virtual void OnCommand(int id);
  virtual void OnTimer(std::uintptr_t id);
  // A double-click on row `nItem` of the list control `nIDCtrl` (not on the
  // list's empty space below its rows).
  virtual void OnItemDoubleClick(int nIDCtrl, int nItem);
  virtual void OnSysCommand(unsigned id, std::intptr_t lParam);
  virtual void OnPaint();
  // Called after the window is hidden and before its controls go.
  virtual void OnDestroy();

 private:
  friend class DialogWindow;
  friend struct DialogCalls;  // each back end's calls for the shared parts
  friend void DDX_Control(CDataExchange*, int, CWnd&);

  void BindControl(int id, CWnd& control);
  void ReleaseWindow();
  // The window that a run starting now is owned by (see the constructor).
  void* ModalOwner() const;

  int m_nIDTemplate;
  CWnd* m_pParentWnd;
  DialogWindow* m_pWindow = nullptr;
  ModalRun* m_pRun = nullptr;  // set while DoModal runs
  CMenu m_systemMenu;
  std::vector<CWnd*> m_boundControls;
};

}  // namespace k52::platform
