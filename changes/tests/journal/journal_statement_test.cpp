// The journal's statements: each step that fails says so at once, with SQLite's words (the
// preparing, a parameter bound, a step), and a step that works gives the row or the end.
#include "journal/journal_statement.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <memory>
#include <string>

namespace changes {
namespace {

class StatementTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(sqlite3_open(":memory:", &db_), SQLITE_OK); }
  void TearDown() override { sqlite3_close(db_); }
  sqlite3* db_ = nullptr;
};

TEST_F(StatementTest, BindsItsParametersInTurnAndStepsToTheEnd) {
  JournalResult<Statement> query =
      Statement::Prepare(db_, "SELECT ?1, ?2, ?3, ?4 UNION ALL SELECT 2, 'b', 'c', NULL",
                         {std::int64_t{7}, std::string("seven"), std::optional<std::string>("x"),
                          std::optional<std::string>()});
  ASSERT_TRUE(query.ok()) << query.error().reason;
  JournalResult<Stepped> step = query->Step();
  ASSERT_TRUE(step.ok());
  EXPECT_EQ(*step, Stepped::kRow);
  EXPECT_EQ(query->Int(0), 7);
  EXPECT_EQ(query->Text(1), "seven");
  EXPECT_EQ(query->Text(2), "x");
  EXPECT_FALSE(query->Null(2));
  EXPECT_TRUE(query->Null(3));
  EXPECT_EQ(query->Text(3), "");
  step = query->Step();
  ASSERT_TRUE(step.ok());
  EXPECT_EQ(*step, Stepped::kRow);
  EXPECT_EQ(query->Int(0), 2);
  step = query->Step();
  ASSERT_TRUE(step.ok());
  EXPECT_EQ(*step, Stepped::kDone);
}

TEST_F(StatementTest, EachFaultIsToldAtItsStep) {
  const JournalResult<Statement> misspelt = Statement::Prepare(db_, "SELEC 1");
  ASSERT_FALSE(misspelt.ok());
  EXPECT_EQ(misspelt.error().fault, JournalFault::kReadWrite);
  EXPECT_EQ(misspelt.error().reason, "near \"SELEC\": syntax error");

  // One parameter more than the statement has: the last one given cannot be bound.
  const JournalResult<Statement> tooMany =
      Statement::Prepare(db_, "SELECT ?1, ?2", {std::int64_t{1}, std::int64_t{2}, std::int64_t{3}});
  ASSERT_FALSE(tooMany.ok());
  EXPECT_EQ(tooMany.error().reason, "column index out of range");
  EXPECT_TRUE(Statement::Prepare(db_, "SELECT ?1, ?2", {std::int64_t{1}, std::int64_t{2}}).ok());

  ASSERT_TRUE(Execute(db_, "CREATE TABLE t (x UNIQUE)").ok());
  JournalResult<Statement> first =
      Statement::Prepare(db_, "INSERT INTO t VALUES (?1)", {std::string("a")});
  ASSERT_TRUE(first.ok());
  EXPECT_TRUE(first->Run().ok());
  JournalResult<Statement> again =
      Statement::Prepare(db_, "INSERT INTO t VALUES (?1)", {std::string("a")});
  ASSERT_TRUE(again.ok());
  const JournalStatus twice = again->Run();
  ASSERT_FALSE(twice.ok());
  EXPECT_EQ(twice.error().reason, "UNIQUE constraint failed: t.x");
}

// A query of one row gives it; one that gives none is a fault named by the caller, and the
// fault of the query itself passes through.
TEST_F(StatementTest, FirstRowOfAQueryOfOneRow) {
  ASSERT_TRUE(Execute(db_, "CREATE TABLE t (x); INSERT INTO t VALUES (41), (42)").ok());
  const JournalResult<Statement> found =
      FirstRow(Statement::Prepare(db_, "SELECT max(x) FROM t"), "no maximum");
  ASSERT_TRUE(found.ok());
  EXPECT_EQ(found->Int(0), 42);
  const JournalResult<Statement> none =
      FirstRow(Statement::Prepare(db_, "SELECT x FROM t WHERE x > 42"), "no maximum");
  ASSERT_FALSE(none.ok());
  EXPECT_EQ(none.error().fault, JournalFault::kReadWrite);
  EXPECT_EQ(none.error().reason, "no maximum");
  const JournalResult<Statement> broken =
      FirstRow(Statement::Prepare(db_, "SELECT y FROM t"), "no maximum");
  ASSERT_FALSE(broken.ok());
  EXPECT_EQ(broken.error().reason, "no such column: y");
}

}  // namespace
}  // namespace changes
