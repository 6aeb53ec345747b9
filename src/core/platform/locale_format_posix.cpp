/*
 * Builds the user's DateTimeFormat from the locale that rules LC_TIME. The format starts with its
 * defaults, and each part is replaced only when the locale supplies a usable value. TimeLocaleName
 * picks the locale name from the environment. LocaleTexts opens that locale and reads its items,
 * treating text that is not valid UTF-8 as absent. UserDateTimeFormat turns the strftime formats
 * into patterns and copies the AM/PM texts and the month and day names.
 */
#include <langinfo.h>
#include <locale.h>

#include <cstdlib>
#include <string_view>

#include "base/utf.h"
#include "platform/locale_format.h"

namespace vudodu::platform {
namespace {

// Any invalid sequence rejects the whole text. An empty text counts as valid.
bool IsValidUtf8(std::string_view text) {
    for (std::size_t pos = 0; pos < text.size();) {
        bool valid = true;
        DecodeUtf8At(text, pos, &valid);
        if (!valid) return false;
    }
    return true;
}

// The locale name that rules LC_TIME; empty when the user has none.
std::string TimeLocaleName() {
    // The first variable that is set and not empty decides the result, even when it names C or
    // POSIX. For example, with LC_TIME="C.UTF-8" and LANG="de_DE.UTF-8", the result is empty.
    for (const char* variable : {"LC_ALL", "LC_TIME", "LANG"}) {
        const char* value = std::getenv(variable);
        if (!value || !*value) continue;
        const std::string_view name = value;
        if (name == "C" || name == "POSIX" || name.starts_with("C.")) return {};
        return std::string(name);
    }
    return {};
}

class LocaleTexts {
public:
    // newlocale returns null when the locale is not installed, which operator bool reports.
    // LC_CTYPE is loaded together with LC_TIME so that the texts come in the locale's encoding.
    explicit LocaleTexts(const std::string& name) : locale_(newlocale(LC_TIME_MASK | LC_CTYPE_MASK, name.c_str(), nullptr)) {}
    ~LocaleTexts() {
        if (locale_) freelocale(locale_);
    }
    LocaleTexts(const LocaleTexts&) = delete;
    LocaleTexts& operator=(const LocaleTexts&) = delete;

    explicit operator bool() const { return locale_ != nullptr; }
    // An item of the locale; nothing when it is not valid UTF-8.
    std::optional<std::string> Item(nl_item item) const {
        // The text is copied into a std::string at once, before any later call on the locale could
        // change the buffer behind the returned pointer.
        const std::string text = nl_langinfo_l(item, locale_);
        if (!IsValidUtf8(text)) return std::nullopt;
        return text;
    }

private:
    locale_t locale_;
};

// All or nothing: N items with consecutive item numbers from first are read. One missing or empty
// name leaves names at its defaults, so a list never mixes locale names with default names.
template <std::size_t N>
void TakeNames(std::array<std::string, N>& names, const LocaleTexts& texts, nl_item first) {
    std::array<std::string, N> found;
    for (std::size_t i = 0; i < N; ++i) {
        auto name = texts.Item(static_cast<nl_item>(first + static_cast<nl_item>(i)));
        if (!name || name->empty()) return;
        found[i] = std::move(*name);
    }
    names = std::move(found);
}

}  // namespace

// No locale name, or a locale that cannot be opened, returns the default format unchanged.
DateTimeFormat UserDateTimeFormat() {
    DateTimeFormat format;
    const std::string name = TimeLocaleName();
    if (name.empty()) return format;
    const LocaleTexts texts(name);
    if (!texts) return format;

    // Used when a format contains %r. The fallback applies when the locale's own AM/PM format is
    // not valid UTF-8.
    const auto twelveHour = texts.Item(T_FMT_AMPM).value_or("%I:%M:%S %p");
    if (const auto date = texts.Item(D_FMT)) {
        if (auto pattern = PatternFromStrftime(*date, twelveHour); pattern && !pattern->empty())
            format.ShortDate = std::move(*pattern);
    }
    if (const auto time = texts.Item(T_FMT)) {
        // An empty pattern, or a format with a conversion that has no pattern counterpart, keeps
        // the default ShortTime and LongTime together.
        if (auto pattern = PatternFromStrftime(*time, twelveHour); pattern && !pattern->empty()) {
            // ShortTime is derived from the long pattern before that pattern is moved into
            // LongTime.
            format.ShortTime = ShortTimeFromLongTime(*pattern);
            format.LongTime = std::move(*pattern);
        }
    }
    // These texts fall back to empty strings, not to the defaults, when the locale's text is not
    // valid UTF-8.
    format.AmText = texts.Item(AM_STR).value_or("");
    format.PmText = texts.Item(PM_STR).value_or("");
    TakeNames(format.ShortMonthNames, texts, ABMON_1);
    TakeNames(format.LongMonthNames, texts, MON_1);
    TakeNames(format.ShortDayNames, texts, ABDAY_1);
    TakeNames(format.LongDayNames, texts, DAY_1);
    return format;
}

}  // namespace vudodu::platform
