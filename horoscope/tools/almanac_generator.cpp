// Generates the almanac of Chinese month beginnings for the years whose first month begins in
// 1901 to 2100, from the new moons and the principal solar terms, both taken as civil days in
// the time the calendar was reckoned in: Beijing mean solar time (UTC+7:45:40) before 1929,
// UTC+8 (the meridian of 120 degrees east) from 1929 on.
//
// The rules: the month that holds the winter solstice is month 11; when thirteen new moons
// begin between two such months, the first of them that holds no principal term (a solar
// longitude that is a multiple of 30 degrees) is a leap month and takes the number of the month
// before it. Each table entry is the day before a non-leap month begins, counted in days since
// 30 December 1899; a leap month stays part of the month before it.
//
// New moons: Meeus, Astronomical Algorithms, chapter 49 (accuracy of seconds). Solar
// longitude: the same book's truncated VSOP87 (about a second of arc, so about half a minute
// in the instant of a term). Delta T: Espenak and Meeus polynomials.
//
// The same sun gives the instants of the 24 solar terms of 1901 to 2100 (--terms), the table
// the chart by the solar terms reads.
//
// Usage: almanac_generator [--terms]            writes the table's source file to standard output
//        almanac_generator [--terms] --check F  exits 0 when F holds exactly that text, 1 otherwise
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr double kPi = 3.14159265358979323846;
double Rad(double degrees) { return degrees * kPi / 180.0; }
double Norm360(double degrees) {
  degrees = std::fmod(degrees, 360.0);
  return degrees < 0 ? degrees + 360.0 : degrees;
}

// Terrestrial time minus universal time, in seconds, for a decimal year from 1900 to 2150.
// Past 2005 it is an extrapolation, uncertain by some ten seconds by 2050 and a minute or more
// by 2100.
double DeltaT(double year) {
  if (year < 1920) {
    const double t = year - 1900;
    return -2.79 + 1.494119 * t - 0.0598939 * t * t + 0.0061966 * t * t * t -
           0.000197 * t * t * t * t;
  }
  if (year < 1941) {
    const double t = year - 1920;
    return 21.20 + 0.84493 * t - 0.076100 * t * t + 0.0020936 * t * t * t;
  }
  if (year < 1961) {
    const double t = year - 1950;
    return 29.07 + 0.407 * t - t * t / 233 + t * t * t / 2547;
  }
  if (year < 1986) {
    const double t = year - 1975;
    return 45.45 + 1.067 * t - t * t / 260 - t * t * t / 718;
  }
  if (year < 2005) {
    const double t = year - 2000;
    return 63.86 + 0.3345 * t - 0.060374 * t * t + 0.0017275 * t * t * t +
           0.000651814 * t * t * t * t + 0.00002373599 * t * t * t * t * t;
  }
  if (year < 2050) {
    const double t = year - 2000;
    return 62.92 + 0.32217 * t + 0.005589 * t * t;
  }
  const double u = (year - 1820) / 100;
  return -20 + 32 * u * u - 0.5628 * (2150 - year);
}

long JulianDayNumber(int year, int month, int day) {
  const int a = (14 - month) / 12;
  const int y = year + 4800 - a;
  const int m = month + 12 * a - 3;
  return day + (153 * m + 2) / 5 + 365L * y + y / 4 - y / 100 + y / 400 - 32045;
}

// Until the end of 1928 the calendar was reckoned in the mean solar time of Beijing
// (longitude 116 degrees 25 minutes east, UTC+7:45:40), from 1929 in the standard time of the
// meridian of 120 degrees east (UTC+8). Offsets in days.
constexpr double kBeijingOffset = (116.0 + 25.0 / 60.0) / 15.0 / 24.0;
constexpr double kStandardOffset = 8.0 / 24.0;
// The change, in Julian date (UT): 1 January 1929 00:00 of Beijing time, so 31 December 1928
// ends at the midnight of the old reckoning and 1 January 1929 is 14 minutes 20 seconds short.
const double kZoneChange = static_cast<double>(JulianDayNumber(1929, 1, 1)) - 0.5 - kBeijingOffset;

