#include "registry/keys/registered_owner.h"

#include <gtest/gtest.h>

#include "registry/api/registry_path.h"
#include "tests/support/registry_builder.h"

namespace mirabex::registry {
namespace {

constexpr const char* kNtKey = "HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion";
constexpr const char* kNtKey32 = "HKEY_LOCAL_MACHINE\\SOFTWARE\\Wow6432Node\\Microsoft\\Windows NT\\CurrentVersion";

TEST(WriteRegisteredOwner, WritesBothValuesInThe64BitView) {
  const auto registry = test::RegistryBuilder()
                            .String(kNtKey, "RegisteredOwner", "old")
                            .String(kNtKey32, "RegisteredOwner", "old 32")
                            .Build();
  EXPECT_TRUE(WriteRegisteredOwner(*registry, kNtKey, "Owner", "Organization", {}).written);
  EXPECT_EQ(ReadRegistryValue(*registry, kNtKey, "RegisteredOwner", {}), "Owner");
  EXPECT_EQ(ReadRegistryValue(*registry, kNtKey, "RegisteredOrganization", {}), "Organization");
  EXPECT_EQ(ReadRegistryValue(*registry, kNtKey32, "RegisteredOwner", {}), "old 32");
  EXPECT_EQ(ReadRegistryValue(*registry, kNtKey32, "RegisteredOrganization", {}), std::string(kReadFailureText));
  EXPECT_EQ(registry->OpenHandleCount(), 0u);
}

TEST(WriteRegisteredOwner, FailsWithoutCreatingOrChangingAnything) {
  const auto readOnly = test::RegistryBuilder(false).String(kNtKey, "RegisteredOwner", "old").Build();
  EXPECT_FALSE(WriteRegisteredOwner(*readOnly, kNtKey, "Owner", "Organization", {}).written);
  EXPECT_EQ(ReadRegistryValue(*readOnly, kNtKey, "RegisteredOwner", {}), "old");

  const auto withoutKey = test::RegistryBuilder().Key("HKEY_LOCAL_MACHINE\\SOFTWARE").Build();
  EXPECT_FALSE(WriteRegisteredOwner(*withoutKey, kNtKey, "Owner", "Organization", {}).written);
  EXPECT_EQ(ReadRegistryValue(*withoutKey, kNtKey, "RegisteredOwner", {}), std::string(kReadFailureText));
  EXPECT_EQ(withoutKey->OpenHandleCount(), 0u);
}

}  // namespace
}  // namespace mirabex::registry
