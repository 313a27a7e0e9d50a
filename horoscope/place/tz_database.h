// The system's tz database: the folder it is in, and whether it names a zone, by its own list
// of zones and links (tzdata.zi), so that no folder of it is ever walked. The zone files are
// read by Abseil's time library (place/birth_time), from the same folder.
#pragma once

#include <string>
#include <string_view>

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

// Whether `zone` is a zone or a link of the tz database in `folder` ("Asia/Shanghai",
// "Asia/Calcutta"). Reads its list, tzdata.zi, once a call.
common::StatusOf<ZoneError> CheckZone(std::string_view zone, const std::string& folder);

}  // namespace horoscope