// The civil day (Julian day number) of an instant in terrestrial time, in the time the
// calendar was reckoned in at that instant. Each new moon and each principal term is dated by
// the zone in force at its own instant, not by the year of the month it begins or falls in: a
// month that begins before the change keeps its first day in the old reckoning although it
// runs on into 1929. Near the change nothing hangs on this: the last event before it is the
// winter solstice of 22 December 1928, the first after it the new moon of 11 January 1929.
long CivilDay(double jde) {
  const double year = 2000.0 + (jde - 2451545.0) / 365.25;
  const double jdUt = jde - DeltaT(year) / 86400.0;
  const double offset = jdUt < kZoneChange ? kBeijingOffset : kStandardOffset;
  return static_cast<long>(std::floor(jdUt + 0.5 + offset));
}

// The instant (JDE) of the true new moon of lunation k (k = 0 near 6 January 2000).
double NewMoon(double k) {
  const double T = k / 1236.85;
  const double T2 = T * T, T3 = T2 * T, T4 = T3 * T;
  double jde =
      2451550.09766 + 29.530588861 * k + 0.00015437 * T2 - 0.000000150 * T3 + 0.00000000073 * T4;
  const double E = 1 - 0.002516 * T - 0.0000074 * T2;
  const double M = Rad(2.5534 + 29.10535670 * k - 0.0000014 * T2 - 0.00000011 * T3);
  const double Mp =
      Rad(201.5643 + 385.81693528 * k + 0.0107582 * T2 + 0.00001238 * T3 - 0.000000058 * T4);
  const double F =
      Rad(160.7108 + 390.67050284 * k - 0.0016118 * T2 - 0.00000227 * T3 + 0.000000011 * T4);
  const double Om = Rad(124.7746 - 1.56375588 * k + 0.0020672 * T2 + 0.00000215 * T3);
  jde += -0.40720 * std::sin(Mp) + 0.17241 * E * std::sin(M) + 0.01608 * std::sin(2 * Mp) +
         0.01039 * std::sin(2 * F) + 0.00739 * E * std::sin(Mp - M) -
         0.00514 * E * std::sin(Mp + M) + 0.00208 * E * E * std::sin(2 * M) -
         0.00111 * std::sin(Mp - 2 * F) - 0.00057 * std::sin(Mp + 2 * F) +
         0.00056 * E * std::sin(2 * Mp + M) - 0.00042 * std::sin(3 * Mp) +
         0.00042 * E * std::sin(M + 2 * F) + 0.00038 * E * std::sin(M - 2 * F) -
         0.00024 * E * std::sin(2 * Mp - M) - 0.00017 * std::sin(Om) -
         0.00007 * std::sin(Mp + 2 * M) + 0.00004 * std::sin(2 * Mp - 2 * F) +
         0.00004 * std::sin(3 * M) + 0.00003 * std::sin(Mp + M - 2 * F) +
         0.00003 * std::sin(2 * Mp + 2 * F) - 0.00003 * std::sin(Mp + M + 2 * F) +
         0.00003 * std::sin(Mp - M + 2 * F) - 0.00002 * std::sin(Mp - M - 2 * F) -
         0.00002 * std::sin(3 * Mp + M) + 0.00002 * std::sin(4 * Mp);
  // Planetary arguments.
  const double A[14] = {299.77 + 0.107408 * k - 0.009173 * T2,
                        251.88 + 0.016321 * k,
                        251.83 + 26.651886 * k,
                        349.42 + 36.412478 * k,
                        84.66 + 18.206239 * k,
                        141.74 + 53.303771 * k,
                        207.14 + 2.453732 * k,
                        154.84 + 7.306860 * k,
                        34.52 + 27.261239 * k,
                        207.19 + 0.121824 * k,
                        291.34 + 1.844379 * k,
                        161.72 + 24.198154 * k,
                        239.56 + 25.513099 * k,
                        331.55 + 3.592518 * k};
  const double coefficient[14] = {0.000325, 0.000165, 0.000164, 0.000126, 0.000110,
                                  0.000062, 0.000060, 0.000056, 0.000047, 0.000042,
                                  0.000040, 0.000037, 0.000035, 0.000023};
  for (int i = 0; i < 14; ++i) jde += coefficient[i] * std::sin(Rad(A[i]));
  return jde;
}

