#pragma once
// CWinApp: the process's one application object, constructed before main.
// AfxWinMain starts the toolkit and runs the object's start-up.

namespace k52::platform {

class CWnd;

class CWinApp {
 public:
  // Becomes the process's application object.
  CWinApp();
  CWinApp(const CWinApp&) = delete;
  CWinApp& operator=(const CWinApp&) = delete;
  virtual ~CWinApp();

  // The start-up. True runs the toolkit's event loop afterwards; false ends
  // the process's run at once.
  virtual bool InitInstance() { return true; }
  // The exit status.
  virtual int ExitInstance() { return 0; }

  // The main dialog while it runs.
  CWnd* m_pMainWnd = nullptr;
};

CWinApp* AfxGetApp();

// Starts the toolkit on the desktop's window system, handing it no argument
// but `programName`; makes SIGINT, SIGTERM and SIGHUP end the running dialogs
// as Esc does; runs InitInstance and returns ExitInstance's status. Without a
// window system it writes one line to standard error and returns 1.
int AfxWinMain(const char* programName);

}  // namespace k52::platform
