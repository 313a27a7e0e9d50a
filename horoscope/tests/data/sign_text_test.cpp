// The sign texts: each fits the quick flow's screen together with the animal sentences that
// follow it, and each is a portrait of its own animal.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <set>
#include <sstream>

#include "data_files.h"
#include "text/text.h"

namespace datatest {
namespace {

// How each animal modifies a character, as the program words it.
constexpr std::array<const char*, 12> kModify = {"more spontaneous but not so reliable",
                                                 "more dependable but less of a romantic",
                                                 "more adventurous and less tactful",
                                                 "more sophisticated but secretive",
                                                 "more imaginative but also wilder",
                                                 "more academic or possibly, more devious",
                                                 "more practical but prone to prejudice",
                                                 "more diplomatic but slightly complacent",
                                                 "more of a practical joker",
                                                 "more perfectionist and blunter",
                                                 "more tolerant but also worried",
                                                 "more hard-working but gullible"};

constexpr const char* kPrompt = "\nPress any key to continue ... ";

template <typename... Args>
std::string Format(const char* format, Args... args) {
  char buffer[256];
  std::snprintf(buffer, sizeof buffer, format, args...);
  return buffer;
}

// One paragraph of the animal sentences: its two pieces wrapped at 54, between line feeds.
std::string Paragraph(const std::string& first, const std::string& second) {
  return "\n" + horoscope::WRAP(first + second, 54) + "\n";
}

const char* Sign(int a) { return kAnimals[a].data(); }

std::string DayPr(const std::string& n, int a) {
  return Paragraph(Format("%s was born on the day of the %s, and so will be ", n.c_str(), Sign(a)),
                   Format(" %s. ", kModify[a]));
}
std::string MonthPr(const std::string& n, int a) {
  return Paragraph(
      Format("Being born in the month of the %s is likely to make %s", Sign(a), n.c_str()),
      Format(" %s. ", kModify[a]));
}
std::string DayMonthPr(const std::string& n, int a) {
  return Paragraph(Format("\nBeing born in the month and also day of the %s is likely", Sign(a)),
                   Format(" to make %s very much %s. ", n.c_str(), kModify[a]));
}
std::string SameMonthPr(const std::string& n, int a) {
  return Paragraph(Format("Being born in the year and month of the %s is likely", Sign(a)),
                   Format(" to make %s very much %s.", n.c_str(), kModify[a]));
}
std::string SameDayPr(const std::string& n, int a) {
  return Paragraph(Format("Being born in the year and day of the %s is likely", Sign(a)),
                   Format(" to make %s very much %s. ", n.c_str(), kModify[a]));
}

// The sentences on the month and day animals, chosen by which of the three animals coincide.
std::string AnimalSentences(const std::string& name, int year, int month, int day) {
  if (month == day) return DayMonthPr(name, month);
  if (day == year) return SameDayPr(name, day) + MonthPr(name, month);
  if (month == year) return SameMonthPr(name, month) + DayPr(name, day);
  return DayPr(name, day) + MonthPr(name, month);
}

TEST(SignTextTest, QuickFlowScreenFitsForTheLongestSentences) {
  // A first name of 30 characters; a longer one only pushes the leading blank rows away.
  const std::string name = "Bartholomew Fitzwilliam Ashby";
  for (int year = 0; year < 12; ++year) {
    const std::string sign = ReadAsProgram(SignName(year));
    int worst = 0;
    for (int month = 0; month < 12; ++month) {
      for (int day = 0; day < 12; ++day) {
        const std::string screen =
            "\n\n\n\n" + sign + kPrompt + "\n" + AnimalSentences(name, year, month, day) + kPrompt;
        worst = std::max(worst, ScreenRows(screen));
      }
    }
    EXPECT_LE(worst, 25) << SignName(year);
  }
}

TEST(SignTextTest, EachTextPortraysItsOwnAnimal) {
  for (int year = 0; year < 12; ++year) {
    SCOPED_TRACE(SignName(year));
    const std::string text = ReadAsProgram(SignName(year));
    EXPECT_NE(text.find(std::string(kAnimals[year])), std::string::npos);
    for (int other = 0; other < 12; ++other) {
      if (other == year) continue;
      std::istringstream words(text);
      for (std::string w; words >> w;) {
        std::erase_if(w, [](char c) { return !std::isalpha(static_cast<unsigned char>(c)); });
        EXPECT_NE(w, kAnimals[other]) << "names the " << kAnimals[other];
      }
    }
  }
}

TEST(SignTextTest, TextsDifferInSubstance) {
  // Runs of five words shared between two portraits: a text cloned from another with the
  // animal's name changed would share nearly all of them; a few stock phrases may recur.
  auto runs = [](const std::string& text) {
    std::vector<std::string> words;
    std::istringstream in(text);
    for (std::string w; in >> w;) words.push_back(w);
    std::set<std::string> out;
    for (std::size_t i = 0; i + 5 <= words.size(); ++i) {
      std::string run;
      for (std::size_t j = i; j < i + 5; ++j) run += words[j] + " ";
      out.insert(run);
    }
    return out;
  };
  for (int a = 0; a < 12; ++a) {
    for (int b = a + 1; b < 12; ++b) {
      auto ra = runs(ReadAsProgram(SignName(a)));
      auto rb = runs(ReadAsProgram(SignName(b)));
      int shared = 0;
      for (const std::string& r : ra) shared += rb.count(r);
      EXPECT_LE(shared * 10, static_cast<int>(std::min(ra.size(), rb.size())))
          << kAnimals[a] << " and " << kAnimals[b] << " share " << shared << " runs";
    }
  }
}

}  // namespace
}  // namespace datatest