// Periodic terms A cos(B + C tau) of the Earth's heliocentric coordinates, tau in Julian
// millennia from J2000: the truncated VSOP87D series of Meeus, Astronomical Algorithms,
// appendix III (longitude in units of 1e-8 radian, radius in units of 1e-8 AU).
struct Term {
  double a, b, c;
};
constexpr Term kL0[] = {{175347046, 0, 0},           {3341656, 4.6692568, 6283.07585},
                        {34894, 4.6261, 12566.1517}, {3497, 2.7441, 5753.3849},
                        {3418, 2.8289, 3.5231},      {3136, 3.6277, 77713.7715},
                        {2676, 4.4181, 7860.4194},   {2343, 6.1352, 3930.2097},
                        {1324, 0.7425, 11506.7698},  {1273, 2.0371, 529.691},
                        {1199, 1.1096, 1577.3435},   {990, 5.233, 5884.927},
                        {902, 2.045, 26.298},        {857, 3.508, 398.149},
                        {780, 1.179, 5223.694},      {753, 2.533, 5507.553},
                        {505, 4.583, 18849.228},     {492, 4.205, 775.523},
                        {357, 2.92, 0.067},          {317, 5.849, 11790.629},
                        {284, 1.899, 796.298},       {271, 0.315, 10977.079},
                        {243, 0.345, 5486.778},      {206, 4.806, 2544.314},
                        {205, 1.869, 5573.143},      {202, 2.458, 6069.777},
                        {156, 0.833, 213.299},       {132, 3.411, 2942.463},
                        {126, 1.083, 20.775},        {115, 0.645, 0.98},
                        {103, 0.636, 4694.003},      {102, 0.976, 15720.839},
                        {102, 4.267, 7.114},         {99, 6.21, 2146.17},
                        {98, 0.68, 155.42},          {86, 5.98, 161000.69},
                        {85, 1.3, 6275.96},          {85, 3.67, 71430.7},
                        {80, 1.81, 17260.15},        {79, 3.04, 12036.46},
                        {75, 1.76, 5088.63},         {74, 3.5, 3154.69},
                        {74, 4.68, 801.82},          {70, 0.83, 9437.76},
                        {62, 3.98, 8827.39},         {61, 1.82, 7084.9},
                        {57, 2.78, 6286.6},          {56, 4.39, 14143.5},
                        {56, 3.47, 6279.55},         {52, 0.19, 12139.55},
                        {52, 1.33, 1748.02},         {51, 0.28, 5856.48},
                        {49, 0.49, 1194.45},         {41, 5.37, 8429.24},
                        {41, 2.4, 19651.05},         {39, 6.17, 10447.39},
                        {37, 6.04, 10213.29},        {37, 2.57, 1059.38},
                        {36, 1.71, 2352.87},         {36, 1.78, 6812.77},
                        {33, 0.59, 17789.85},        {30, 0.44, 83996.85},
                        {30, 2.74, 1349.87},         {25, 3.16, 4690.48}};
constexpr Term kL1[] = {{628331966747, 0, 0},       {206059, 2.678235, 6283.07585},
                        {4303, 2.6351, 12566.1517}, {425, 1.59, 3.523},
                        {119, 5.796, 26.298},       {109, 2.966, 1577.344},
                        {93, 2.59, 18849.23},       {72, 1.14, 529.69},
                        {68, 1.87, 398.15},         {67, 4.41, 5507.55},
                        {59, 2.89, 5223.69},        {56, 2.17, 155.42},
                        {45, 0.4, 796.3},           {36, 0.47, 775.52},
                        {29, 2.65, 7.11},           {21, 5.34, 0.98},
                        {19, 1.85, 5486.78},        {19, 4.97, 213.3},
                        {17, 2.99, 6275.96},        {16, 0.03, 2544.31},
                        {16, 1.43, 2146.17},        {15, 1.21, 10977.08},
                        {12, 2.83, 1748.02},        {12, 3.26, 5088.63},
                        {12, 5.27, 1194.45},        {12, 2.08, 4694.0},
                        {11, 0.77, 553.57},         {10, 1.3, 6286.6},
                        {10, 4.24, 1349.87},        {9, 2.7, 242.73},
                        {9, 5.64, 951.72},          {8, 5.3, 2352.87},
                        {6, 2.65, 9437.76},         {6, 4.67, 4690.48}};
