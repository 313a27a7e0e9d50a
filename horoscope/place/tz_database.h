// The system's tz database: the folder it is in, and whether it names a zone, by its own list
// of zones and links (tzdata.zi), so that no folder of it is ever walked. The zone files are
// read by Abseil's time library (place/birth_time), from the same folder.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/result.h"

namespace horoscope {

// The folder of the tz database: `tzdir` (the value of TZDIR) when it is set and not empty,
// /usr/share/zoneinfo otherwise, as Abseil's time library looks for zone files.
std::string TzFolder(const char* tzdir);

// Why a zone was not taken.
struct ZoneError {
  enum class Fault {
    kUnknown,  // not a zone or link of the database's list (or Factory, the zone of a
               // system not yet set up, whose time is no place's)
    kNoList,   // the list cannot be read: `system` says why
  };
  Fault fault = Fault::kUnknown;
  common::SystemError system;
};

// The tz database of one run. The command layer makes it once and hands it down, so that a
// table of births with a place in every row reads the list once, not once a row.
class TzDatabase {
 public:
  // The database in `folder` (TzFolder); nothing is read until a zone is checked.
  explicit TzDatabase(std::string folder);
  // The names point into the list's text it keeps: one object, handed by reference.
  TzDatabase(const TzDatabase&) = delete;
  TzDatabase& operator=(const TzDatabase&) = delete;

  // Whether `zone` is a zone or a link of the database's list ("Asia/Shanghai",
  // "Asia/Calcutta"). The list, tzdata.zi, is read at the first call and kept; one that
  // cannot be read is tried again at the next.
  common::StatusOf<ZoneError> CheckZone(std::string_view zone);

 private:
  std::string folder_;
  std::string list_;                                    // the text of tzdata.zi
  std::optional<std::vector<std::string_view>> names_;  // into list_, ordered; once read
};

}  // namespace horoscope
