// Random bytes for the casting methods that draw each line (three coins, the yarrow stalks):
// the interface, and the operating system's source behind it.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

#include "common/result.h"

namespace changes {

// Something that reads like read(2): up to `size` bytes into `bytes`; the count read (0 at the
// end), or why not (its errno; EINTR for a read interrupted before it read anything).
using ReadFunction =
    std::function<common::Result<std::size_t>(std::uint8_t* bytes, std::size_t size)>;

class RandomSource {
 public:
  virtual ~RandomSource() = default;
  // The next random byte: each of its eight bits 0 or 1 with equal chance, independent of the
  // others and of every earlier byte; or why no byte can be had (the errno, and the source
  // that failed as its subject: "getrandom" or the device's path). It never answers with a
  // made-up one.
  virtual common::Result<std::uint8_t> NextByte() = 0;
};

// The system's source: getrandom(2), or /dev/urandom on a kernel without getrandom or in a
// sandbox that forbids the call; read 256 bytes at a time.
class SystemRandomSource final : public RandomSource {
 public:
  SystemRandomSource();
  // The same with `getrandom` called in place of getrandom(2) and `device` in place of
  // /dev/urandom, for tests.
  SystemRandomSource(ReadFunction getrandom, std::string device);
  ~SystemRandomSource() override;
  SystemRandomSource(const SystemRandomSource&) = delete;
  SystemRandomSource& operator=(const SystemRandomSource&) = delete;

  // Reads the first block, so that a system that has no random source at all is found out
  // before the source is used; nothing when it has bytes.
  common::Status Open();

  common::Result<std::uint8_t> NextByte() override;

 private:
  common::Status Refill();

  ReadFunction getrandom_;
  std::string device_;
  std::array<std::uint8_t, 256> block_{};
  std::size_t next_ = 256;  // the block is used up: the next byte reads a new one
  int urandom_ = -1;        // the device, open once getrandom has proved unavailable
};

// Fills `size` bytes with `read`, going on after a short read and retrying an interrupted
// one; otherwise the errno of the failure (EIO for a read of nothing) about `subject`.
common::Status ReadFully(std::uint8_t* bytes, std::size_t size, const ReadFunction& read,
                         const std::string& subject);

}  // namespace changes
