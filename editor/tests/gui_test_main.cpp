// Test entry of the GUI tests: the QApplication must outlive every widget and die before
// the program's static objects, so it lives on main's stack.
#include <gtest/gtest.h>

#include <QApplication>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
