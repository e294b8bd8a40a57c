// The QApplication of the GUI tests, created by gui_test_main.cpp.
#pragma once

#include <QApplication>

namespace kerf::editor::testing {

inline QApplication& App() {
  return *qApp;
}

}  // namespace kerf::editor::testing
