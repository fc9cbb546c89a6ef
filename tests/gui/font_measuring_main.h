#pragma once
// The main of a real-window test: this process only measures fonts, in the
// locale the program under test gets, on Qt's offscreen platform; the
// program gets the X display.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <QApplication>

namespace k52::test {

inline int FontMeasuringMain(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  setenv("LC_ALL", "C.UTF-8", 1);
  unsetenv("LANGUAGE");
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  return RUN_ALL_TESTS();
}

}  // namespace k52::test
