// The journal at 100,000 entries: the newest 50 for the listing, searches that match few and
// many entries (whole words, starts of words down to one letter, parts of Chinese text),
// adding one more entry (what a consultation waits for after its hexagram is shown), and
// opening the journal for the first entry of a run.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "common/cp437.h"
#include "journal/journal.h"
#include "journal/journal_text.h"

namespace changes {
namespace {

constexpr int kEntries = 100000;

// Questions and comments of ordinary words, with two words rare or common on purpose:
// "harbour" is in about 1 entry in 200, "work" in more than half of them.
std::string Sentence(std::mt19937& random, int words) {
  static const std::vector<std::string> kCommon = {
      "shall", "I",     "the",   "a",     "should", "we",     "move",  "stay",   "wait",
      "ask",   "write", "leave", "begin", "end",    "house",  "city",  "friend", "mother",
      "money", "year",  "new",   "old",   "river",  "road",   "trust", "change", "answer",
      "now",   "later", "again", "home",  "family", "letter", "offer", "garden", "journey"};
  std::uniform_int_distribution<std::size_t> pick(0, kCommon.size() - 1);
  std::uniform_int_distribution<int> odds(0, 9999);
  std::string text;
  for (int i = 0; i < words; ++i) {
    if (!text.empty()) text += ' ';
    const int roll = odds(random);
    if (roll < 2) {
      text += "harbour";
    } else if (roll < 350) {
      text += "work";
    } else {
      text += kCommon[pick(random)] + std::to_string(odds(random) % 500);
    }
  }
  return text;
}

// Chinese of `characters` characters drawn from 50, "海边" in about 1 such line in 100: every
// pair of the 50 stands in about 1 line in 200.
std::string ChineseLine(std::mt19937& random, int characters) {
  static const std::u32string kCharacters =
      U"我你他们的是不了在有这个人来到时大地为上国中和说要就出也得会可下而过"
      U"家工作年生问心想天今明后路走看书";
  std::uniform_int_distribution<std::size_t> pick(0, kCharacters.size() - 1);
  std::uniform_int_distribution<int> odds(0, 99);
  std::u32string line;
  for (int i = 0; i < characters; ++i) line += kCharacters[pick(random)];
  if (odds(random) == 0) line.insert(line.size() / 2, U"海边");
  std::string utf8;
  for (char32_t c : line) common::AppendUtf8(utf8, c);
  return utf8;
}

// The journal file, made once for the whole run and removed at its end.
class BenchJournal {
 public:
  BenchJournal()
      : path_((std::filesystem::temp_directory_path() /
               ("changes_journal_bench_" + std::to_string(::getpid()) + ".sqlite"))
                  .string()) {
    std::filesystem::remove(path_);
    journal_ = Open();
    std::mt19937 random(29);
    std::mt19937 chinese(31);  // of its own, so that the other text stays as it was
    for (int i = 0; i < kEntries; ++i) {
      JournalEntry entry;
      entry.at = "2026-12-26T07:35:12+01:00";
      entry.method = "keys";
      entry.question = {Sentence(random, 8) + "?"};
      entry.comments = {Sentence(random, 10), Sentence(random, 6)};
      if (i % 2 == 0) entry.comments.push_back(ChineseLine(chinese, 12));
      for (int& line : entry.lines) line = 6 + static_cast<int>(random() % 4);
      entry.received = 1 + static_cast<int>(random() % 64);
      entry.resulting = 1 + static_cast<int>(random() % 64);
      if (!journal_->Add(entry)) std::abort();
    }
  }
  ~BenchJournal() {
    journal_.reset();
    for (const char* tail : {"", "-wal", "-shm"}) std::filesystem::remove(path_ + tail);
  }
  std::unique_ptr<Journal> Open() const {
    JournalResult<std::unique_ptr<Journal>> opened =
        Journal::Open(path_, Journal::Mode::kCreate, kJournalBusyMilliseconds);
    if (!opened) std::abort();  // a benchmark without its journal measures nothing
    return std::move(*opened);
  }
  Journal& Get() { return *journal_; }
  // The journal's bytes on disk, its write-ahead log included.
  double Megabytes() const {
    std::uintmax_t bytes = 0;
    for (const char* tail : {"", "-wal"}) {
      std::error_code error;
      const std::uintmax_t size = std::filesystem::file_size(path_ + tail, error);
      if (!error) bytes += size;
    }
    return static_cast<double>(bytes) / 1e6;
  }

