/*
 * Checks comparisons of UTF-8 and UTF-16 text that ignore case by simple, one-to-one case folding,
 * so ß matches ß but not SS, and a prefix test that fails when the prefix is longer than the text.
 */
#include "platform/text_case.h"

#include <gtest/gtest.h>

namespace vudodu::platform {
namespace {

TEST(TextCase, ComparesBySimpleCaseFolding) {
    EXPECT_TRUE(EqualsIgnoringCase("FILM.REC.INF", "film.rec.inf"));
    EXPECT_TRUE(EqualsIgnoringCase("ÄRGER.ts", "ärger.TS"));
    EXPECT_TRUE(EqualsIgnoringCase("ΣΟΦΊΑ", "σοφία"));
    EXPECT_TRUE(EqualsIgnoringCase(u"Straße", u"STRAßE"));
    EXPECT_FALSE(EqualsIgnoringCase("Straße", "STRASSE"));  // full folding would match; simple does not
    EXPECT_FALSE(EqualsIgnoringCase("film.rec", "film.re"));
    EXPECT_LT(CompareIgnoringCase("apfel", "Birne"), 0);
    EXPECT_TRUE(StartsWithIgnoringCase("Film.rec.inf", "FILM."));
    EXPECT_FALSE(StartsWithIgnoringCase("Fil", "FILM"));
}

}  // namespace
}  // namespace vudodu::platform
