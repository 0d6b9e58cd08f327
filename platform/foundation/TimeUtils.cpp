#include "platform/foundation/TimeUtils.h"

#include <chrono>

namespace Tessaro::TimeUtils {

VSystemTime GetSystemTime()
{
    using namespace std::chrono;
    const auto now = floor<milliseconds>(system_clock::now());
    const sys_days today = floor<days>(now);
    const year_month_day date(today);
    const hh_mm_ss time(now - today);
    return {
        .year = static_cast<u16>(static_cast<int>(date.year())),
        .month = static_cast<u16>(static_cast<unsigned>(date.month())),
        .dayOfWeek = static_cast<u16>(weekday(today).c_encoding()),
        .day = static_cast<u16>(static_cast<unsigned>(date.day())),
        .hour = static_cast<u16>(time.hours().count()),
        .minute = static_cast<u16>(time.minutes().count()),
        .second = static_cast<u16>(time.seconds().count()),
        .milliseconds = static_cast<u16>(time.subseconds().count()),
    };
}

} // namespace Tessaro::TimeUtils
