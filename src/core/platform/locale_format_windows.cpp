// Windows realisation of the user's date and time formats: the patterns and
// names of the user's locale, which Windows already writes in the pattern
// language of times::FormatDateTime.
#include <array>

#include "platform/locale_format.h"
#include "platform/windows_text.h"

namespace vudodu::platform {
namespace {

std::string LocaleText(LCTYPE item) {
    wchar_t buffer[128];
    const int length = ::GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, item, buffer, static_cast<int>(std::size(buffer)));
    return length > 1 ? Utf8(std::wstring_view(buffer, static_cast<std::size_t>(length - 1))) : std::string();
}

void TakeText(std::string& into, LCTYPE item) {
    if (std::string text = LocaleText(item); !text.empty()) into = std::move(text);
}

// Windows counts months from January and weekdays from Monday; the formats
// count weekdays from Sunday.
template <std::size_t N>
void TakeNames(std::array<std::string, N>& names, LCTYPE first, bool fromMonday) {
    std::array<std::string, N> found;
    for (std::size_t i = 0; i < N; ++i) {
        const std::size_t slot = fromMonday ? (i + 1) % N : i;
        found[slot] = LocaleText(first + static_cast<LCTYPE>(i));
        if (found[slot].empty()) return;
    }
    names = std::move(found);
}

}  // namespace

DateTimeFormat UserDateTimeFormat() {
    DateTimeFormat format;
    TakeText(format.ShortDate, LOCALE_SSHORTDATE);
    TakeText(format.LongTime, LOCALE_STIMEFORMAT);
    format.ShortTime = ShortTimeFromLongTime(format.LongTime);
    TakeText(format.ShortTime, LOCALE_SSHORTTIME);
    format.AmText = LocaleText(LOCALE_S1159);
    format.PmText = LocaleText(LOCALE_S2359);
    TakeNames(format.ShortMonthNames, LOCALE_SABBREVMONTHNAME1, false);
    TakeNames(format.LongMonthNames, LOCALE_SMONTHNAME1, false);
    TakeNames(format.ShortDayNames, LOCALE_SABBREVDAYNAME1, true);
    TakeNames(format.LongDayNames, LOCALE_SDAYNAME1, true);
    return format;
}

}  // namespace vudodu::platform
