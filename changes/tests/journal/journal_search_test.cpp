// The journal's search: what the index keeps of a text (folded, Chinese, Japanese and Korean
// as pairs), how the words are parted and quoted, and what a search finds in a journal of
// questions and comments in several scripts.
#include "journal/journal_search.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/testing/scratch_dir.h"
#include "journal/journal.h"
#include "testing/test_name.h"

namespace changes {
namespace {

namespace fs = std::filesystem;

TEST(JournalIndexText, FoldsTheTextAndPairsChineseJapaneseAndKorean) {
  const struct {
    std::string text;
    std::string index;
  } cases[] = {
      {"Shall I move to the coast?", "shall i move to the coast"},
      {"São Paulo or ZÜRICH?", "sao paulo or zurich"},
      {"Zu\u0308rich", "zurich"},        // a letter and its accent typed apart
      {"Straße", "strasse"},             // case folding, not only lower case
      {"co\u00ADast", "coast"},          // a soft hyphen is no part of the word
      {"ｃｏａｓｔ　１２", "coast 12"},  // full-width forms and the ideographic space
      {"Να μείνω στην Αθήνα;", "να μεινω στην αθηνα"},
      {"ΟΔΟΣ", "οδοσ"},
      {"ab\xFF"
       "cd",
       "ab cd"},  // a byte that is not UTF-8 parts words
      {"--- ? * \"", ""},
      {"", ""},
      {"搬家到海边好吗？", "搬家 家到 到海 海边 边好 好吗 吗"},
      {"海", "海"},
      {"바다가 보이는 집", "바다 다가 가 보이 이는 는 집"},
      {"がっこう", "がっ っこ こう う"},  // the voicing mark is kept
      {"ｶﾞｯｺｳ", "ガッ ッコ コウ ウ"},     // half-width kana as full-width
      {"Tokyo東京2024年", "tokyo 東京 京 2024 年"},
      // A line break goes on between two such characters, and parts other words.
      {"应该\n换工作", "应该 该换 换工 工作 作"},
      {"coast\nline", "coast line"},
      {"海边\nSea", "海边 边 sea"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(JournalIndexText(c.text), c.index);
  }
}

TEST(JournalSearchWords, EachArgumentIsPartedAtItsBlanks) {
  using Words = std::vector<std::string>;
  const struct {
    Words arguments;
    Words words;
  } cases[] = {
      {{"coast"}, {"coast"}},
      {{"coast spring", "again"}, {"coast", "spring", "again"}},
      {{" the  sea\t", "\n"}, {"the", "sea"}},
      {{"海边\u3000搬家"}, {"海边", "搬家"}},  // the ideographic space
      {{"a\u00A0b\u2003c"}, {"a", "b", "c"}},  // no-break and em spaces
      {{"say \"no\""}, {"say", "\"no\""}},
      {{}, {}},
      {{""}, {}},
      {{" ", "\t\r\n", "\u3000"}, {}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(JournalSearchWords(c.arguments), c.words);
  }
}

TEST(JournalMatchQuery, EachWordIsOneQuotedPhraseItsLastPartAStart) {
  using Words = std::vector<std::string>;
  const struct {
    Words words;
    std::optional<std::string> query;
  } cases[] = {
      {{"coa"}, "\"coa\"*"},
      {{"Züri", " the  sea"}, "\"zuri\"* \"the\"* \"sea\"*"},
      {{"coast-line"}, "\"coast line\"*"},
      {{"say \"no\""}, "\"say\"* \"no\"*"},
      {{"\"NOT\" OR *"}, std::nullopt},  // "*" holds nothing to find
      {{"\"NOT\" OR"}, "\"not\"* \"or\"*"},
      {{"海"}, "\"海\"*"},
      {{"海边"}, "\"海边\"*"},
      {{"搬家到"}, "\"搬家 家到\"*"},
      {{"東京tokyo"}, "\"東京 京 tokyo\"*"},
      {{"tokyo東京"}, "\"tokyo 東京\"*"},
      {{"京tokyo"}, "\"京 tokyo\"*"},
      {{"?!"}, std::nullopt},
      {{"coast", "*"}, std::nullopt},
      {{}, std::nullopt},
      {{"", " "}, std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(JournalMatchQuery(c.words), c.query);
  }
}

class JournalSearchTest : public ::testing::Test {
 protected:
  JournalSearchTest()
      : dir_(
            testing_files::MakeScratchDir("changes_journal_search_" + testing::CurrentTestName())) {
    JournalResult<std::unique_ptr<Journal>> opened =
        Journal::Open((dir_ / "journal.sqlite").string(), Journal::Mode::kCreate, 500);
    EXPECT_TRUE(opened) << opened.error().reason;
    if (opened) journal_ = std::move(*opened);
    // Entry n holds texts[n - 1]: the question's lines, then the comments.
    for (const auto& [question, comments] : Texts()) {
      JournalEntry entry;
      entry.at = "2026-12-26T07:35:12+01:00";
      entry.method = "keys";
      entry.recorded = true;
      entry.question = question;
      entry.comments = comments;
      entry.lines = {7, 7, 7, 7, 7, 7};
      entry.received = entry.resulting = 1;
      if (journal_ != nullptr) {
        EXPECT_TRUE(journal_->Add(entry));
      }
    }
  }
  ~JournalSearchTest() override {
    journal_.reset();
    fs::remove_all(dir_);
  }

  using Lines = std::vector<std::string>;
  static std::vector<std::pair<Lines, Lines>> Texts() {
    return {
        {{"Shall I move to the coast?"}, {"It looks promising."}},                 // 1
        {{"Shall I open the café by the coast?"}, {}},                             // 2
        {{"Should I answer her letter?"}, {"Write it by the coast, in spring."}},  // 3
        {{}, {"\"NOT\" OR coast-line *"}},                                         // 4
        {{"Soll ich nach Zürich ziehen?"}, {}},                                    // 5
        {{"我应该搬家到海边吗？"}, {}},                                            // 6
        {{"明年是否应该", "换工作？"}, {}},                                        // 7
        {{"바다가 보이는 집으로 이사할까요?"}, {}},                                // 8
        {{"がっこうを かえるべきですか"}, {"コーヒーを飲みながら"}},               // 9
        {{"Να μείνω στην Αθήνα;"}, {}},                                            // 10
        {{"Tokyo東京の仕事 2024年"}, {}},                                          // 11
    };
  }

  std::vector<JournalEntryId> Found(const std::vector<std::string>& words, int limit = -1) {
    std::vector<JournalEntryId> ids;
    const JournalResult<std::vector<JournalEntry>> found = journal_->Search(words, limit);
    EXPECT_TRUE(found) << found.error().reason;
    if (found) {
      for (const JournalEntry& entry : *found) ids.push_back(entry.id);
    }
    return ids;
  }

  fs::path dir_;
  std::unique_ptr<Journal> journal_;
};

struct SearchCase {
  std::vector<std::string> words;
  std::vector<JournalEntryId> ids;  // newest first
};

TEST_F(JournalSearchTest, WordsAreFoundByTheirStartInAnyCaseWithOrWithoutAccents) {
  ASSERT_NE(journal_, nullptr);
  const std::vector<SearchCase> cases = {
      {{"coast"}, {4, 3, 2, 1}},
      {{"coa"}, {4, 3, 2, 1}},  // the start of a word
      {{"COAST"}, {4, 3, 2, 1}},
      {{"oast"}, {}},  // not the middle of one
      {{"coasts"}, {}},
      {{"cafe"}, {2}},
      {{"CAFÉ"}, {2}},
      {{"caf"}, {2}},
      {{"Züri"}, {5}},
      {{"zuri"}, {5}},
      {{"ZÜRICH"}, {5}},
      {{"Zu\u0308rich"}, {5}},
      {{"αθηνα"}, {10}},
      {{"ΑΘΉΝΑ"}, {10}},
      {{"μειν"}, {10}},
      {{"i"}, {5, 3, 2, 1}},          // I, It, in, ich
      {{"coast", "spring"}, {3}},     // every word, in question or comments
      {{"coast spring"}, {3}},        // words within one argument too
      {{"promising", "coast"}, {1}},  // the comment and the question of one entry
      {{"spring", "promising"}, {}},  // in different entries: no match
      {{"tok"}, {11}},
      {{"2024"}, {11}},
  };
  for (const SearchCase& c : cases) {
    SCOPED_TRACE(c.words.empty() ? "" : c.words[0]);
    EXPECT_EQ(Found(c.words), c.ids);
  }
}

TEST_F(JournalSearchTest, ChineseJapaneseAndKoreanAreFoundByAnyPartOfThem) {
  ASSERT_NE(journal_, nullptr);
  const std::vector<SearchCase> cases = {
      {{"海边"}, {6}},
      {{"搬家到"}, {6}},
      {{"我应该搬家到海边吗"}, {6}},
      {{"边吗"}, {6}},  // the last two characters
      {{"海"}, {6}},    // one character too
      {{"吗"}, {6}},    // the last one
      {{"海到"}, {}},
      {{"应该"}, {7, 6}},
      {{"该换"}, {7}},  // across the line break of a question typed in two lines
      {{"是否应该换工作"}, {7}},
      {{"바다"}, {8}},
      {{"다가"}, {8}},
      {{"보이는"}, {8}},
      {{"이사"}, {8}},
      {{"바다가 집"}, {8}},  // two words
      {{"바다", "海边"}, {}},
      {{"がっこう"}, {9}},
      {{"こう"}, {9}},
      {{"かっこう"}, {}},  // か and が are two syllables
      {{"コーヒ"}, {9}},
      {{"ｺｰﾋｰ"}, {9}},  // half-width kana
      {{"飲み"}, {9}},
      {{"tokyo東京"}, {11}},
      {{"東京の仕事"}, {11}},
      {{"京の"}, {11}},
      {{"2024年"}, {11}},
      {{"東京tokyo"}, {}},
  };
  for (const SearchCase& c : cases) {
    SCOPED_TRACE(c.words[0]);
    EXPECT_EQ(Found(c.words), c.ids);
  }
}

TEST_F(JournalSearchTest, NothingTypedIsTakenAsQuerySyntax) {
  ASSERT_NE(journal_, nullptr);
  const std::vector<SearchCase> cases = {
      {{"NOT"}, {4}},
      {{"OR", "line"}, {4}},
      {{"\"NOT\""}, {4}},
      {{"coast-line"}, {4}},  // a phrase of its two words
      {{"coast-li"}, {4}},
      {{"line-coast"}, {}},
      {{"coast", "NEAR(x"}, {}},
      {{"AND"}, {}},
      {{"^coast"}, {4, 3, 2, 1}},
      {{"question:coast"}, {}},
      {{"*"}, {}},
      {{"\""}, {}},
      {{"?!"}, {}},
      {{"coast", "*"}, {}},
      {{}, {}},
      {{" "}, {}},
  };
  for (const SearchCase& c : cases) {
    SCOPED_TRACE(c.words.empty() ? "" : c.words[0]);
    EXPECT_EQ(Found(c.words), c.ids);
  }
  EXPECT_EQ(Found({"coast"}, 2), (std::vector<JournalEntryId>{4, 3}));
  EXPECT_EQ(Found({"coast"}, 0), (std::vector<JournalEntryId>{}));
}

}  // namespace
}  // namespace changes
