/*
 * Checks how file names are matched against semicolon-separated masks and how a dialog filter
 * string is split into pairs of description and masks.
 */
#include "filelist/file_masks.h"

#include <gtest/gtest.h>

namespace vudodu::filelist {
namespace {

// A mask matches when the name ends with its text after the leading *, compared ignoring case, Ä
// included; blanks around masks are dropped. Without a leading * a mask matches nothing; * and *.*
// match any name. "rec" fails *.rec because the dot is part of the end. An empty list matches any
// name, while ";" holds only empty masks and matches nothing.
TEST(FileMasks, MatchByTheEndOfTheNameIgnoringCase) {
    const struct {
        const char* Name;
        const char* Masks;
        bool Matches;
    } cases[] = {
        {"film.rec.inf", "*.rec.inf", true},
        {"film.rec.inf", "*.inf", true},
        {"film.REC", "*.rec", true},
        {"FILM.ÄDD", "*.ädd", true},
        {"film.rec", "*.add;*.rec", true},
        {"film.rec", "*.add; *.rec ", true},
        {"film.txt", kFolderMasks.data(), false},
        {"film.mpg.inf", kFolderMasks.data(), true},
        {"film", "*.*", true},  // "*.*" is every name, dot or not
        {"film", "*", true},
        {"film.rec", "film.rec", false},  // a mask without a leading "*" never matches
        {"film.rec", "?.rec", false},
        {"film.rec", "", true},  // an empty list matches every name
        {"film.rec", ";", false},
        {"rec", "*.rec", false},
    };
    for (const auto& c : cases) EXPECT_EQ(MatchesMasks(c.Name, c.Masks), c.Matches) << c.Name << " " << c.Masks;
}

// Descriptions and masks alternate, separated by |. A description left without masks gets empty
// mask text, an empty part after the last bar adds no pair, and an empty filter gives none.
TEST(FileMasks, TheRecordingFilterSplitsIntoSevenTypes) {
    const std::vector<FilterPair> pairs = SplitFilter(kRecordingFilter);
    ASSERT_EQ(pairs.size(), 7u);
    EXPECT_EQ(pairs[0].Description, "Korvalen Quen/Wend (*.rec.inf)");
    EXPECT_EQ(pairs[3].Description, "Korvalen (*.add; *.rec; *.rec.inf)");
    EXPECT_EQ(SplitMasks(pairs[3].Masks), (std::vector<std::string>{"*.add", "*.rec", "*.rec.inf"}));
    EXPECT_EQ(pairs[6].Masks, "*.*");

    const std::vector<FilterPair> odd = SplitFilter("BMP-Dateien|*.bmp|Rest");
    ASSERT_EQ(odd.size(), 2u);
    EXPECT_EQ(odd[1].Masks, "");
    EXPECT_EQ(SplitFilter("A|*.a|").size(), 1u);
    EXPECT_TRUE(SplitFilter("").empty());
}

}  // namespace
}  // namespace vudodu::filelist