 private:
  std::string path_;
  std::unique_ptr<Journal> journal_;
};

BenchJournal& Shared() {
  static BenchJournal journal;
  return journal;
}

void BM_JournalNewest50(benchmark::State& state) {
  Journal& journal = Shared().Get();
  for (auto _ : state) {
    JournalResult<std::vector<JournalEntry>> newest = journal.Newest(50);
    if (!newest || newest->size() != 50) {
      state.SkipWithError("not 50 entries");
      break;
    }
    benchmark::DoNotOptimize(newest->data());
  }
  state.counters["MB"] = Shared().Megabytes();
}
BENCHMARK(BM_JournalNewest50)->Unit(benchmark::kMillisecond);

// The listing as --journal prints it, for the newest 50.
void BM_JournalListing50(benchmark::State& state) {
  Journal& journal = Shared().Get();
  for (auto _ : state) {
    const std::string text = JournalListing(*journal.Newest(50));
    benchmark::DoNotOptimize(text.data());
  }
}
BENCHMARK(BM_JournalListing50)->Unit(benchmark::kMillisecond);

void Search(benchmark::State& state, std::vector<std::string> words, int limit) {
  Journal& journal = Shared().Get();
  std::size_t found = 0;
  for (auto _ : state) {
    JournalResult<std::vector<JournalEntry>> entries = journal.Search(words, limit);
    if (!entries) {
      state.SkipWithError(entries.error().reason.c_str());
      break;
    }
    found = entries->size();
    benchmark::DoNotOptimize(entries->data());
  }
  state.counters["found"] = static_cast<double>(found);
}
BENCHMARK_CAPTURE(Search, rare_word_all, std::vector<std::string>{"harbour"}, -1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Search, common_word_newest50, std::vector<std::string>{"work"}, 50)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Search, common_word_all, std::vector<std::string>{"work"}, -1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Search, two_words_all, std::vector<std::string>{"work", "harbour"}, -1)
    ->Unit(benchmark::kMillisecond);
// The start of a word: of one word, of 1,000 ("h": house0 to house499, home0 to home499,
// harbour), of every word that starts with "a".
BENCHMARK_CAPTURE(Search, start_of_rare_word_all, std::vector<std::string>{"harb"}, -1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Search, start_of_common_word_newest50, std::vector<std::string>{"wor"}, 50)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Search, one_letter_newest50, std::vector<std::string>{"h"}, 50)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Search, one_letter_all, std::vector<std::string>{"h"}, -1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Search, one_letter_two_words_newest50, std::vector<std::string>{"a", "h"}, 50)
    ->Unit(benchmark::kMillisecond);
// Parts of the Chinese lines: a rare pair, a pair of two common characters, three characters,
// one character.
BENCHMARK_CAPTURE(Search, chinese_rare_pair_all, std::vector<std::string>{"海边"}, -1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Search, chinese_pair_newest50, std::vector<std::string>{"工作"}, 50)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Search, chinese_pair_all, std::vector<std::string>{"工作"}, -1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Search, chinese_three_all, std::vector<std::string>{"我们的"}, -1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Search, chinese_one_newest50, std::vector<std::string>{"家"}, 50)
    ->Unit(benchmark::kMillisecond);

void BM_JournalAdd(benchmark::State& state) {
  Journal& journal = Shared().Get();
  JournalEntry entry;
  entry.at = "2026-12-26T07:35:12+01:00";
  entry.method = "coins";
  entry.question = {"Shall I move to the coast?"};
  entry.lines = {6, 8, 7, 9, 9, 7};
  entry.received = 33;
  entry.resulting = 22;
  for (auto _ : state) {
    JournalResult<JournalEntryId> id = journal.Add(entry);
    if (!id) {
      state.SkipWithError(id.error().reason.c_str());
      break;
    }
  }
}
BENCHMARK(BM_JournalAdd)->Unit(benchmark::kMicrosecond);

// A run's first entry: the journal opened (schema checked) and the entry added.
void BM_JournalOpenAndAdd(benchmark::State& state) {
  Shared();
  JournalEntry entry;
  entry.at = "2026-12-26T07:35:12+01:00";
  entry.method = "typed";
  entry.lines = {7, 7, 7, 7, 7, 7};
  entry.received = 1;
  entry.resulting = 1;
  for (auto _ : state) {
    std::unique_ptr<Journal> journal = Shared().Open();
    if (journal == nullptr || !journal->Add(entry)) state.SkipWithError("not added");
  }
}
BENCHMARK(BM_JournalOpenAndAdd)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace changes
