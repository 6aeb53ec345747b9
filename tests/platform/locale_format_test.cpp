/*
 * Checks how the C library's time formats become the program's date and time patterns.
 * PatternFromStrftime maps a strftime format to letters such as dd, MM, yyyy, HH and tt.
 * ShortTimeFromLongTime cuts the seconds out of a long time pattern. UserDateTimeFormat falls back
 * to the German forms of a default DateTimeFormat when the environment names no locale with
 * formats of its own.
 */
#include "platform/locale_format.h"

#include <gtest/gtest.h>

#include "times/scoped_env.h"

namespace vudodu::platform {
namespace {

using testing::ScopedEnv;

TEST(PatternFromStrftime, MapsTheFormatsOfTheLocales) {
    const std::pair<const char*, const char*> cases[] = {
        {"%d.%m.%Y", "dd.MM.yyyy"},           // de_DE
        {"%m/%d/%Y", "MM/dd/yyyy"},           // en_US
        {"%d/%m/%y", "dd/MM/yy"},             // en_GB
        {"%Y-%m-%d", "yyyy-MM-dd"},           // sv_SE
        {"%Y年%m月%d日", "yyyy年MM月dd日"},  // ja_JP
        {"%H:%M:%S", "HH:mm:ss"},
        {"%T", "HH:mm:ss"},
        {"%r", "hh:mm:ss tt"},
        {"%D %R", "MM/dd/yy HH:mm"},
        {"%F", "yyyy-MM-dd"},
        {"%-d.%-m.%Y", "d.M.yyyy"},
        {"%e. %B %Y", "d. MMMM yyyy"},
        {"%a %b %k:%M", "ddd MMM H:mm"},
        {"%l:%M %p", "h:mm tt"},
        {"%Hh%M", "HH'h'mm"},                 // letters of the text go into quotes
        {"%H.%M Uhr", "HH.mm 'U''h''r'"},
        {"%d'%m", "dd\"'\"MM"},
        {"%Ey %OH 100%%", "yy HH 100%"},
    };
    for (const auto& [format, pattern] : cases) EXPECT_EQ(PatternFromStrftime(format), pattern) << format;
    // The second argument is what %r stands for, so a locale whose %r is %H.%M.%S gives a 24-hour
    // pattern instead of hh:mm:ss tt.
    EXPECT_EQ(PatternFromStrftime("%r", "%H.%M.%S"), "HH.mm.ss");

    // Conversions with no pattern letter (day of year, week number, zone name, the whole forms %c
    // and %x), a lone % at the end and an unknown conversion all give no pattern rather than a
    // partial one.
    for (const char* format : {"%j", "%U", "%Z", "%c", "%x", "%d.%", "%r%q"}) EXPECT_FALSE(PatternFromStrftime(format)) << format;
    // A %r whose expansion is %r again gives no pattern.
    EXPECT_FALSE(PatternFromStrftime("%r", "%r"));
}

// Quoted text such as 'sec' is no seconds field, so a pattern without ss comes back unchanged.
TEST(ShortTimeFromLongTime, DropsTheSecondsWithTheirSeparator) {
    const std::pair<const char*, const char*> cases[] = {
        {"HH:mm:ss", "HH:mm"},         {"hh:mm:ss tt", "hh:mm tt"}, {"H.mm.ss", "H.mm"},
        {"HH時mm分ss秒", "HH時mm分"}, {"HH 'Uhr' mm 'sec'", "HH 'Uhr' mm 'sec'"}, {"HH:mm", "HH:mm"},
    };
    for (const auto& [longTime, shortTime] : cases) EXPECT_EQ(ShortTimeFromLongTime(longTime), shortTime) << longTime;
}

TEST(UserDateTimeFormat, GermanFormsWithoutALocaleOfTheUsersOwn) {
#ifdef _WIN32
    GTEST_SKIP() << "LC_ALL and LANG are Linux's; Windows always has the user's locale";
#endif
    const DateTimeFormat german;
    for (const char* locale : {"C", "POSIX", "C.UTF-8", "xx_NOWHERE.UTF-8"}) {
        const ScopedEnv all("LC_ALL", locale);
        const DateTimeFormat format = UserDateTimeFormat();
        EXPECT_EQ(format.ShortDate, "dd.MM.yyyy") << locale;
        EXPECT_EQ(format.ShortTime, "HH:mm") << locale;
        EXPECT_EQ(format.LongTime, "HH:mm:ss") << locale;
        EXPECT_EQ(format.LongMonthNames, german.LongMonthNames) << locale;
    }
    // With LC_ALL, LC_TIME and LANG all out of the environment, the long time is still the German
    // 24-hour form.
    const ScopedEnv all("LC_ALL", std::nullopt);
    const ScopedEnv time("LC_TIME", std::nullopt);
    const ScopedEnv lang("LANG", std::nullopt);
    EXPECT_EQ(UserDateTimeFormat().LongTime, "HH:mm:ss");
}

}  // namespace
}  // namespace vudodu::platform