constexpr Term kL2[] = {
    {52919, 0, 0},     {8720, 1.0721, 6283.0758}, {309, 0.867, 12566.152}, {27, 0.05, 3.52},
    {16, 5.19, 26.3},  {16, 3.68, 155.42},        {10, 0.76, 18849.23},    {9, 2.06, 77713.77},
    {7, 0.83, 775.52}, {5, 4.66, 1577.34},        {4, 1.03, 7.11},         {4, 3.44, 5573.14},
    {3, 5.14, 796.3},  {3, 6.05, 5507.55},        {3, 1.19, 242.73},       {3, 6.12, 529.69},
    {3, 0.31, 398.15}, {3, 2.28, 553.57},         {2, 4.38, 5223.69},      {2, 3.75, 0.98}};
constexpr Term kL3[] = {{289, 5.844, 6283.076}, {35, 0, 0},      {17, 5.49, 12566.15},
                        {3, 5.2, 155.42},       {1, 4.72, 3.52}, {1, 5.3, 18849.23},
                        {1, 5.97, 242.73}};
constexpr Term kL4[] = {{114, 3.142, 0}, {8, 4.13, 6283.08}, {1, 3.84, 12566.15}};
constexpr Term kL5[] = {{1, 3.14, 0}};
// The radius only enters the aberration, where its leading terms are ample.
constexpr Term kR0[] = {
    {100013989, 0, 0},          {1670700, 3.0984635, 6283.07585}, {13956, 3.05525, 12566.1517},
    {3084, 5.1985, 77713.7715}, {1628, 1.1739, 5753.3849},        {1576, 2.8469, 7860.4194}};
constexpr Term kR1[] = {{103019, 1.10749, 6283.07585}, {1721, 1.0644, 12566.1517}};

template <size_t N>
double Series(const Term (&terms)[N], double tau) {
  double sum = 0;
  for (const Term& term : terms) sum += term.a * std::cos(term.b + term.c * tau);
  return sum;
}

// The Sun's apparent geocentric longitude in degrees at an instant (JDE), referred to the true
// equinox of date: VSOP87 with the correction to the FK5 system, nutation in longitude and
// aberration (Meeus, chapters 22, 25 and 32), good to about a second of arc, that is about
// half a minute in the instant of a solar term.
double SolarLongitude(double jde) {
  const double tau = (jde - 2451545.0) / 365250.0;
  const double T = tau * 10;
  const double L =
      (Series(kL0, tau) +
       tau *
           (Series(kL1, tau) +
            tau * (Series(kL2, tau) +
                   tau * (Series(kL3, tau) + tau * (Series(kL4, tau) + tau * Series(kL5, tau)))))) /
      1e8;
  const double R = (Series(kR0, tau) + tau * Series(kR1, tau)) / 1e8;
  const double geometric = L * 180.0 / kPi + 180.0 - 0.09033 / 3600.0;
  // Nutation in longitude, in seconds of arc, from the Moon's node and the mean longitudes of
  // the Sun and the Moon.
  const double omega = Rad(125.04452 - 1934.136261 * T);
  const double sun = Rad(280.4665 + 36000.7698 * T);
  const double moon = Rad(218.3165 + 481267.8813 * T);
  const double nutation = -17.20 * std::sin(omega) - 1.32 * std::sin(2 * sun) -
                          0.23 * std::sin(2 * moon) + 0.21 * std::sin(2 * omega);
  const double aberration = -20.4898 / R;
  return Norm360(geometric + (nutation + aberration) / 3600.0);
}

// The instant (JDE) near `guess` at which the Sun's apparent longitude is `target`.
double SolarTerm(double target, double guess) {
  double jde = guess;
  for (int i = 0; i < 50; ++i) {
    double delta = target - SolarLongitude(jde);
    delta = std::fmod(delta + 540.0, 360.0) - 180.0;
    jde += delta * 365.2422 / 360.0;
    if (std::fabs(delta) < 1e-9) break;
  }
  return jde;
}

constexpr long kDayZero = 2415019;  // Julian day number of 30 December 1899

