#include <gtest/gtest.h>

#include "ui/win32/main/form1.h"

TEST(Smoke, Builds) {
  mirabex::ui::win32::Form1 form;
  EXPECT_NE(form.Control("Command1"), nullptr);
}
