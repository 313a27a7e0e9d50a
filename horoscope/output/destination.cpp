/*
 * Turns a typed destination name into an open output stream. OpenDestination checks the length
 * first, then DeviceOf sorts the name into printer, screen, nothing or file; the file branch alone
 * goes on to the page file check and creation. The printer and CON streams are built on `screen`,
 * which must outlive them.
 */
#include "output/destination.h"

#include <cctype>
#include <cerrno>
#include <string>
#include <utility>

#include "common/cp437.h"
#include "output/file_stream.h"
#include "output/pages.h"
#include "output/printer_stream.h"

namespace horoscope {

Device DeviceOf(std::string_view name) {
  // One colon at most is taken off: "lpt1:" matches LPT1, but "PRN::" is left as "PRN:" and counts
  // as a file.
  if (!name.empty() && name.back() == ':') name.remove_suffix(1);
  std::string upper;
  for (char c : name) upper += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  if (upper == "PRN" || upper == "LPT1" || upper == "LPT2" || upper == "LPT3")
    return Device::kPrinter;
  if (upper == "CON") return Device::kScreen;
  if (upper == "NUL") return Device::kNul;
  return Device::kFile;
}

size_t NameLength(std::string_view name) {
  size_t characters = 0;
  while (!name.empty()) {
    char32_t character = 0;
    // The loop ends only because DecodeUtf8 takes at least one byte from a non-empty name.
    name.remove_prefix(common::DecodeUtf8(name, character));
    ++characters;
  }
  return characters;
}

common::Result<std::unique_ptr<OutputStream>> OpenDestination(std::string_view name,
                                                              OutputStream& screen,
                                                              Encoding encoding) {
  const std::string subject(name);
  // Device names are measured too; 39 characters pass, 40 are refused.
  if (NameLength(name) > kDestinationNameLimit) {
    return common::SystemError{ENAMETOOLONG, subject,
                               "name longer than " + std::to_string(kDestinationNameLimit) +
                                   " characters"};
  }
  switch (DeviceOf(name)) {
    case Device::kPrinter:
      return {std::make_unique<PrinterStream>(std::make_unique<CommandSpooler>(), screen)};
    case Device::kScreen:
      return {std::make_unique<ScreenPrinter>(screen)};
    case Device::kNul:
      return {std::make_unique<NullStream>()};
    case Device::kFile:
      break;
  }
  // DeviceOf gives kFile for an empty name, so it arrives here and is refused before the file
  // system is asked.
  if (name.empty()) return common::Failure(ENOENT, subject);
  if (NamesAPageFile(subject, screen.Data())) {
    return common::SystemError{EEXIST, subject, "one of the page files"};
  }
  common::Result<std::unique_ptr<FileStream>> file =
      FileStream::Create(subject, FileStream::Mode::kDosText, encoding);
  if (!file) return std::move(file).error();
  (*file)->UseDataFiles(screen.Data());  // tells whether it has become a page file
  return std::unique_ptr<OutputStream>(std::move(*file));
}

}  // namespace horoscope