struct Month {
  long firstDay;  // Julian day number of its first day
  int number;     // 1 to 12
  bool leap;
};

constexpr int kFirstYear = 1901;  // the year in which row 0's month 1 begins
constexpr int kRows = 200;

// Before 1912 the almanac in use was the one the Qing court printed, computed by its own
// methods. Where its month beginnings and the computation above differ, the printed almanac
// holds, since it is the calendar people lived by. In 1901 to 1911 this is one month: the new
// moon of the fourth month of 1906 falls 8 minutes before midnight of 23 April in Beijing mean
// time, and the printed almanac (and the published tables after it) begins the month on 24
// April.
struct PrintedMonth {
  int year, month;  // the Chinese year by the Gregorian year of its month 1, the month number
  int firstYear, firstMonth, firstDay;  // the Gregorian first day the printed almanac gives
};
constexpr PrintedMonth kPrintedAlmanac[] = {{1906, 4, 1906, 4, 24}};

std::string Generate() {
  constexpr int kLastYear = kFirstYear + kRows - 1;
  // New moons from before the winter solstice of the year before the first to after the
  // second month 11 after the last year's month 1.
  std::vector<long> moons;
  const double kStart = std::floor((kFirstYear - 2 + 0.8 - 2000.0) * 12.3685);
  for (double k = kStart; moons.empty() || moons.back() < JulianDayNumber(kLastYear + 2, 6, 1);
       ++k) {
    moons.push_back(CivilDay(NewMoon(k)));
  }
  // Principal terms: the civil day of each multiple of 30 degrees over the same span.
  std::vector<long> principalTerms;
  const double kJ2000 = 2451545.0;
  for (int year = kFirstYear - 2; year <= kLastYear + 2; ++year) {
    for (int term = 0; term < 12; ++term) {
      const double longitude = term * 30.0;
      // Rough date: the March equinox near 20 March, 30 degrees a month after it.
      const double guess = kJ2000 + (year - 2000) * 365.2422 + 79.0 + longitude / 360.0 * 365.2422;
      principalTerms.push_back(CivilDay(SolarTerm(longitude, guess)));
    }
  }
  auto monthIndexOf = [&](long day) {  // the month (new moon index) holding a day
    size_t i = 0;
    while (i + 1 < moons.size() && moons[i + 1] <= day) ++i;
    return i;
  };
  auto holdsPrincipalTerm = [&](size_t i) {
    for (long day : principalTerms) {
      if (day >= moons[i] && day < moons[i + 1]) return true;
    }
    return false;
  };
  auto solsticeDay = [&](int year) {
    const double guess = kJ2000 + (year - 2000) * 365.2422 + 355.0;
    return CivilDay(SolarTerm(270.0, guess));
  };

  // Number the months from each month 11 to the next.
  std::vector<Month> months;
  for (int year = kFirstYear - 2; year <= kLastYear; ++year) {
    const size_t from = monthIndexOf(solsticeDay(year));
    const size_t to = monthIndexOf(solsticeDay(year + 1));
    const bool leapYear = to - from == 13;
    bool leapFound = false;
    int number = 11;
    for (size_t i = from; i < to; ++i) {
      bool leap = false;
      if (leapYear && !leapFound && i > from && !holdsPrincipalTerm(i)) {
        leap = true;
        leapFound = true;
      }
      if (i > from && !leap) number = number % 12 + 1;
      months.push_back({moons[i], number, leap});
    }
  }

  // The printed almanac's months, found by the Chinese year whose month 1 precedes them.
  for (const PrintedMonth& printed : kPrintedAlmanac) {
    const long first = JulianDayNumber(printed.firstYear, printed.firstMonth, printed.firstDay);
    long newYear = 0;
    for (Month& month : months) {
      if (month.number == 1 && !month.leap &&
          month.firstDay >= JulianDayNumber(printed.year, 1, 1) && newYear == 0)
        newYear = month.firstDay;
      if (newYear != 0 && month.number == printed.month && !month.leap) {
        if (std::labs(month.firstDay - first) > 1) {
          std::cerr << "printed month " << printed.year << "/" << printed.month
                    << " is more than a day from the computed one\n";
          std::exit(2);
        }
        month.firstDay = first;
        break;
      }
    }
  }

  // Rows: the year whose month 1 begins in 1901 + r.
  std::ostringstream out;
  out << "// Month beginnings of the Chinese calendar, from the new moons and principal solar "
         "terms\n"
         "// as civil days at UTC+7:45:40 (Beijing mean solar time) before 1929 and at UTC+8 "
         "from\n"
         "// 1929 on; before 1912 the printed almanac of the time where it differs (one month,\n"
         "// 1906). Generated by horoscope/tools/almanac_generator.cpp; do not edit.\n"
         "#include \"chart/almanac.h\"\n\n"
         "namespace horoscope {\n\n"
         "const CalendarAlmanac CALENDAR_MONTHS = {{\n";
  size_t i = 0;
  while (!(months[i].number == 1 && !months[i].leap &&
           months[i].firstDay >= JulianDayNumber(kFirstYear, 1, 1)))
    ++i;
  for (int row = 0; row < kRows; ++row) {
    out << "    {{";
    for (int column = 0; column < 12; ++column) {
      while (months[i].leap) ++i;
      if (months[i].number != column + 1) {
        std::cerr << "month numbering broken at row " << row << "\n";
        std::exit(2);
      }
      out << (column ? ", " : "") << months[i].firstDay - 1 - kDayZero;
      ++i;
    }
    out << "}},  // " << kFirstYear + row << "\n";
  }
  out << "}};\n\n}  // namespace horoscope\n";
  return out.str();
}

