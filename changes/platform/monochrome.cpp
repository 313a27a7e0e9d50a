#include "platform/monochrome.h"

namespace changes {

bool NoColourAsked(const char* noColor) { return noColor != nullptr && *noColor != '\0'; }

namespace {

// What a monochrome screen makes of one SGR parameter: empty to leave it out.
std::string_view Monochrome(std::string_view param) {
  if (param.size() == 2 && param[1] >= '0' && param[1] <= '9') {
    if (param[0] == '3' || param[0] == '4') return {};  // a text colour or a background
    if (param[0] == '9') return "1";                    // a bright text colour
  }
  if (param.size() == 3 && param.starts_with("10")) return {};  // a bright background
  return param;
}

}  // namespace

std::string WithoutColours(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size());
  std::size_t at = 0;
  while (at < bytes.size()) {
    const std::size_t start = bytes.find("\x1b[", at);
    if (start == std::string_view::npos) break;
    // The parameters and the final byte of this control sequence.
    std::size_t end = start + 2;
    while (end < bytes.size() && (bytes[end] < 0x40 || bytes[end] > 0x7e)) ++end;
    if (end >= bytes.size() || bytes[end] != 'm') {
      const std::size_t next = end >= bytes.size() ? bytes.size() : end + 1;
      out.append(bytes.substr(at, next - at));
      at = next;
      continue;
    }
    out.append(bytes.substr(at, start - at));
    const std::string_view params = bytes.substr(start + 2, end - start - 2);
    std::string kept;
    for (std::size_t from = 0; from <= params.size();) {
      std::size_t semicolon = params.find(';', from);
      if (semicolon == std::string_view::npos) semicolon = params.size();
      const std::string_view param = Monochrome(params.substr(from, semicolon - from));
      if (!param.empty()) {
        if (!kept.empty()) kept += ';';
        kept += param;
      }
      from = semicolon + 1;
    }
    // "ESC [ m" alone is a reset and stays; one that only set colours goes.
    if (params.empty() || !kept.empty()) out += "\x1b[" + kept + "m";
    at = end + 1;
  }
  out.append(bytes.substr(at));
  return out;
}

}  // namespace changes
