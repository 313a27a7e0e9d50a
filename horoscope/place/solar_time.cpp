#include "place/solar_time.h"

#include <chrono>
#include <cmath>
#include <numbers>

#include "place/birth_time.h"

namespace horoscope {

namespace {

constexpr double kDegree = std::numbers::pi / 180.0;

}  // namespace

double EquationOfTime(int64_t utc) {
  // Julian centuries from J2000.0. Universal time stands for dynamical time: the minute or so
  // between them moves the equation by less than a hundredth of a second.
  const double T = (static_cast<double>(utc) / 86400.0 + 2440587.5 - 2451545.0) / 36525.0;
  // The sun's mean longitude and mean anomaly, and the longitude of the moon's ascending node.
  const double L0 = 280.46646 + T * (36000.76983 + T * 0.0003032);
  const double M = (357.52911 + T * (35999.05029 - T * 0.0001537)) * kDegree;
  const double omega = (125.04 - 1934.136 * T) * kDegree;
  // The sun's apparent longitude: the mean one, the equation of the centre, aberration and
  // nutation.
  const double C = (1.914602 - T * (0.004817 + T * 0.000014)) * std::sin(M) +
                   (0.019993 - T * 0.000101) * std::sin(2 * M) + 0.000289 * std::sin(3 * M);
  const double lambda = (L0 + C - 0.00569 - 0.00478 * std::sin(omega)) * kDegree;
  // The obliquity of the ecliptic, mean and apparent, and the nutation in longitude.
  const double epsilon0 = 23.4392911111 - T * (0.0130041667 + T * (1.63889e-7 - T * 5.03611e-7));
  const double epsilon = (epsilon0 + 0.00256 * std::cos(omega)) * kDegree;
  const double nutation = -17.20 / 3600.0 * std::sin(omega);
  // The sun's apparent right ascension, and the equation as the mean longitude less it.
  const double alpha = std::atan2(std::cos(epsilon) * std::sin(lambda), std::cos(lambda)) / kDegree;
  double E = L0 - 0.0057183 - alpha + nutation * std::cos(epsilon);
  E = std::remainder(E, 360.0);  // to -180 .. 180 degrees
  return E * 240.0;              // a degree is four minutes
}

CivilTime TrueSolarTime(int64_t utc, double longitude, int* equation) {
  using namespace std::chrono;
  const double eot = EquationOfTime(utc);
  if (equation) *equation = static_cast<int>(std::lround(eot));
  const auto instant = sys_seconds(seconds(utc + std::llround(longitude * 240.0 + eot)));
  const sys_days day = floor<days>(instant);
  const year_month_day date(day);
  const hh_mm_ss<seconds> time(instant - day);
  CivilTime t;
  t.year = static_cast<int>(date.year());
  t.month = static_cast<int>(static_cast<unsigned>(date.month()));
  t.day = static_cast<int>(static_cast<unsigned>(date.day()));
  t.hour = static_cast<int>(time.hours().count());
  t.minute = static_cast<int>(time.minutes().count());
  t.second = static_cast<int>(time.seconds().count());
  return t;
}

}  // namespace horoscope
