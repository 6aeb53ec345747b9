#pragma once
// The user's date and time formats as patterns (see times/time_texts.h for
// their parts) with the month and day names. The defaults are the German
// forms; platform::UserDateTimeFormat reads the user's own.

#include <array>
#include <string>

namespace vudodu {

struct DateTimeFormat {
    std::string ShortDate = "dd.MM.yyyy";
    std::string ShortTime = "HH:mm";
    std::string LongTime = "HH:mm:ss";
    std::string AmText;
    std::string PmText;
    std::array<std::string, 12> ShortMonthNames{"Jan", "Feb", "Mär", "Apr", "Mai", "Jun",
                                                "Jul", "Aug", "Sep", "Okt", "Nov", "Dez"};
    std::array<std::string, 12> LongMonthNames{"Januar", "Februar", "März",     "April",   "Mai",      "Juni",
                                               "Juli",   "August",  "September", "Oktober", "November", "Dezember"};
    std::array<std::string, 7> ShortDayNames{"So", "Mo", "Di", "Mi", "Do", "Fr", "Sa"};  // from Sunday
    std::array<std::string, 7> LongDayNames{"Sonntag",    "Montag",  "Dienstag", "Mittwoch",
                                            "Donnerstag", "Freitag", "Samstag"};
};

}  // namespace vudodu
