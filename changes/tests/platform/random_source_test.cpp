#include "platform/random_source.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "common/testing/scratch_dir.h"

namespace changes {
namespace {

// One answer of a scripted read: a count of bytes, or (count -1) a failure with an errno.
struct Answer {
  long count;
  int error = 0;
};

struct FillCase {
  const char* what;
  std::vector<Answer> answers;
  int error;           // 0 when all are read
  std::size_t filled;  // bytes that must hold 0, 1, 2, ... afterwards
};

TEST(ReadFully, GoesOnAfterShortAndInterruptedReadsAndReportsFailures) {
  constexpr std::size_t kSize = 10;
  const FillCase cases[] = {
      {"all at once", {{10}}, 0, 10},
      {"short reads", {{3}, {1}, {6}}, 0, 10},
      {"interrupted", {{-1, EINTR}, {4}, {-1, EINTR}, {-1, EINTR}, {6}}, 0, 10},
      {"no such call", {{-1, ENOSYS}}, ENOSYS, 0},
      {"fails half way", {{4}, {-1, EPERM}}, EPERM, 4},
      {"end of file", {{5}, {0}}, EIO, 5},
      {"a failure without an errno", {{-1, 0}}, EIO, 0},
  };
  for (const FillCase& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<std::uint8_t> buffer(kSize, 0xFF);
    std::size_t next = 0;
    std::uint8_t produced = 0;
    std::vector<std::size_t> asked;
    const common::Status result = ReadFully(
        buffer.data(), buffer.size(),
        [&](std::uint8_t* bytes, std::size_t size) -> common::Result<std::size_t> {
          asked.push_back(size);
          if (next == c.answers.size()) {
            ADD_FAILURE() << "read again after the last answer";
            return common::Failure(EBADF, {});
          }
          const Answer a = c.answers[next++];
          if (a.count < 0) return common::Failure(a.error, {});
          EXPECT_LE(static_cast<std::size_t>(a.count), size);
          for (long k = 0; k < a.count; ++k) bytes[k] = produced++;
          return static_cast<std::size_t>(a.count);
        },
        "the source");
    EXPECT_EQ(result.ok(), c.error == 0);
    if (!result) {
      EXPECT_EQ(result.error().code, c.error);
      EXPECT_EQ(result.error().subject, "the source");
    }
    EXPECT_EQ(next, c.answers.size());
    for (std::size_t k = 0; k < kSize; ++k) {
      EXPECT_EQ(buffer[k], k < c.filled ? k : 0xFF) << k;
    }
    // Each read asks for exactly what is still missing.
    std::size_t missing = kSize;
    for (std::size_t k = 0; k < asked.size(); ++k) {
      EXPECT_EQ(asked[k], missing) << "read " << k;
      if (c.answers[k].count > 0) missing -= static_cast<std::size_t>(c.answers[k].count);
    }
  }
}

// A failure as the program words it, or "no error".
std::string MessageOf(const common::SystemError* failure) {
  return failure ? failure->subject + ": " + failure->Reason() : "no error";
}
std::string MessageOf(const common::Status& status) {
  return MessageOf(status ? nullptr : &status.error());
}
std::string MessageOf(const common::Result<std::uint8_t>& byte) {
  return MessageOf(byte ? nullptr : &byte.error());
}

std::vector<std::uint8_t> Draw(RandomSource& source, std::size_t count) {
  std::vector<std::uint8_t> bytes;
  for (std::size_t k = 0; k < count; ++k) {
    const common::Result<std::uint8_t> byte = source.NextByte();
    EXPECT_TRUE(byte.ok()) << MessageOf(byte);
    if (byte) bytes.push_back(byte.value());
  }
  return bytes;
}

// The frequencies are checked by the casting methods' odds test; here: nothing repeats that
// a fixed or a stale buffer would repeat. Two equal runs of 256 random bytes have a chance
// of 2^-2048.
TEST(SystemRandomSource, EachBlockAndEachSourceGivesNewBytes) {
  SystemRandomSource first;
  const std::vector<std::uint8_t> a = Draw(first, 256);
  const std::vector<std::uint8_t> b = Draw(first, 256);  // the next block
  SystemRandomSource second;
  const std::vector<std::uint8_t> c = Draw(second, 256);
  EXPECT_NE(a, b);
  EXPECT_NE(a, c);
  EXPECT_NE(b, c);
}

namespace fs = std::filesystem;

// A stand-in for getrandom(2): fills with 0, 1, 2, ... or fails with an errno; counts its calls.
struct FakeGetrandom {
  int error = 0;
  int calls = 0;
  std::uint8_t next = 0;
  ReadFunction Function() {
    return [this](std::uint8_t* bytes, std::size_t size) -> common::Result<std::size_t> {
      ++calls;
      if (error != 0) return common::Failure(error, {});
      for (std::size_t k = 0; k < size; ++k) bytes[k] = next++;
      return size;
    };
  }
};

// Only a getrandom that is missing (ENOSYS) or refused (EPERM) sends the source to the device;
// every other failure, and a device that cannot be opened or read to the end of a block, ends
// with the reason, never with bytes that were not read.
TEST(SystemRandomSource, FallsBackToTheDeviceOnlyWhenGetrandomIsMissingOrRefused) {
  const testing_files::ScratchDir scratch("changes-random-source");
  const fs::path& dir = scratch.path();
  const fs::path device = dir / "urandom";
  {
    std::ofstream out(device, std::ios::binary);
    for (int k = 0; k < 256 + 100; ++k) out.put(static_cast<char>(255 - k % 256));
  }
  const std::string missing = (dir / "none").string();

  {
    FakeGetrandom call;
    SystemRandomSource source(call.Function(), missing);  // the device is not looked at
    for (int k = 0; k < 600; ++k) ASSERT_EQ(source.NextByte().value(), k % 256) << k;
    EXPECT_EQ(call.calls, 3);  // a block of 256 at a time
  }
  for (int error : {ENOSYS, EPERM}) {
    FakeGetrandom call{error};
    SystemRandomSource source(call.Function(), device.string());
    EXPECT_TRUE(source.Open().ok());
    for (int k = 0; k < 256; ++k) ASSERT_EQ(source.NextByte().value(), 255 - k) << k;
    // The second block runs into the end of the device after 100 bytes.
    EXPECT_EQ(MessageOf(source.NextByte()), device.string() + ": Input/output error");
    EXPECT_EQ(call.calls, 1);  // the device stays in use once getrandom proved unavailable
  }
  {
    FakeGetrandom call{EIO};
    SystemRandomSource source(call.Function(), device.string());
    EXPECT_EQ(MessageOf(source.Open()), "getrandom: Input/output error");
    EXPECT_EQ(MessageOf(source.NextByte()), "getrandom: Input/output error");  // no bytes after
  }
  {
    FakeGetrandom call{ENOSYS};
    SystemRandomSource source(call.Function(), missing);
    EXPECT_EQ(MessageOf(source.Open()), missing + ": No such file or directory");
  }
}

}  // namespace
}  // namespace changes
