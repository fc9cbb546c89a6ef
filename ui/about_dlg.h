#pragma once
// The about box: the program icon, the product name with its version and a
// notice line, over the main window. It holds no state and changes nothing.

#include "platform/dialog.h"

namespace k52 {

class CAboutDlg : public platform::CDialog {
 public:
  // On template 100, owned by the dialog running when DoModal starts (the
  // main window). Creates no window.
  CAboutDlg();
  ~CAboutDlg() override;

 protected:
  // Binds no control: the box only shows its template.
  void DoDataExchange(platform::CDataExchange* pDX) override;
};

}  // namespace k52
