#pragma once
// The steps of a modal run that are calls of the toolkit, asked for by the
// parts of CDialog that both back ends share (common/dialog.cpp); each back
// end implements them over its own windows.

namespace k52::platform {

class CDialog;

// The state of one modal run, on DoModal's stack while it runs.
struct ModalRun {
  bool ended = false;
  int result = -1;
};

struct DialogCalls {
  // The top-level window that holds `window`, a bound window's handle.
  static void* TopLevelOf(void* window);
  // The control with this id in the running dialog's window; null when none.
  static void* ControlOf(const CDialog& dialog, int id);
  // Leaves the dialog's modal loop, once EndDialog has marked the run ended
  // with `result`.
  static void LeaveModalLoop(CDialog& dialog, int result);
  // Gives the window back the system's own window menu, where it has one.
  static void ResetSystemMenu(CDialog& dialog);
};

}  // namespace k52::platform
