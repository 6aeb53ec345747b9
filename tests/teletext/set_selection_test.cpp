/*
 * Tests how a page's G0, second and G2 character sets are chosen from the transmitted designation,
 * the header's national option bits and the user's options. SetUpCharacterSets takes the
 * designation, the header flags, a second designation and TeletextOptions. Its result is compared
 * pointer by pointer with sets looked up by code, and in two cases it is passed on to ResolveGlyph
 * to check the character a code yields. ResolveG0Set is tested with the special flag values, and
 * ApplyTeletextSettings with how option-bar settings are written into a TeletextOptions.
 */
#include "teletext/set_selection.h"

#include <gtest/gtest.h>

#include "teletext/glyph_resolution.h"

namespace vudodu::teletext {
namespace {

// Header control words with the national option bits C12, C13, C14 (bits 8, 9, 10).
constexpr std::uint16_t Header(int c12, int c13, int c14) {
    // For example, Header(0, 0, 1) sets only bit 10 and gives 0x0400, and Header(1, 0, 0) gives
    // 0x0100.
    return static_cast<std::uint16_t>(c12 << 8 | c13 << 9 | c14 << 10);
}

// The expectations compare pointers, so each set is fetched by its code through FindG0Set.
const TTTEncodingInformation* Set(int code) { return FindG0Set(code); }

constexpr int kEnglish = 0x00, kGerman = 0x01, kFrench = 0x04, kTurkish = 0x16, kRomanian = 0x1F,
              kRussian = 0x24, kGreek = 0x37, kArabic = 0x47, kHebrew = 0x55, kPersian = 0xC7;

// C12 is read as the high bit of the option, so C12 C13 C14 = 0 0 1 gives option 1 (German) and 1
// 0 0 gives option 4 (French). Without a second designation, Second is the same set as Primary,
// and code 0x5B of the Latin table then resolves to the German national character.
TEST(SetUpCharacterSets, HeaderNationalOptionWithoutDesignation) {
    const PageCharacterContext sets = SetUpCharacterSets(kNoDesignation, Header(0, 0, 1), kNoDesignation, {});
    EXPECT_EQ(sets.Primary, Set(kGerman));
    EXPECT_EQ(sets.PrimaryGroup, &WesternEuropeanGroup());
    EXPECT_EQ(sets.G2, &LatinG2Set());
    EXPECT_EQ(sets.Second, sets.Primary);
    RowGlyphState state;
    EXPECT_EQ(ResolveGlyph(LatinG0Table()[0x5B], sets, SetSelection::Primary, std::nullopt, LayoutMode::Contextual,
                           state),
              u'Ä');
    // C12 is the high bit of the option: French.
    EXPECT_EQ(SetUpCharacterSets(kNoDesignation, Header(1, 0, 0), kNoDesignation, {}).Primary, Set(kFrench));
}

// Each case pairs a designation byte with header flags. The expected codes show the designation
// choosing the group and the header bits choosing the option within it. kUseDesignatedOption takes
// the option from the designation itself, and a designation whose group does not exist falls back
// to the Western group.
TEST(SetUpCharacterSets, DesignationSelectsTheGroupAndTheHeaderTheOption) {
    const struct {
        int Designation;
        std::uint16_t Flags;
        int Primary, Second;
    } cases[] = {
        {0x55, Header(1, 0, 1), kHebrew, kArabic},        // Hebrew/Arabic group, paired second set
        {0x57, Header(1, 1, 1), kArabic, kHebrew},
        {0x00, Header(1, 1, 1), kRomanian, kRomanian},    // option 7 of group 0: fallback
        {0x07, kUseDesignatedOption, kRomanian, kRomanian},
        {0x20, Header(0, 0, 0), 0x20, kEnglish},          // Cyrillic group pairs English
        {0x36, Header(1, 1, 0), kTurkish, kGreek},
        {0x58, Header(0, 0, 0), kEnglish, kEnglish},      // no group 11: Western
    };
    // The designation is printed in hex on failure to tell the cases apart.
    for (const auto& c : cases) {
        const PageCharacterContext sets = SetUpCharacterSets(c.Designation, c.Flags, kNoDesignation, {});
        EXPECT_EQ(sets.Primary->Code, c.Primary) << std::hex << c.Designation;
        EXPECT_EQ(sets.Second->Code, c.Second) << std::hex << c.Designation;
    }
}

// A Hebrew primary set brings the Arabic G2 set rather than the Latin one.
TEST(SetUpCharacterSets, HebrewTakesTheArabicG2Set) {
    const PageCharacterContext sets = SetUpCharacterSets(0x55, Header(1, 0, 1), kNoDesignation, {});
    EXPECT_EQ(sets.Primary, Set(kHebrew));
    EXPECT_EQ(sets.G2, &ArabicG2Set());
}

// kOptionPersian puts Persian in place of Arabic in the primary set, in the G2 set, and in the
// second set paired with Hebrew. A G2 code then resolves through the Persian table.
TEST(SetUpCharacterSets, PersianOptionReplacesArabicSets) {
    TeletextOptions options;
    options.Word |= kOptionPersian;
    const PageCharacterContext sets = SetUpCharacterSets(0x57, Header(1, 1, 1), kNoDesignation, options);
    EXPECT_EQ(sets.Primary, Set(kPersian));
    EXPECT_EQ(sets.G2, &PersianG2Set());
    RowGlyphState state;
    EXPECT_EQ(ResolveGlyph((*sets.G2->G2)[0x31], sets, SetSelection::Primary, std::nullopt, LayoutMode::Contextual,
                           state),
              0x06F1);
    // The paired second set of Hebrew is Arabic, and so Persian too.
    EXPECT_EQ(SetUpCharacterSets(0x55, Header(1, 0, 1), kNoDesignation, options).Second, Set(kPersian));
}

// The default group fills in only where the designation names no group, unless kOptionGroupAlways
// makes it override. Within that group the header bits still choose: option 7 gives Greek and
// option 6 gives Turkish, and Second is the group's paired set.
TEST(SetUpCharacterSets, DefaultGroupFillsGapsOrOverridesWithImmer) {
    TeletextOptions options;
    options.DefaultGroup = FindGroup(0x30);  // Griechisch/Türkisch
    // "Vorgabe": the transmitted designation 0x00 keeps the Western group.
    EXPECT_EQ(SetUpCharacterSets(0x00, Header(1, 1, 1), kNoDesignation, options).Primary, Set(kRomanian));
    // A designation without group falls back to the default group.
    EXPECT_EQ(SetUpCharacterSets(0x28, Header(1, 1, 1), kNoDesignation, options).Primary, Set(kGreek));
    // "Immer": the default group overrides; the option still comes from the header.
    options.Word |= kOptionGroupAlways;
    const PageCharacterContext greek = SetUpCharacterSets(0x00, Header(1, 1, 1), kNoDesignation, options);
    EXPECT_EQ(greek.Primary, Set(kGreek));
    EXPECT_EQ(greek.PrimaryGroup, options.DefaultGroup);
    EXPECT_EQ(greek.Second, Set(kTurkish));
    EXPECT_EQ(SetUpCharacterSets(0x00, Header(1, 1, 0), kNoDesignation, options).Primary, Set(kTurkish));
}

// With kOptionForcedG0G2, the default set replaces the primary and G2 sets for every combination
// of designation and flags tried here, including the special flag values.
TEST(SetUpCharacterSets, ForcedDefaultSetOverridesEveryPage) {
    TeletextOptions options;
    options.DefaultG0G2Set = Set(kRussian);
    options.Word |= kOptionForcedG0G2;
    for (const int designation : {kNoDesignation, 0x01, 0x37, 0x55}) {
        for (const std::uint16_t flags : {Header(0, 0, 1), Header(1, 1, 1), kUseDefaultOption, kUseDesignatedOption}) {
            const PageCharacterContext sets = SetUpCharacterSets(designation, flags, kNoDesignation, options);
            EXPECT_EQ(sets.Primary, Set(kRussian));
            EXPECT_EQ(sets.G2, Set(kRussian)->G2);
        }
    }
}

// kUseDefaultOption with no designation takes the default group's own default option. Second is
// then code 0x40 rather than the primary set.
TEST(SetUpCharacterSets, PageWithoutHeaderUsesTheGroupsDefaultOption) {
    TeletextOptions options;
    options.DefaultGroup = FindGroup(0x40);  // Arabisch, default option 7
    const PageCharacterContext sets = SetUpCharacterSets(kNoDesignation, kUseDefaultOption, kNoDesignation, options);
    EXPECT_EQ(sets.Primary, Set(kArabic));
    EXPECT_EQ(sets.G2, &ArabicG2Set());
    EXPECT_EQ(sets.Second, Set(0x40));  // English with the Arabic G2 set
}

// A transmitted second designation sets Second and its group, and the blast-through second set
// follows it.
TEST(SetUpCharacterSets, SecondDesignationAndTheUsersSecondSet) {
    TeletextOptions options;
    PageCharacterContext sets = SetUpCharacterSets(0x01, Header(0, 0, 1), kRussian, options);
    EXPECT_EQ(sets.Second, Set(kRussian));
    EXPECT_EQ(sets.SecondGroup, FindGroup(0x20));
    EXPECT_EQ(sets.BlastThroughSecond, sets.Second);

    // A chosen second set fills the gap only...
    options.SecondG0Set = Set(kGreek);
    // With a transmitted second designation present, the user's SecondG0Set is ignored. It is used
    // only when the second designation is absent.
    EXPECT_EQ(SetUpCharacterSets(0x01, Header(0, 0, 1), kRussian, options).Second, Set(kRussian));
    EXPECT_EQ(SetUpCharacterSets(0x01, Header(0, 0, 1), kNoDesignation, options).Second, Set(kGreek));
    // ...unless it always applies.
    options.Word |= kOptionSecondAlways;
    // With kOptionSecondAlways, the user's set overrides the transmitted one, and SecondGroup then
    // equals PrimaryGroup.
    sets = SetUpCharacterSets(0x01, Header(0, 0, 1), kRussian, options);
    EXPECT_EQ(sets.Second, Set(kGreek));
    EXPECT_EQ(sets.SecondGroup, sets.PrimaryGroup);
}

// The modified-designation flags replace a Latin national subset by the standard Latin set, and
// code 0x40 by the standard Latin-Arabic set. Russian has no such subset and stays as it is.
TEST(ResolveG0Set, ModifiedDesignationDropsTheNationalSubset) {
    EXPECT_EQ(ResolveG0Set(kGerman, kModifiedDesignationFlags, {}).Set, &StandardLatinSet());
    EXPECT_EQ(ResolveG0Set(0x40, kModifiedDesignationFlags, {}).Set, &StandardLatinArabicSet());
    EXPECT_EQ(ResolveG0Set(kRussian, kModifiedDesignationFlags, {}).Set, Set(kRussian));
}

// For the second-set flags with forcing on, the preference order is SecondG0Set, then
// DefaultG0G2Set, then the standard Latin set. Ordinary header flags take DefaultG0G2Set even when
// a SecondG0Set is chosen.
TEST(ResolveG0Set, ForcedChoiceForTheSecondSetPrefersTheUsersSecondSet) {
    TeletextOptions options;
    options.Word |= kOptionForcedG0G2;
    EXPECT_EQ(ResolveG0Set(kGerman, kSecondSetFlags, options).Set, &StandardLatinSet());
    options.DefaultG0G2Set = Set(kFrench);
    EXPECT_EQ(ResolveG0Set(kGerman, kSecondSetFlags, options).Set, Set(kFrench));
    options.SecondG0Set = Set(kGreek);
    EXPECT_EQ(ResolveG0Set(kGerman, kSecondSetFlags, options).Set, Set(kGreek));
    EXPECT_EQ(ResolveG0Set(kGerman, Header(0, 0, 1), options).Set, Set(kFrench));
}

TEST(ApplyTeletextSettings, OptionBarChoices) {
    TeletextOptions options;
    options.Word |= kOptionReveal;
    // Empty settings reset the chosen sets and rebuild Word from kInitialOptionsWord, yet the
    // reveal bit set beforehand survives. The level defaults to 3.5 and the layout to contextual.
    ApplyTeletextSettings({}, options);
    EXPECT_EQ(options.DefaultGroup, &WesternEuropeanGroup());  // -1: the first entry
    EXPECT_EQ(options.DefaultG0G2Set, nullptr);
    EXPECT_EQ(options.SecondG0Set, nullptr);
    EXPECT_EQ(options.Word, kInitialOptionsWord | kOptionReveal);
    EXPECT_EQ(options.Level, PresentationLevel::Level35);
    EXPECT_EQ(options.Layout, LayoutMode::Contextual);

    TeletextSettings settings;
    settings.EncodingMode = 1;
    settings.DefaultEncodingGroup = 0xC0;
    settings.DefaultG0G2Encoding = kRussian;
    settings.SecondG0Encoding = kGreek;
    settings.JoinArabicTailFragment = settings.NoBreakSpace = settings.TeletextLayout = true;
    settings.PresentationLevel = 1;
    // Together these settings select the Persian group for 0xC0, the two chosen sets, and all the
    // override and layout bits listed. PresentationLevel 1 maps to Level 1.5, and TeletextLayout
    // selects the reference layout.
    ApplyTeletextSettings(settings, options);
    EXPECT_EQ(options.DefaultGroup, &PersianGroup());
    EXPECT_EQ(options.DefaultG0G2Set, Set(kRussian));
    EXPECT_EQ(options.SecondG0Set, Set(kGreek));
    EXPECT_EQ(options.Word, kInitialOptionsWord | kOptionReveal | kOptionPersian | kOptionGroupAlways |
                                kOptionForcedG0G2 | kOptionSecondAlways | kOptionJoinTailFragment |
                                kOptionNoBreakSpace | kOptionReferenceLayout);
    EXPECT_EQ(options.Level, PresentationLevel::Level15);
    EXPECT_EQ(options.Layout, LayoutMode::Reference);

    // "Vorgabe" sets neither override bit; codes outside a list choose nothing.
    settings = {};
    settings.DefaultEncodingGroup = 0x28;
    settings.SecondG0Encoding = 0x40;  // not offered as second set
    settings.PersianEncoding = true;
    ApplyTeletextSettings(settings, options);
    EXPECT_EQ(options.DefaultGroup, nullptr);
    EXPECT_EQ(options.SecondG0Set, nullptr);
    // Of the bits set by the previous call, only those set again here remain in Word.
    // PersianEncoding alone adds kOptionPersian.
    EXPECT_EQ(options.Word, kInitialOptionsWord | kOptionReveal | kOptionPersian);
}

}  // namespace
}  // namespace vudodu::teletext