// The instants of the 24 solar terms of each Gregorian year 1901 to 2100, from the Lesser
// Cold (285 degrees, early January) on, every 15 degrees: in minutes of universal time since
// 30 December 1899 00:00, rounded to the nearest minute.
std::string GenerateTerms() {
  std::ostringstream out;
  out << "// The instants of the 24 solar terms, 1901 to 2100, in minutes of universal time\n"
         "// since 30 December 1899 00:00, from the sun's apparent longitude (truncated VSOP87).\n"
         "// Generated by horoscope/tools/almanac_generator.cpp --terms; do not edit.\n"
         "#include \"chart/solar_terms.h\"\n\n"
         "namespace horoscope {\n\n"
         "const SolarTermsTable SOLAR_TERMS = {{\n";
  constexpr double kJ2000 = 2451545.0;
  constexpr double kDayZeroUt = 2415018.5;  // 30 December 1899 00:00 UT
  for (int row = 0; row < kRows; ++row) {
    const int year = kFirstYear + row;
    out << "    {{";
    for (int term = 0; term < 24; ++term) {
      const double longitude = std::fmod(285.0 + 15.0 * term, 360.0);
      // Rough date: the Lesser Cold near 5 January, 15 degrees every 15.2 days after it.
      const double guess = kJ2000 + (year - 2000) * 365.2422 + 4.0 + term * 15.2184;
      const double jde = SolarTerm(longitude, guess);
      const double jdUt = jde - DeltaT(2000.0 + (jde - kJ2000) / 365.25) / 86400.0;
      const long minutes = std::lround((jdUt - kDayZeroUt) * 1440.0);
      out << (term ? (term % 6 == 0 ? ",\n      " : ", ") : "") << minutes;
    }
    out << "}},  // " << year << "\n";
  }
  out << "}};\n\n}  // namespace horoscope\n";
  return out.str();
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  bool terms = false;
  if (!args.empty() && args.front() == "--terms") {
    terms = true;
    args.erase(args.begin());
  }
  const bool check = args.size() == 2 && args[0] == "--check";
  if (!args.empty() && !check) {
    std::cerr << "usage: " << argv[0] << " [--terms] [--check FILE]\n";
    return 2;
  }
  const std::string text = terms ? GenerateTerms() : Generate();
  if (check) {
    std::ifstream file(args[1], std::ios::binary);
    std::stringstream committed;
    committed << file.rdbuf();
    if (committed.str() == text) return 0;
    std::cerr << args[1] << " differs from the generator's output; regenerate it with\n  "
              << argv[0] << (terms ? " --terms > " : " > ") << args[1] << "\n";
    return 1;
  }
  std::cout << text;
  return 0;
}
