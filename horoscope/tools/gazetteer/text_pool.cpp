/*
 * Packs texts into one byte array addressed by offset, and writes such an array as a C++ string
 * literal.
 */
#include "tools/gazetteer/text_pool.h"

#include <cstdio>

namespace gazetteer_tool {

uint32_t TextPool::Add(const std::string& text) {
  // A new text starts at the current end: after the empty text at 0, "Rome" gets 1 and the next 6.
  auto [it, added] = offsets_.try_emplace(text, static_cast<uint32_t>(bytes_.size()));
  if (added) {
    bytes_ += text;
    bytes_ += '\0';
  }
  return it->second;
}

void WriteTextLiteral(std::ostream& out, const char* name, const std::string& bytes) {
  out << "const char " << name << "[] =\n";
  std::string line;
  for (unsigned char b : bytes) {
    if (b == '"' || b == '\\') {
      line += '\\';
      line += static_cast<char>(b);
    } else if (b >= 0x20 && b < 0x7F && b != '?') {  // no trigraphs
      line += static_cast<char>(b);
    } else {
      char escape[5];
      // Always three digits, so a digit that follows cannot join the escape.
      std::snprintf(escape, sizeof escape, "\\%03o", b);
      line += escape;
    }
    if (line.size() >= 100) {
      out << "    \"" << line << "\"\n";
      line.clear();
    }
  }
  out << "    \"" << line << "\";\n";
}

}  // namespace gazetteer_tool
