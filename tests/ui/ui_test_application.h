#pragma once

#include <QApplication>
#include <gtest/gtest.h>

namespace mirabex::test {

// The one application object that widget tests need, made on first use and
// kept for the whole run.
inline QApplication& UiTestApplication() {
  static int argc = 1;
  static char name[] = "ui_tests";
  static char* argv[] = {name, nullptr};
  static QApplication* application = new QApplication(argc, argv);
  return *application;
}

// A test whose members may be widgets: the application exists before them.
class UiTest : public ::testing::Test {
 protected:
  UiTest() { UiTestApplication(); }
};

}  // namespace mirabex::test
