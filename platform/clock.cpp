/*
 * Turns calendar dates and the system's local time into a day count from 1899-12-30, with the time
 * of day as the fraction.
 */
#include "platform/clock.h"

#include <chrono>
#include <ctime>

namespace golvin {

double Clock::LocalDateTime() { return SystemLocalDateTime(); }

double EncodeDateTime(int year, int month, int day, int hour, int minute, int second, int ms) {
  // Days from the civil date to 1970-01-01 (the proleptic Gregorian count), then to 1899-12-30.
  int y = year - (month <= 2 ? 1 : 0);
  // Subtracting 399 makes the division round down for negative years.
  const int era = (y >= 0 ? y : y - 399) / 400;
  const int yoe = y - era * 400;
  // Months count from March, which puts the leap day last in the year: March 1 is 0 and January 1
  // is 306.
  const int doy = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
  const int doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  const int64_t days = static_cast<int64_t>(era) * 146097 + doe - 719468 + 25569;
  const double dayFraction = (hour * 3600000.0 + minute * 60000.0 + second * 1000.0 + ms) / 86400000.0;
  return static_cast<double>(days) + dayFraction;
}

double SystemLocalDateTime() {
  using namespace std::chrono;
  // One reading supplies both the seconds and the milliseconds.
  const auto now = system_clock::now();
  const std::time_t seconds = system_clock::to_time_t(now);
  std::tm local{};
  localtime_r(&seconds, &local);
  const int ms = static_cast<int>(duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000);
  return EncodeDateTime(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
                        local.tm_min, local.tm_sec, ms);
}

}  // namespace golvin
