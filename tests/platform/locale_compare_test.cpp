#include "platform/locale_compare.h"

#include <gtest/gtest.h>

namespace vudodu::platform {
namespace {

// The tests run in whatever locale the environment names (often C or POSIX,
// which must behave like the neutral rules); these answers hold in all the
// Latin-script locales.
TEST(LocaleCompare, IgnoresCaseButNotAccents) {
    EXPECT_TRUE(LocaleEqualsIgnoringCase(u"Sport 1", u"sport 1"));
    EXPECT_TRUE(LocaleEqualsIgnoringCase(u"\u00C4RGER TV", u"\u00E4rger tv"));
    EXPECT_TRUE(LocaleEqualsIgnoringCase(u"", u""));
    EXPECT_FALSE(LocaleEqualsIgnoringCase(u"Tele 5", u"T\u00E9l\u00E9 5"));
    EXPECT_FALSE(LocaleEqualsIgnoringCase(u"Sport 1", u"Sport 2"));
    EXPECT_FALSE(LocaleEqualsIgnoringCase(u"ABC", u"ABCD"));
    EXPECT_LT(LocaleCompareIgnoringCase(u"apfel", u"Birne"), 0);
    EXPECT_GT(LocaleCompareIgnoringCase(u"Zebra", u"affe"), 0);
}

}  // namespace
}  // namespace vudodu::platform
