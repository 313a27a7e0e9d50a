// The running test's name, for folders of its own.
#pragma once

#include <gtest/gtest.h>

#include <string>

namespace changes::testing {

// "Suite_Name" of the running test, usable as a folder name.
inline std::string CurrentTestName() {
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  std::string name = std::string(info->test_suite_name()) + "_" + info->name();
  for (char& c : name) {
    if (c == '/') c = '_';
  }
  return name;
}

}  // namespace changes::testing
