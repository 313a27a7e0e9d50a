// The journal's search: what its full-text index keeps of a question or of comments, and the
// query for the words looked for. Both fold the text alike (utf8proc: compatibility forms to
// their plain ones, case folded, marks such as accents dropped), so that neither case nor
// accents matter. A word is found by its start ("coa" finds "coast", "zuri" finds "Zürich").
// Chinese, Japanese and Korean are written without blanks between words: their text is kept
// as overlapping pairs of characters, so that any part of it is found ("海边" in "搬家到海边").
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace changes {

// What the index holds for `text` (UTF-8, lines ended by line feeds): its words folded, one
// blank between them, each run of Chinese, Japanese or Korean characters as its pairs of
// neighbours followed by its last character alone. A line break between two such characters
// does not part them: a question typed in lines goes on across the break.
std::string JournalIndexText(std::string_view text);

// The words of the search's arguments: each argument split at its blanks (any Unicode space
// or line break), empty words left out. None when the arguments hold only blanks.
std::vector<std::string> JournalSearchWords(const std::vector<std::string>& arguments);

// The FTS5 query that finds the entries holding every one of the words (split as
// JournalSearchWords does): each word a quoted phrase of its folded parts, the last of them
// taken as a start. Nothing typed is read as query syntax. Nothing when there are no words or
// a word holds nothing that can be found (only punctuation or symbols): no entry matches.
std::optional<std::string> JournalMatchQuery(const std::vector<std::string>& words);

}  // namespace changes
