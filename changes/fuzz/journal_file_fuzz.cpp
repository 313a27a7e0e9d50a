// A journal file of arbitrary bytes: opened for the journal verbs, it is refused with a fault
// and left byte for byte as it was, or it opens and every entry it gives can be listed, shown
// and written as JSON that reads back; a search over it ends with entries or a fault.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <string_view>

#include "fuzz_support.h"
#include "journal/journal.h"
#include "journal/journal_text.h"

using namespace changes;

namespace {

std::string Bytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

void Check(const JournalEntry& entry) {
  const nlohmann::json json = nlohmann::json::parse(JournalEntryJson(entry));
  fuzz::Require(json["id"] == entry.id, "the JSON gives the entry's number");
  fuzz::Require(json["received_hexagram"]["number"] == entry.received,
                "the hexagram received is the one of its number");
  fuzz::Require(json["resulting"].is_null() == json["resulting_hexagram"].is_null(),
                "a second hexagram exactly when it has a second number");
  fuzz::Require(!JournalEntryText(entry).empty(), "an entry has a text");
  fuzz::Require(!JournalListing({entry}).empty(), "an entry has a listing line");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::SetUpProcess();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view file(reinterpret_cast<const char*>(data), size);
  if (file.empty()) return 0;  // an empty file becomes a journal, as it should
  const std::string path = "journal.sqlite";
  for (const char* tail : {"-wal", "-shm"}) std::filesystem::remove(path + tail);
  fuzz::WriteScratchFile(path, file);
  {
    JournalResult<std::unique_ptr<Journal>> journal = Journal::Open(path, Journal::Mode::kRead, 0);
    if (!journal) {
      fuzz::Require(Bytes(path) == file, "a journal refused is left as it was");
    } else {
      Journal& opened = **journal;
      const JournalResult<std::vector<JournalEntry>> newest = opened.Newest(50);
      if (newest) {
        for (const JournalEntry& entry : *newest) Check(entry);
      }
      (void)opened.ForEach(Check);
      const JournalResult<std::vector<JournalEntry>> found = opened.Search({"coast", "a"}, 50);
      if (found) {
        for (const JournalEntry& entry : *found) Check(entry);
      }
    }
  }
  fuzz::RemoveScratchFile(path);
  for (const char* tail : {"-wal", "-shm"}) std::filesystem::remove(path + tail);
  return 0;
}
