#pragma once

// The shared fixtures (hives and Wine files made by others) may be missing on
// a machine that has only this repository: tests that need them skip then.

#include <gtest/gtest.h>

#include <filesystem>

namespace mirabex::test {

inline bool FixturesPresent() { return std::filesystem::is_directory(MIRABEX_FIXTURES_DIR); }

}  // namespace mirabex::test

#define MIRABEX_SKIP_WITHOUT_FIXTURES()                                                                    \
  do {                                                                                                     \
    if (!::mirabex::test::FixturesPresent()) {                                                             \
      GTEST_SKIP() << "the shared fixtures are missing (" MIRABEX_FIXTURES_DIR "), and this test needs them"; \
    }                                                                                                      \
  } while (false)
