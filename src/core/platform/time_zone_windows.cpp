// Windows realisation of the time-zone rule in force: the system's dynamic
// time-zone information, written as the POSIX TZ rule text that the rest of
// core reads on every platform.
#include <algorithm>
#include <cstdio>
#include <iterator>

#include "platform/time_zone.h"
#include "platform/windows_text.h"

namespace vudodu::platform {
namespace {

// Names in angle brackets may hold letters, digits, "+" and "-" only.
std::string ZoneName(const wchar_t* name, const char* otherwise) {
    std::string text;
    for (const wchar_t* c = name; *c; ++c) {
        if ((*c >= L'A' && *c <= L'Z') || (*c >= L'a' && *c <= L'z') || (*c >= L'0' && *c <= L'9'))
            text += static_cast<char>(*c);
    }
    return "<" + (text.size() >= 3 ? text : std::string(otherwise)) + ">";
}

// Minutes west of UTC as [-]hh[:mm].
std::string Offset(long minutes) {
    const char* sign = minutes < 0 ? "-" : "";
    const long value = minutes < 0 ? -minutes : minutes;
    char text[16];
    if (value % 60 == 0) std::snprintf(text, sizeof text, "%s%ld", sign, value / 60);
    else std::snprintf(text, sizeof text, "%s%ld:%02ld", sign, value / 60, value % 60);
    return text;
}

int DayOfYear(int month, int day) {
    static constexpr int kDaysBefore[12] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};
    return kDaysBefore[(month - 1) % 12] + day;
}

// A yearly change date (wYear 0) as Mm.w.d, a fixed day as Jn, each with its
// clock time.
std::string ChangeDate(const SYSTEMTIME& date) {
    char text[48];
    if (date.wYear == 0)
        std::snprintf(text, sizeof text, ",M%u.%u.%u/%u:%02u:%02u", date.wMonth, date.wDay, date.wDayOfWeek, date.wHour,
                      date.wMinute, date.wSecond);
    else
        std::snprintf(text, sizeof text, ",J%d/%u:%02u:%02u", DayOfYear(date.wMonth, date.wDay), date.wHour,
                      date.wMinute, date.wSecond);
    return text;
}

std::string ZoneRuleTextFromInformation(const TIME_ZONE_INFORMATION& zone) {
    std::string text = ZoneName(zone.StandardName, "STD") + Offset(zone.Bias + zone.StandardBias);
    if (zone.DaylightDate.wMonth == 0 || zone.StandardDate.wMonth == 0) return text;
    text += ZoneName(zone.DaylightName, "DST") + Offset(zone.Bias + zone.DaylightBias);
    return text + ChangeDate(zone.DaylightDate) + ChangeDate(zone.StandardDate);
}

}  // namespace

std::optional<std::string> ZoneRuleTextOfZone(const std::string& zoneKeyName) {
    DYNAMIC_TIME_ZONE_INFORMATION wanted{};
    for (DWORD index = 0; ::EnumDynamicTimeZoneInformation(index, &wanted) == ERROR_SUCCESS; ++index) {
        if (Utf8(wanted.TimeZoneKeyName) != zoneKeyName) continue;
        TIME_ZONE_INFORMATION zone{};
        if (!::GetTimeZoneInformationForYear(0, &wanted, &zone)) return std::nullopt;
        return ZoneRuleTextFromInformation(zone);
    }
    return std::nullopt;
}

// A TZ variable that holds a rule (it names an offset, so it has a digit)
// rules, as it does for the C runtime's own local time; the system's zone
// otherwise.
std::optional<std::string> ZoneRuleText() {
    wchar_t variable[256];
    const DWORD length = ::GetEnvironmentVariableW(L"TZ", variable, static_cast<DWORD>(std::size(variable)));
    if (length > 0 && length < std::size(variable)) {
        const std::wstring_view tz(variable, length);
        if (tz.find_first_of(L"0123456789") != std::wstring_view::npos) return Utf8(tz);
    }
    DYNAMIC_TIME_ZONE_INFORMATION dynamic{};
    if (::GetDynamicTimeZoneInformation(&dynamic) == TIME_ZONE_ID_INVALID) return std::nullopt;
    TIME_ZONE_INFORMATION zone{};
    zone.Bias = dynamic.Bias;
    std::copy(std::begin(dynamic.StandardName), std::end(dynamic.StandardName), std::begin(zone.StandardName));
    zone.StandardDate = dynamic.StandardDate;
    zone.StandardBias = dynamic.StandardBias;
    std::copy(std::begin(dynamic.DaylightName), std::end(dynamic.DaylightName), std::begin(zone.DaylightName));
    zone.DaylightDate = dynamic.DaylightDate;
    zone.DaylightBias = dynamic.DaylightBias;
    if (dynamic.DynamicDaylightTimeDisabled) zone.DaylightDate.wMonth = zone.StandardDate.wMonth = 0;
    return ZoneRuleTextFromInformation(zone);
}

}  // namespace vudodu::platform
