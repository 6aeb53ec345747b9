/*
 * Checks that SheetNameFor makes a sheet name from a label and the sheet names already present.
 * The first sheet gets the label alone and later sheets get a number. Blank labels fall back to
 * Aufnahmen, forbidden characters become underscores, and names are cut to a limit without losing
 * the number.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "export/sheet_names.h"

namespace vudodu::exporting {
namespace {

TEST(SheetNameFor, FirstAloneLaterNumberedAndAlwaysValid) {
    struct Case {
        const char* What;
        std::u16string Label;
        std::vector<std::u16string> Existing;
        std::u16string Expected;
    };
    // The number is the count of names after adding, so two existing names give (3) even when one
    // is unrelated. Only a case-insensitive clash moves the number on, as DISK (2) does for disk.
    const Case cases[] = {
        {"first sheet: the label alone", u"Archiv", {}, u"Archiv"},
        {"later sheet: the count after adding", u"Archiv", {u"Archiv", u"Archiv (2)"}, u"Archiv (3)"},
        {"blank label", u"  ", {}, u"Aufnahmen"},
        {"blank label later", u"", {u"Aufnahmen", u"X (2)"}, u"Aufnahmen (3)"},
        {"forbidden characters", u"a[b]c:d*e?f/g\\h", {}, u"a_b_c_d_e_f_g_h"},
        {"apostrophes at the ends", u"'Film'", {}, u"_Film_"},
        {"long label alone", u"Ein sehr langer Name eines Datenträgers", {}, u"Ein sehr langer Name eines Date"},
        {"long label keeps its number", u"Ein sehr langer Name eines Datenträgers", {u"A"},
         u"Ein sehr langer Name eines (2)"},
        {"taken ignoring case: next free number", u"disk", {u"DISK (2)"}, u"disk (3)"},
        {"a label that looks numbered", u"Archiv (2)", {u"Archiv"}, u"Archiv (2) (2)"},
    };
    for (const Case& c : cases) {
        const std::u16string name = SheetNameFor(c.Label, c.Existing);
        EXPECT_EQ(name, c.Expected) << c.What;
        EXPECT_LE(name.size(), kMaxSheetNameLength) << c.What;
    }
}

TEST(SheetNameFor, ShortensBeforeASurrogatePair) {
    std::u16string label(30, u'a');
    label += u"\U0001F600";  // units 31 and 32
    // The 32 units pass the limit of 31 that the long-label case shows. Cutting at 31 would keep
    // half of the pair, so both units go and 30 remain.
    EXPECT_EQ(SheetNameFor(label, {}), std::u16string(30, u'a'));
}

}  // namespace
}  // namespace vudodu::exporting
