// The count at which the journal's listing and search are cut, through the real program: they
// show the newest 50 entries, so a journal of exactly 50 (or a search that finds exactly 50)
// is shown whole and without the note that more are left out, and one of 51 is cut to the
// newest 50 with the note; the export gives every entry whatever the count.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "common/testing/scratch_dir.h"
#include "common/testing/shell.h"
#include "journal/journal.h"
#include "journal/journal_text.h"

namespace changes {
namespace {

namespace fs = std::filesystem;
using testing_shell::Quote;

const std::string kNote = "changes: the newest 50 are listed; --journal export gives them all\n";

class JournalListingEdges : public ::testing::Test {
 protected:
  JournalListingEdges() : dir_(testing_files::MakeScratchDir("changes_journal_edges")) {}
  ~JournalListingEdges() override { fs::remove_all(dir_); }

  // A journal of `count` entries, each asking "Again?" or, where `other` says so, "Other?";
  // the entries as the journal gives them back, newest first.
  std::vector<JournalEntry> Fill(int count, bool (*other)(int id) = nullptr) {
    JournalResult<std::unique_ptr<Journal>> journal =
        Journal::Open(Path(), Journal::Mode::kCreate, 500);
    EXPECT_TRUE(journal) << journal.error().reason;
    std::vector<JournalEntry> entries;
    if (!journal) return entries;
    for (int id = 1; id <= count; ++id) {
      JournalEntry entry;
      entry.at = "2026-12-26T07:35:12+01:00";
      entry.method = "keys";
      entry.question = {other && other(id) ? "Other?" : "Again?"};
      entry.lines = {7, 7, 7, 7, 7, 8};
      entry.received = 43;
      entry.resulting = 43;
      EXPECT_TRUE(journal.value()->Add(entry));
      entry.id = id;
      entries.insert(entries.begin(), entry);
    }
    return entries;
  }

  // The program's answer to --journal and `words`: exit status, standard output and error.
  int Run(const std::string& words, std::string& out, std::string& err) {
    const fs::path outFile = dir_ / "out", errFile = dir_ / "err";
    std::string ignored;
    const int status = testing_shell::RunShell(
        "( CHANGES_JOURNAL=" + Quote(Path()) + " " + Quote(SUITE_BINARY_DIR "/bin/changes") +
            " --journal " + words + " </dev/null >" + Quote(outFile.string()) + " 2>" +
            Quote(errFile.string()) + " )",
        ignored);
    std::ifstream outText(outFile), errText(errFile);
    out.assign(std::istreambuf_iterator<char>(outText), {});
    err.assign(std::istreambuf_iterator<char>(errText), {});
    return status;
  }

  std::string Path() const { return (dir_ / "journal.sqlite").string(); }

  fs::path dir_;
};

std::vector<JournalEntry> Newest(const std::vector<JournalEntry>& entries, size_t count) {
  return {entries.begin(), entries.begin() + std::min(count, entries.size())};
}

TEST_F(JournalListingEdges, FiftyEntriesAreListedWholeAndFiftyOneCutToTheNewestFifty) {
  for (int count : {50, 51}) {
    SCOPED_TRACE(count);
    fs::remove(Path());
    const std::vector<JournalEntry> entries = Fill(count);
    std::string out, err;
    EXPECT_EQ(Run("", out, err), 0);
    EXPECT_EQ(out, JournalListing(Newest(entries, 50)));
    EXPECT_EQ(err, count > 50 ? kNote : "");
    EXPECT_EQ(Run("export --format json", out, err), 0);
    EXPECT_EQ(nlohmann::json::parse(out).size(), static_cast<size_t>(count));
  }
}

TEST_F(JournalListingEdges, ASearchThatFindsFiftyShowsThemAllAndOneThatFindsFiftyOneTheNewest) {
  // Sixty entries; every sixth asks another question, so that "again" finds 50 of them.
  const std::vector<JournalEntry> entries = Fill(60, [](int id) { return id % 6 == 0; });
  std::vector<JournalEntry> again;
  for (const JournalEntry& entry : entries) {
    if (entry.question[0] == "Again?") again.push_back(entry);
  }
  ASSERT_EQ(again.size(), 50u);
  std::string out, err;
  EXPECT_EQ(Run("search again", out, err), 0);
  EXPECT_EQ(out, JournalListing(again));
  EXPECT_EQ(err, "");

  // One entry more that asks it: the oldest of the 51 is left out.
  {
    JournalResult<std::unique_ptr<Journal>> journal =
        Journal::Open(Path(), Journal::Mode::kCreate, 500);
    ASSERT_TRUE(journal);
    JournalEntry entry = entries.front();
    entry.id = 0;
    entry.question = {"Again?"};
    ASSERT_TRUE(journal.value()->Add(entry));
    entry.id = 61;
    again.insert(again.begin(), entry);
  }
  EXPECT_EQ(Run("search again", out, err), 0);
  EXPECT_EQ(out, JournalListing(Newest(again, 50)));
  EXPECT_EQ(err, kNote);
}

}  // namespace
}  // namespace changes
