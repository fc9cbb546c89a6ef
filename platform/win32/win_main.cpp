// The Windows entry of the GUI program: the application object is already
// built, as a static object of the program; the command line is not read.

#include "platform/win32/win32_api.h"
#include "platform/win_app.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) { return k52::platform::AfxWinMain("K52ShuttleNavigate"); }
