#include "registry/keys/product_key_reader.h"

#include <gtest/gtest.h>

#include "core/product_key_decoder.h"
#include "registry/api/registry_path.h"
#include "tests/support/product_key_encoder.h"
#include "tests/support/registry_builder.h"

namespace mirabex::registry {
namespace {

using test::MakeDigitalProductId;
using test::RegistryBuilder;

constexpr const char* kNt = "HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion";
constexpr const char* kKey = "M7RBX-D3MQ8-TK6PF-WJ2HC-V9YG4";

// The key of a record cut after `size` bytes: what is missing counts as zero.
std::string KeyOfShortRecord(std::size_t size) {
  EncodedKey key = test::EncodeProductKey(kKey);
  for (std::size_t i = size - kEncodedKeyOffset; i < key.size(); ++i) key[i] = 0;
  return DecodeProductKey(key);
}

TEST(ProductKeyReader, ReadsRecordsUpTo164BytesFromTheSixtyFourBitView) {
  struct Case {
    std::size_t size;
    std::string expected;
  } cases[] = {
      {164, kKey},
      {100, kKey},
      {60, KeyOfShortRecord(60)},
      {165, "Could not Read Product Key"},
  };
  for (const Case& c : cases) {
    auto registry =
        RegistryBuilder().Value(kNt, "DigitalProductId", kRegBinary, MakeDigitalProductId(kKey, c.size)).Build();
    EXPECT_EQ(sGetXPCDKey(*registry), c.expected) << c.size;
  }
  auto sixtyFour = RegistryBuilder()
                       .Value(kNt, "DigitalProductId", kRegBinary, MakeDigitalProductId(kKey))
                       .Value("HKEY_LOCAL_MACHINE\\SOFTWARE\\Wow6432Node\\Microsoft\\Windows NT\\CurrentVersion",
                              "DigitalProductId", kRegBinary, MakeDigitalProductId("BBBBB-BBBBB-BBBBB-BBBBB-BBBBB"))
                       .Build();
  EXPECT_EQ(sGetXPCDKey(*sixtyFour), kKey);
  auto noKey = RegistryBuilder().Key("HKEY_LOCAL_MACHINE\\SOFTWARE").Build();
  EXPECT_EQ(sGetXPCDKey(*noKey), "Could not Read Product Key");
}

TEST(ProductKeyReader, AThousandReadsLeaveNoKeyOpen) {
  auto registry = RegistryBuilder()
                      .Value(kNt, "DigitalProductId", kRegBinary, MakeDigitalProductId(kKey))
                      .String(kNt, "ProductId", "55274-640-1011873-23081")
                      .Build();
  for (int i = 0; i < 1000; ++i) {
    ASSERT_EQ(sGetXPCDKey(*registry), kKey);
    ReadRegistryValue(*registry, kNt, "ProductId", {});
  }
  EXPECT_EQ(registry->OpenHandleCount(), 0u);
}

}  // namespace
}  // namespace mirabex::registry
