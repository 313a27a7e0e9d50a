// The equation of time and the true solar time of a longitude.
#pragma once

#include <cstdint>

namespace horoscope {

struct CivilTime;

// The equation of time at an instant (seconds since 1970 UTC): apparent less mean solar time,
// in seconds; about +16.4 minutes early in November, about -14.2 minutes in mid-February.
// After Meeus, Astronomical Algorithms, chapters 25 and 28: the mean longitude of the sun less
// its apparent right ascension, good to a few seconds from 1900 to 2100.
double EquationOfTime(int64_t utc);

// The true solar time at `longitude` (degrees, east positive) at instant `utc`: universal time,
// plus four minutes for each degree east, plus the equation of time; rounded to the second.
// The equation of time used, rounded to the second, goes to `equation` when asked for.
CivilTime TrueSolarTime(int64_t utc, double longitude, int* equation = nullptr);

}  // namespace horoscope
