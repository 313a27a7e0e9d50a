// The querent's name in the encoding of the stream it goes to.
#pragma once

#include <string_view>

#include "chart/chart_record.h"
#include "platform/stream.h"

namespace horoscope {

// The name as typed, in UTF-8 (normalisation form C).
inline std::string_view TypedName(const ChartRecord& chart) { return chart.QUERENT_NAME_UTF8; }

// The name as a stream delivering `encoding` shows it: as typed for UTF-8, the CP437 form
// (QUERENT_NAME) otherwise. Text built with it is written with PrintIn and measured (WRAP,
// STRCENTRE) in the same encoding.
inline const char* NameIn(Encoding encoding, const ChartRecord& chart) {
  return encoding == Encoding::kUtf8 ? chart.QUERENT_NAME_UTF8 : chart.QUERENT_NAME;
}

inline const char* NameFor(const OutputStream& out, const ChartRecord& chart) {
  return NameIn(out.TextEncoding(), chart);
}

}  // namespace horoscope
