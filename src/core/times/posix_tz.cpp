#include "times/posix_tz.h"

#include <algorithm>
#include <cmath>

namespace vudodu::times {
namespace {

constexpr int kSecondsPerHour = 3600;

bool IsAsciiLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

class RuleReader {
public:
    explicit RuleReader(std::string_view text) : text_(text) {}

    bool AtEnd() const { return pos_ >= text_.size(); }
    bool Take(char c) {
        if (AtEnd() || text_[pos_] != c) return false;
        ++pos_;
        return true;
    }
    bool Peek(char c) const { return !AtEnd() && text_[pos_] == c; }
    bool PeekDigitOrSign() const { return !AtEnd() && (IsDigit(text_[pos_]) || Peek('+') || Peek('-')); }

    std::optional<std::string> Name() {
        std::string name;
        if (Take('<')) {
            while (!AtEnd() && text_[pos_] != '>') {
                const char c = text_[pos_++];
                if (!IsAsciiLetter(c) && !IsDigit(c) && c != '+' && c != '-') return std::nullopt;
                name += c;
            }
            if (!Take('>')) return std::nullopt;
        } else {
            while (!AtEnd() && IsAsciiLetter(text_[pos_])) name += text_[pos_++];
        }
        if (name.size() < 3) return std::nullopt;
        return name;
    }

    // At most `digits` decimal digits, at least one, no more than `limit`.
    std::optional<int> Number(int digits, int limit) {
        int value = 0;
        int count = 0;
        while (count < digits && !AtEnd() && IsDigit(text_[pos_])) {
            value = value * 10 + (text_[pos_++] - '0');
            ++count;
        }
        if (count == 0 || value > limit) return std::nullopt;
        return value;
    }

    // [+|-]hh[:mm[:ss]] in seconds.
    std::optional<int> Time(int hourLimit) {
        const bool negative = Take('-');
        if (!negative) Take('+');
        const auto hours = Number(3, hourLimit);
        if (!hours) return std::nullopt;
        int seconds = *hours * kSecondsPerHour;
        if (Take(':')) {
            const auto minutes = Number(2, 59);
            if (!minutes) return std::nullopt;
            seconds += *minutes * 60;
            if (Take(':')) {
                const auto secs = Number(2, 59);
                if (!secs) return std::nullopt;
                seconds += *secs;
            }
        }
        return negative ? -seconds : seconds;
    }

    // A change date with its optional time, as a change date of ZoneRules.
    std::optional<SystemTime> ChangeDate() {
        SystemTime date;
        if (Take('M')) {
            const auto month = Number(2, 12);
            if (!month || *month < 1 || !Take('.')) return std::nullopt;
            const auto week = Number(1, 5);
            if (!week || *week < 1 || !Take('.')) return std::nullopt;
            const auto weekday = Number(1, 6);
            if (!weekday) return std::nullopt;
            date.wMonth = static_cast<std::uint16_t>(*month);
            date.wDay = static_cast<std::uint16_t>(*week);
            date.wDayOfWeek = static_cast<std::uint16_t>(*weekday);
        } else {
            // Jn never counts 29 February, so it names the same day every
            // year. The zero-based n does count it; it is read as day n + 1
            // of a common year (one day late from March on in a leap year),
            // and its day 365, which only a leap year has, as 31 December.
            const bool julian = Take('J');
            const auto day = Number(3, 365);
            if (!day || (julian && *day < 1)) return std::nullopt;
            SetFixedDay(date, julian ? *day : std::min(*day + 1, 365));
        }
        int seconds = 2 * kSecondsPerHour;
        if (Take('/')) {
            const auto time = Time(167);
            if (!time) return std::nullopt;
            seconds = *time;
        }
        SetClockTime(date, seconds);
        return date;
    }

private:
    // Day 1-365 of a common year as a fixed day of its month.
    static void SetFixedDay(SystemTime& date, int dayOfYear) {
        int month = 1;
        while (month < 12 && dayOfYear > DaysInMonth(1970, month)) dayOfYear -= DaysInMonth(1970, month++);
        date.wYear = 1;  // any year: a fixed day repeats every year
        date.wMonth = static_cast<std::uint16_t>(month);
        date.wDay = static_cast<std::uint16_t>(dayOfYear);
    }

    static void SetClockTime(SystemTime& date, int seconds) {
        // Hours carry the sign; minutes and seconds count forward from them.
        const int hours = seconds >= 0 ? seconds / kSecondsPerHour : -((-seconds + kSecondsPerHour - 1) / kSecondsPerHour);
        const int rest = seconds - hours * kSecondsPerHour;
        date.wHour = static_cast<std::int16_t>(hours);
        date.wMinute = static_cast<std::uint16_t>(rest / 60);
        date.wSecond = static_cast<std::uint16_t>(rest % 60);
    }

    std::string_view text_;
    std::size_t pos_ = 0;
};

// Seconds west of Greenwich as whole minutes of bias.
std::int32_t BiasMinutes(int seconds) { return static_cast<std::int32_t>(std::lround(seconds / 60.0)); }

SystemTime MonthRule(int month, int week) {
    SystemTime date;
    date.wMonth = static_cast<std::uint16_t>(month);
    date.wDay = static_cast<std::uint16_t>(week);
    date.wHour = 2;
    return date;
}

}  // namespace

std::optional<ZoneRules> ParsePosixTzRule(std::string_view text) {
    RuleReader r(text);
    ZoneRules rules;
    const auto standardName = r.Name();
    if (!standardName) return std::nullopt;
    const auto standardOffset = r.Time(24);
    if (!standardOffset) return std::nullopt;
    rules.StandardName = *standardName;
    rules.Bias = BiasMinutes(*standardOffset);
    if (r.AtEnd()) return rules;

    const auto daylightName = r.Name();
    if (!daylightName) return std::nullopt;
    int daylightOffset = *standardOffset - kSecondsPerHour;
    if (r.PeekDigitOrSign()) {
        const auto offset = r.Time(24);
        if (!offset) return std::nullopt;
        daylightOffset = *offset;
    }
    rules.DaylightName = *daylightName;
    rules.DaylightBias = BiasMinutes(daylightOffset) - rules.Bias;
    if (r.AtEnd()) {
        rules.DaylightDate = MonthRule(3, 2);
        rules.StandardDate = MonthRule(11, 1);
        return rules;
    }
    if (!r.Take(',')) return std::nullopt;
    const auto start = r.ChangeDate();
    if (!start || !r.Take(',')) return std::nullopt;
    const auto end = r.ChangeDate();
    if (!end || !r.AtEnd()) return std::nullopt;
    rules.DaylightDate = *start;
    rules.StandardDate = *end;
    return rules;
}

}  // namespace vudodu::times
