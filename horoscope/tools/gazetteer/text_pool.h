// The texts of a generated table, each once, and the C++ literal that holds them.
#pragma once

#include <cstdint>
#include <map>
#include <ostream>
#include <string>

namespace gazetteer_tool {

// NUL-terminated texts at offsets into one array.
class TextPool {
 public:
  TextPool() { Add(""); }
  uint32_t Add(const std::string& text);
  const std::string& Bytes() const { return bytes_; }

 private:
  std::map<std::string, uint32_t> offsets_;
  std::string bytes_;
};

// `const char NAME[] = "...";` in lines of about 100 characters, bytes outside printable
// ASCII as three-digit octal escapes.
void WriteTextLiteral(std::ostream& out, const char* name, const std::string& bytes);

}  // namespace gazetteer_tool
