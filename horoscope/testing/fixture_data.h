// A test that runs in an empty directory of its own, with the fixture texts of testing/data
// (sign files, charts, key) as the program's data directory.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "common/testing/scratch_dir.h"

class FixtureDataTest : public ::testing::Test {
 protected:
  explicit FixtureDataTest(const char* name) : name_(name) {}
  void SetUp() override {
    root = testing_files::MakeScratchDir(name_);
    old = std::filesystem::current_path();
    std::filesystem::current_path(root);
    setenv("HOROSCOPE_DATA", HOROSCOPE_TESTING_DATA, 1);
  }
  void TearDown() override {
    std::filesystem::current_path(old);
    unsetenv("HOROSCOPE_DATA");
    std::filesystem::remove_all(root);
  }
  std::filesystem::path root, old;

 private:
  std::string name_;
};
