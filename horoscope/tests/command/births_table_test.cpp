// The reader of a table of births: both forms, the line each row begins on, what a row or the
// header does wrong, the bounds of a field and a line, and input that comes in any pieces.
#include "command/births_table.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <string>
#include <vector>

namespace horoscope {
namespace {

// A table handed over `piece` bytes at a time.
ByteSource Pieces(std::string text, size_t piece) {
  return [text = std::move(text), piece,
          at = size_t{0}](std::span<char> into) mutable -> common::Result<size_t> {
    const size_t n = std::min({piece, into.size(), text.size() - at});
    std::copy_n(text.data() + at, n, into.data());
    at += n;
    return n;
  };
}

// Each entry as one line of text: "2 name=Ann sex=f born=..." or "4 ! why".
std::string Shown(const TableEntry& entry) {
  if (!entry) return std::to_string(entry.error().line) + " ! " + entry.error().reason;
  std::string shown = std::to_string(entry->line);
  const struct {
    const char* key;
    const std::optional<std::string>& cell;
  } cells[] = {{"name", entry->name},           {"sex", entry->sex},
               {"born", entry->born},           {"place", entry->place},
               {"longitude", entry->longitude}, {"zone", entry->zone}};
  for (const auto& c : cells) {
    if (c.cell) shown += std::string(" ") + c.key + "=" + *c.cell;
  }
  return shown;
}

std::vector<std::string> Read(const std::string& table, size_t piece = 65536) {
  BirthsReader reader(Pieces(table, piece));
  std::vector<std::string> entries;
  for (;;) {
    common::Result<std::optional<TableEntry>> next = reader.Next();
    EXPECT_TRUE(next);
    if (!next || !*next) break;
    entries.push_back(Shown(**next));
  }
  return entries;
}

using Lines = std::vector<std::string>;

TEST(BirthsTableTest, CsvRowsWithTheLinesTheyBeginOn) {
  // A byte order mark, blank lines, the header in any case with blanks around the names,
  // quoted fields with a comma, doubled quotes and a line break, CR LF line ends, an empty
  // cell (nothing), and no line feed at the end.
  const std::string table =
      "\xEF\xBB\xBF\n"
      "\n"
      " Name , SEX,born,place,Longitude,zone\r\n"
      "Ann,f,1970-07-20T08:15,,,\r\n"
      "\"Lee, Bo\",m,1962-03-05T14:30,Lhasa,,\n"
      "\n"
      "\"Say \"\"Hi\"\"\nthere\",f,1980-01-01T00:00,,74W,America/New_York\n"
      "Cy,m,1902-01-01T00:00,,,";
  const Lines expected = {
      "4 name=Ann sex=f born=1970-07-20T08:15",
      "5 name=Lee, Bo sex=m born=1962-03-05T14:30 place=Lhasa",
      "7 name=Say \"Hi\"\nthere sex=f born=1980-01-01T00:00 longitude=74W zone=America/New_York",
      "9 name=Cy sex=m born=1902-01-01T00:00",
  };
  EXPECT_EQ(Read(table), expected);
  // The same table handed over a byte at a time, and seven at a time.
  EXPECT_EQ(Read(table, 1), expected);
  EXPECT_EQ(Read(table, 7), expected);
  // A header alone is a table of no rows; so is nothing at all.
  EXPECT_EQ(Read("name,sex,born\n"), Lines{});
  EXPECT_EQ(Read(""), Lines{});
  EXPECT_EQ(Read("\n \n"), Lines{});
}

TEST(BirthsTableTest, ASpreadsheetsEmptyRowsArePassedOverAsBlankLines) {
  // A spreadsheet writes an empty row as its commas, its fields quoted or not: before the
  // header, between rows and at the end, with or without a line end after the last. A row with
  // one field that is not empty is a row.
  const std::string table =
      ",,\r\n"
      "name,sex,born\r\n"
      "Ann,f,1970-07-20T08:15\r\n"
      ",,\r\n"
      "\"\",\"\",\"\"\r\n"
      " , ,\r\n"
      ",\r\n"
      "Bo,m,1962-03-05T14:30\r\n"
      ",,m\r\n"
      ",,,,\r\n"
      ",,";
  const Lines expected = {
      "3 name=Ann sex=f born=1970-07-20T08:15",
      "8 name=Bo sex=m born=1962-03-05T14:30",
      "9 born=m",
  };
  EXPECT_EQ(Read(table), expected);
  EXPECT_EQ(Read(table, 1), expected);
  EXPECT_EQ(Read(",,\n,,\n"), Lines{});
}

TEST(BirthsTableTest, AHeaderThatCannotBeReadEndsTheTable) {
  const struct {
    std::string table;
    Lines entries;
  } cases[] = {
      {"\nname,sex,born,id\nAnn,f,1970-07-20T08:15,1\n",
       {"2 ! unknown column \"id\" (the columns are name, sex, born, place, longitude, zone)"}},
      {"name,sex,born,Name\nAnn,f,x,y\n", {"1 ! the column \"name\" is named twice"}},
      {"name,sex\nAnn,f\n",
       {"1 ! the header names no column \"born\" (the first row names the columns: name, sex "
        "and born, and place, longitude or zone when given)"}},
      {"name,sex,born,place,longitude,zone,zone,zone\n",
       {"1 ! the column \"zone\" is named twice"}},
      // Rows after a refused header on the same line (a CR ends a row too) are not read.
      {"name,sex,id\rAnn,f,x\rBo,m,y\n",
       {"1 ! unknown column \"id\" (the columns are name, sex, born, place, longitude, zone)"}},
      {"name,sex,id\rA\"nn,f,x\n",
       {"1 ! unknown column \"id\" (the columns are name, sex, born, place, longitude, zone)"}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Read(c.table), c.entries) << c.table;
    EXPECT_EQ(Read(c.table, 1), c.entries) << c.table;
  }
}

TEST(BirthsTableTest, ACsvRowThatCannotBeReadIsToldAndTheOthersGoOn) {
  const std::string table =
      "name,sex,born\n"
      "Ann,f\n"                             // 2: too few fields
      "Bo,m,1962-03-05T14:30,extra\n"       // 3: too many
      "Ann \"A\" Lee,f,1970-07-20T08:15\n"  // 4: a quote inside an unquoted field
      "\"Ann\"x,f,1970-07-20T08:15\n"       // 5: text after the closing quote
      "Cy,m,1902-01-01T00:00\n"             // 6: read
      "\"Di\nDa,f,1950-01-01T00:00\n";      // 7: a quote that never closes
  const Lines expected = {
      "2 ! the row has 2 fields where the header names 3",
      "3 ! the row has 4 fields where the header names 3",
      "4 ! a quote out of place (a field with a quote, a comma or a line break in it is quoted "
      "whole, its quotes doubled)",
      "5 ! a quote out of place (a field with a quote, a comma or a line break in it is quoted "
      "whole, its quotes doubled)",
      "6 name=Cy sex=m born=1902-01-01T00:00",
      "7 ! a quoted field is not closed",
  };
  EXPECT_EQ(Read(table), expected);
  EXPECT_EQ(Read(table, 3), expected);
}

TEST(BirthsTableTest, JsonLinesRows) {
  const std::string table =
      "\n"
      "{\"name\": \"Ann\", \"sex\": \"f\", \"born\": \"1970-07-20T08:15\"}\n"
      "  \r\n"
      "{\"name\":\"Tenzin\",\"sex\":\"m\",\"born\":\"1980-01-20T08:15\",\"place\":\"Lhasa\","
      "\"zone\":null}\r\n"
      "{\"name\":\"Ivo\",\"sex\":\"m\",\"born\":\"1955-06-01T00:20\",\"longitude\":13.4,"
      "\"zone\":\"Europe/Berlin\"}\n"
      "{\"name\":\"Ivy\",\"sex\":\"f\",\"born\":\"2000-01-01T00:00\",\"longitude\":-74}\n"
      "[1, 2]\n"
      "{\"name\": \"Ann\"\n"
      "{\"name\": \"Ann\", \"id\": 7}\n"
      "{\"name\": 7}\n"
      "{\"longitude\": true}\n"
      "{\"name\":\"\\u674e \\\"Li\\\"\",\"sex\":\"m\",\"born\":\"1940-11-27T08:00\"}\n"
      "{\"name\":\"Ann\",\"sex\":\"f\",\"name\":\"Bo\",\"born\":\"1970-07-20T08:15\"}\n"
      "{\"zone\":null,\"name\":\"Ann\",\"zone\":\"UTC\"}\n"
      "{\"name\":\"Ann\",\"place\":{\"name\":\"x\",\"name\":\"y\"}}";
  const Lines expected = {
      "2 name=Ann sex=f born=1970-07-20T08:15",
      "4 name=Tenzin sex=m born=1980-01-20T08:15 place=Lhasa",
      "5 name=Ivo sex=m born=1955-06-01T00:20 longitude=13.4 zone=Europe/Berlin",
      "6 name=Ivy sex=f born=2000-01-01T00:00 longitude=-74",
      "7 ! the line is not a JSON object (one a line, in UTF-8)",
      "8 ! the line is not a JSON object (one a line, in UTF-8)",
      "9 ! unknown key \"id\" (the keys are name, sex, born, place, longitude, zone)",
      "10 ! \"name\" is not a text",
      "11 ! \"longitude\" is not a text or a number",
      "12 name=李 \"Li\" sex=m born=1940-11-27T08:00",
      // A key given twice is refused, as a column named twice is, not read as one of its
      // values; a key inside a value is that value's.
      "13 ! the key \"name\" is given twice",
      "14 ! the key \"zone\" is given twice",
      "15 ! \"place\" is not a text",
  };
  EXPECT_EQ(Read(table), expected);
  EXPECT_EQ(Read(table, 1), expected);
  // A table is JSON Lines by its first byte that is not blank; a CSV header cannot start so.
  EXPECT_EQ(Read("\n\n  {\"name\":\"A\",\"sex\":\"m\",\"born\":\"x\"}"),
            Lines{"3 name=A sex=m born=x"});
}

// What the reader holds while it reads a field or a line far past the limit, and the rows
// after it read as usual.
TEST(BirthsTableTest, AnOverlongFieldOrLineIsRefusedInBoundedMemory) {
  constexpr size_t kBound = 64 * 1024 + 3 * kBirthFieldLimit;
  const std::string huge(1 << 20, 'x');
  const struct {
    std::string table;
    Lines entries;
  } cases[] = {
      {"name,sex,born\n" + huge + ",m,1970-07-20T08:15\nBo,m,1962-03-05T14:30\n",
       {"2 ! a field longer than 4096 bytes", "3 name=Bo sex=m born=1962-03-05T14:30"}},
      // A quote that never closes takes in the lines after it until the field is too long.
      {"name,sex,born\n\"" + std::string(3000, '\n') + "Ann,f,1970-07-20T08:15\n" + huge + "\n",
       {"2 ! a field longer than 4096 bytes"}},
      {"{\"name\":\"" + huge + "\"}\n{\"name\":\"Bo\",\"sex\":\"m\",\"born\":\"x\"}\n",
       {"1 ! the line is longer than 4096 bytes", "2 name=Bo sex=m born=x"}},
      {"{\"name\":\"" + huge, {"1 ! the line is longer than 4096 bytes"}},
  };
  for (const auto& c : cases) {
    for (size_t piece : {size_t{65536}, size_t{4000}}) {
      BirthsReader reader(Pieces(c.table, piece));
      Lines entries;
      size_t most = 0;
      for (;;) {
        common::Result<std::optional<TableEntry>> next = reader.Next();
        most = std::max(most, reader.BytesHeld());
        ASSERT_TRUE(next);
        if (!*next) break;
        entries.push_back(Shown(**next));
      }
      EXPECT_EQ(entries, c.entries) << piece;
      EXPECT_LE(most, kBound) << piece;
    }
  }
  // A field of exactly the limit is read; one byte more is not.
  const std::string exact(kBirthFieldLimit, 'n');
  EXPECT_EQ(Read("name,sex,born\n" + exact + ",m,x\n" + exact + "n,m,x\n"),
            (Lines{"2 name=" + exact + " sex=m born=x", "3 ! a field longer than 4096 bytes"}));
  const std::string line = "{\"name\":\"" + std::string(kBirthFieldLimit - 11, 'n') + "\"}";
  ASSERT_EQ(line.size(), kBirthFieldLimit);
  EXPECT_EQ(Read(line + "\n" + line + " \n"),
            (Lines{"1 name=" + std::string(kBirthFieldLimit - 11, 'n'),
                   "2 ! the line is longer than 4096 bytes"}));
  // Its line end, LF or CR LF, is not counted, nor is a last line's missing one; a byte at a
  // time too, where the CR and the LF come apart.
  const std::string name = " name=" + std::string(kBirthFieldLimit - 11, 'n');
  for (size_t piece : {size_t{65536}, size_t{1}}) {
    EXPECT_EQ(
        Read(line + "\r\n" + line + " \r\n" + line + "\r\n" + line, piece),
        (Lines{"1" + name, "2 ! the line is longer than 4096 bytes", "3" + name, "4" + name}));
    EXPECT_EQ(Read(line + " ", piece), Lines{"1 ! the line is longer than 4096 bytes"});
  }
}

TEST(BirthsTableTest, AnInputThatFailsEndsTheReading) {
  int calls = 0;
  BirthsReader reader([&calls](std::span<char> into) -> common::Result<size_t> {
    if (++calls == 1) {
      const std::string start = "name,sex,born\nAnn,f,x\n";
      std::copy(start.begin(), start.end(), into.begin());
      return start.size();
    }
    return common::Failure(EIO, "births.csv");
  });
  common::Result<std::optional<TableEntry>> first = reader.Next();
  ASSERT_TRUE(first);
  ASSERT_TRUE(*first);
  EXPECT_EQ(Shown(**first), "2 name=Ann sex=f born=x");
  common::Result<std::optional<TableEntry>> failed = reader.Next();
  ASSERT_FALSE(failed);
  EXPECT_EQ(failed.error().code, EIO);
  EXPECT_EQ(failed.error().subject, "births.csv");
  common::Result<std::optional<TableEntry>> after = reader.Next();
  ASSERT_TRUE(after);
  EXPECT_FALSE(*after);
}

}  // namespace
}  // namespace horoscope
