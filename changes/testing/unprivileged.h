// Running part of a test as a user whom file permissions bind, also when the tests run as root
// (whom they do not).
#pragma once

#include <gtest/gtest.h>

#include <functional>

namespace changes::testing {

enum class Unprivileged {
  kHeld,        // the body ran and none of its checks failed
  kFailed,      // a check in the body failed (its failure is printed where it happened)
  kCannotDrop,  // running as root, the user and group 65534 (nobody) could not be taken
};

// Runs `body` as an unprivileged user. When the tests already run as one, it runs here, in the
// current directory. As root it runs in a child process that has taken the user and group
// 65534, with a new folder of that user's under the temporary directory as its current
// directory and as its TMPDIR (removed afterwards); the body is to use names relative to it or
// make its scratch folders in it. Where that user cannot reach the folder (a temporary directory
// of root's alone), the user counts as one that cannot be taken.
Unprivileged RunUnprivileged(const std::function<void()>& body);

}  // namespace changes::testing

// Runs the body (a lambda) unprivileged as a check of the test: skipped where root cannot drop to
// nobody, failed where a check of the body failed.
#define EXPECT_HOLDS_UNPRIVILEGED(...)                                                   \
  do {                                                                                   \
    const ::changes::testing::Unprivileged outcome =                                     \
        ::changes::testing::RunUnprivileged(__VA_ARGS__);                                \
    if (outcome == ::changes::testing::Unprivileged::kCannotDrop) {                      \
      GTEST_SKIP() << "running as root, the user 65534 (nobody) cannot be taken";        \
    }                                                                                    \
    EXPECT_EQ(outcome, ::changes::testing::Unprivileged::kHeld) << "the failures above"; \
  } while (false)
