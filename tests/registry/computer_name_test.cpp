#include "registry/keys/computer_name.h"

#include <gtest/gtest.h>

#include "tests/support/registry_builder.h"

namespace mirabex::registry {
namespace {

using test::RegistryBuilder;

TEST(ComputerName, FollowsTheCurrentControlSet) {
  auto selected = RegistryBuilder()
                      .Dword("HKEY_LOCAL_MACHINE\\SYSTEM\\Select", "Current", 2)
                      .String("HKEY_LOCAL_MACHINE\\SYSTEM\\ControlSet001\\Control\\ComputerName\\ComputerName",
                              "ComputerName", "OLD")
                      .String("HKEY_LOCAL_MACHINE\\SYSTEM\\ControlSet002\\Control\\ComputerName\\ComputerName",
                              "ComputerName", "CURRENT")
                      .Build();
  EXPECT_EQ(ComputerNameInRegistry(*selected), "CURRENT");
  auto live = RegistryBuilder()
                  .String("HKEY_LOCAL_MACHINE\\SYSTEM\\CurrentControlSet\\Control\\ComputerName\\ComputerName",
                          "ComputerName", "LIVE")
                  .Build();
  EXPECT_EQ(ComputerNameInRegistry(*live), "LIVE");
  auto none = RegistryBuilder().Key("HKEY_LOCAL_MACHINE\\SYSTEM").Build();
  EXPECT_EQ(ComputerNameInRegistry(*none), "");
}

}  // namespace
}  // namespace mirabex::registry
