// The process's one application object, built before the main entry of
// either system: main() on Linux, wWinMain in the Windows back end.

#include "app/k52shuttle_app.h"

namespace {

k52::CK52ShuttleApp theApp;

}  // namespace
