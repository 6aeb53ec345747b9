#pragma once
// The user's date and time formats as patterns (see times/time_texts.h for
// their parts) with the month and day names. The defaults are the German
// forms; platform::UserDateTimeFormat reads the user's own.

#include <array>
#include <string>

namespace vudodu {

struct DateTimeFormat {
    std::string shortDate = "dd.MM.yyyy";
    std::string shortTime = "HH:mm";
    std::string longTime = "HH:mm:ss";
    std::string amText;
    std::string pmText;
    std::array<std::string, 12> shortMonthNames{"Jan", "Feb", "Mär", "Apr", "Mai", "Jun",
                                                "Jul", "Aug", "Sep", "Okt", "Nov", "Dez"};
    std::array<std::string, 12> longMonthNames{"Januar", "Februar", "März",     "April",   "Mai",      "Juni",
                                               "Juli",   "August",  "September", "Oktober", "November", "Dezember"};
    std::array<std::string, 7> shortDayNames{"So", "Mo", "Di", "Mi", "Do", "Fr", "Sa"};  // from Sunday
    std::array<std::string, 7> longDayNames{"Sonntag",    "Montag",  "Dienstag", "Mittwoch",
                                            "Donnerstag", "Freitag", "Samstag"};
};

}  // namespace vudodu
