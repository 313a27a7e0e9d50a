#include "common/posix_io.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "common/testing/scratch_dir.h"

namespace common {
namespace {

// A pipe in non-blocking mode that fills up: the write waits until the reader has taken
// everything, and every byte arrives in order.
TEST(WriteAll, WaitsOnAFullNonBlockingPipeAndWritesEverything) {
  int fds[2];
  ASSERT_EQ(::pipe(fds), 0);
  ::fcntl(fds[1], F_SETFL, ::fcntl(fds[1], F_GETFL) | O_NONBLOCK);
  std::string bytes(1 << 20, '\0');
  for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 7);
  std::string got;
  std::thread reader([&] {
    char buffer[4096];
    for (ssize_t n; (n = ::read(fds[0], buffer, sizeof buffer)) > 0;) got.append(buffer, n);
  });
  EXPECT_TRUE(WriteAll(fds[1], bytes));
  ::close(fds[1]);
  reader.join();
  ::close(fds[0]);
  EXPECT_EQ(got, bytes);
}

TEST(WriteAll, FailsOnADeviceThatIsFull) {
  const int fd = ::open("/dev/full", O_WRONLY);
  if (fd < 0) GTEST_SKIP() << "no /dev/full";
  const Status written = WriteAll(fd, "text");
  ASSERT_FALSE(written);
  EXPECT_EQ(written.error().code, ENOSPC);
  EXPECT_EQ(written.error().Reason(), "No space left on device");
  ::close(fd);
}

// In a child, so that the test's own descriptors stay as they are: the closed ones come back
// on /dev/null, the open one is left alone.
// A file larger than one block of the read, every byte as written; a missing file and a
// folder give the system's reason about the path.
TEST(ReadWholeFile, ReadsEveryByteOrSaysWhyNot) {
  const testing_files::ScratchDir scratch("common_read_whole");
  const std::string file = (scratch.path() / "big").string();
  std::string bytes(200 * 1024 + 3, '\0');
  for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 13);
  std::ofstream(file, std::ios::binary) << bytes;
  const Result<std::string> read = ReadWholeFile(file);
  ASSERT_TRUE(read);
  EXPECT_EQ(*read, bytes);
  const Result<std::string> empty = ReadWholeFile("/dev/null");
  ASSERT_TRUE(empty);
  EXPECT_EQ(*empty, "");
  const std::string missing = (scratch.path() / "none").string();
  const std::pair<std::string, int> failures[] = {{missing, ENOENT},
                                                  {scratch.path().string(), EISDIR}};
  for (const auto& [path, code] : failures) {
    const Result<std::string> failed = ReadWholeFile(path);
    ASSERT_FALSE(failed) << path;
    EXPECT_EQ(failed.error().code, code) << path;
    EXPECT_EQ(failed.error().subject, path);
  }
}

TEST(StandardDescriptors, ClosedOnesAreOpenedOnDevNull) {
  struct stat null {};
  ASSERT_EQ(::stat("/dev/null", &null), 0);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    int fds[2];
    struct stat input {};
    bool ok = ::pipe(fds) == 0 && ::dup2(fds[0], 0) == 0 && ::fstat(0, &input) == 0;
    ::close(1);
    ::close(2);
    ok = ok && OpenClosedStandardDescriptors().ok();
    for (int fd : {1, 2}) {
      struct stat info {};
      ok = ok && ::fstat(fd, &info) == 0 && info.st_rdev == null.st_rdev &&
           (::fcntl(fd, F_GETFL) & O_ACCMODE) == O_WRONLY;
    }
    struct stat zero {};
    ok = ok && ::fstat(0, &zero) == 0 && zero.st_ino == input.st_ino &&
         OpenClosedStandardDescriptors().ok();
    ::_exit(ok ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

}  // namespace
}  // namespace common
