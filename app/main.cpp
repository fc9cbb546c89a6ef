// The program: the application object, built before main, and the entry that
// starts the toolkit and runs it. The command line is not read.

#include "app/k52shuttle_app.h"
#include "platform/win_app.h"

namespace {

k52::CK52ShuttleApp theApp;

}  // namespace

int main() { return k52::platform::AfxWinMain("K52ShuttleNavigate"); }
