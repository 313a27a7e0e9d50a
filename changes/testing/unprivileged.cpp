/*
 * Runs a test body under a user whom file permissions bind and reduces the result to one of three
 * outcomes. Without root the body runs in this process. As root it runs in a forked child, whose
 * exit status brings the outcome back: 0 for held, 77 for a user that could not be taken, anything
 * else for failed.
 */
#include "testing/unprivileged.h"

#include <grp.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace changes::testing {
namespace {

constexpr uid_t kNobody = 65534;
constexpr int kCannotDropStatus = 77;

}  // namespace

Unprivileged RunUnprivileged(const std::function<void()>& body) {
  if (::geteuid() != 0) {
    const bool before = ::testing::Test::HasFailure();
    body();
    return ::testing::Test::HasFailure() && !before ? Unprivileged::kFailed : Unprivileged::kHeld;
  }
  std::string dir = (std::filesystem::temp_directory_path() / "changes-unprivileged-XXXXXX");
  if (::mkdtemp(dir.data()) == nullptr || ::chown(dir.c_str(), kNobody, kNobody) != 0) {
    return Unprivileged::kCannotDrop;
  }
  // Empty the stdio buffers before the fork, or the child would inherit pending output and print
  // it a second time.
  std::fflush(nullptr);
  const bool before = ::testing::Test::HasFailure();
  const pid_t child = ::fork();
  if (child == 0) {
    // The folder is the temporary folder too, so that a scratch folder the body makes is its
    // user's, wherever TMPDIR points (a folder of root's that nobody may write in).
    if (::chdir(dir.c_str()) != 0 || ::setenv("TMPDIR", dir.c_str(), 1) != 0 ||
        ::setgroups(0, nullptr) != 0 || ::setgid(kNobody) != 0 || ::setuid(kNobody) != 0 ||
        ::geteuid() != kNobody || ::access(dir.c_str(), W_OK | X_OK) != 0) {
      ::_exit(kCannotDropStatus);
    }
    body();
    // _exit does not flush stdio, so without this the body's failure messages could be lost.
    std::fflush(nullptr);
    ::_exit(::testing::Test::HasFailure() && !before ? 1 : 0);
  }
  int status = 0;
  const bool waited = child > 0 && ::waitpid(child, &status, 0) == child;
  std::error_code ignored;
  std::filesystem::remove_all(dir, ignored);
  if (waited && WIFEXITED(status) && WEXITSTATUS(status) == 0) return Unprivileged::kHeld;
  if (waited && WIFEXITED(status) && WEXITSTATUS(status) == kCannotDropStatus) {
    return Unprivileged::kCannotDrop;
  }
  // A failed fork or wait and a child killed by a signal end here too.
  return Unprivileged::kFailed;
}

}  // namespace changes::testing
