/*
 * Checks how the teletext command-line options become TeletextOptions: the options word, the
 * default group, the default G0/G2 set, the second G0 set, the presentation level and the layout.
 * The fixture points HOME and XDG_CONFIG_HOME at a temporary folder and writes the user's settings
 * there. OptionsOf then parses arguments on top of those stored values. A separate test checks the
 * parsing of PIDs, pages and page lists, and wrong values must throw UsageError.
 */
#include "teletext_arguments.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/files.h"
#include "platform/registry.h"
#include "platform/settings_files.h"
#include "settings/teletext_settings.h"
#include "settings/typed_store.h"
#include "support/temp_dir.h"
#include "teletext/character_sets.h"
#include "times/scoped_env.h"

namespace vudodu::cli {
namespace {

using namespace teletext;
using vudodu::testing::ScopedEnv;
using vudodu::testing::TempDir;

// The user's store lives in a temporary configuration folder, so the real
// settings of whoever runs the tests never count.
class TeletextOptionsTest : public ::testing::Test {
protected:
    // Skipped wherever a registry exists; the assert fails if a vudodu.ini sits beside the test
    // program, since it would be read instead of the temporary store.
    void SetUp() override {
        if (platform::kHasRegistry)
            GTEST_SKIP() << "on Windows the user's store is the registry, which these tests leave alone";
        const std::string program = platform::ProgramPath();
        ASSERT_FALSE(platform::IsRegularFile(program.substr(0, program.rfind('/') + 1) + "vudodu.ini"))
            << "an INI file beside the test program would be read instead of the store";
    }

    void Store(const settings::TypedStore& store) {
        std::error_code error;
        // Writes the whole store to the configuration file in the temporary folder each time it is
        // called.
        ASSERT_TRUE(settings::WriteTypedStore(config.File("VUDodu/VUDodu.conf"), store, error));
    }
    void StoreValue(std::string_view name, std::uint32_t value) {
        // Values gather in stored, so each call keeps every value written earlier in the same
        // test.
        stored.WriteInteger(settings::kTeletextSettingsKey, name, value);
        Store(stored);
    }

    // Builds the option spec with the teletext options, parses args against it and turns the
    // result into options, reading the stored settings at that moment; parsing errors throw
    // UsageError.
    TeletextOptions OptionsOf(const std::vector<std::string>& args) {
        OptionSpec spec;
        AddTeletextOptions(spec);
        return TeletextOptionsFrom(Arguments(args, spec));
    }

    // config must be declared before the two ScopedEnv members, which use its path while they are
    // built. Destruction runs in reverse, so the environment is restored before the folder is
    // removed.
    TempDir config;
    ScopedEnv home{"HOME", config.Path()};
    ScopedEnv configHome{"XDG_CONFIG_HOME", config.Path()};
    settings::TypedStore stored;
};

// Look up a G0 set or an encoding group by its code, so that expectations can be written by code.
const TTTEncodingInformation* Set(int code) { return FindG0Set(code); }
const TTTEncodingGroup* Group(int code) { return FindGroup(code); }

TEST_F(TeletextOptionsTest, WithoutSettingsOrOptionsTheViewersDefaults) {
    // With nothing stored and no options, everything stays at the viewer's defaults: no forced
    // sets, level 3.5 and contextual layout.
    const TeletextOptions options = OptionsOf({});
    EXPECT_EQ(options.Word, kInitialOptionsWord);
    EXPECT_EQ(options.DefaultGroup, &WesternEuropeanGroup());
    EXPECT_EQ(options.DefaultG0G2Set, nullptr);
    EXPECT_EQ(options.SecondG0Set, nullptr);
    EXPECT_EQ(options.Level, PresentationLevel::Level35);
    EXPECT_EQ(options.Layout, LayoutMode::Contextual);
}

TEST_F(TeletextOptionsTest, TheUsersSettingsApplyAndOptionsOverrideThem) {
    StoreValue("PresentationLevel", 1);
    StoreValue("EncodingMode", 1);
    StoreValue("DefaultEncodingGroup", 0x40);
    StoreValue("DefaultG0G2Encoding", 0x01);
    StoreValue("SecondG0Encoding", 0x47);
    StoreValue("JoinArabicTailFragment", 1);
    StoreValue("NoBreakSpace", 1);

    // Stored values alone give level 1.5, group 0x40, set 0x01 and the Arabic set 0x47 as the
    // second G0 set. EncodingMode 1 and the two stored switches add five bits to the initial word.
    const TeletextOptions fromSettings = OptionsOf({});
    EXPECT_EQ(fromSettings.Level, PresentationLevel::Level15);
    EXPECT_EQ(fromSettings.DefaultGroup, Group(0x40));
    EXPECT_EQ(fromSettings.DefaultG0G2Set, Set(0x01));
    EXPECT_EQ(fromSettings.SecondG0Set, &ArabicSet());
    EXPECT_EQ(fromSettings.Word, kInitialOptionsWord | kOptionGroupAlways | kOptionForcedG0G2 | kOptionSecondAlways |
                                     kOptionJoinTailFragment | kOptionNoBreakSpace);

    // Options win over the stored values. Group names match regardless of case, auto clears the
    // G0/G2 set, --name=value works like a separate value, and the file name is left alone.
    // NoBreakSpace, set only in the store, survives.
    const TeletextOptions overridden =
        OptionsOf({"--level", "2.5", "--encoding-mode", "Vorgabe", "--group", "mitteleuropäisch (polnisch)", "--g0g2",
                   "auto", "--second-g0=GRIECHISCH", "--no-join-tail", "--reference-layout", "--reveal", "datei.ts"});
    EXPECT_EQ(overridden.Level, PresentationLevel::Level25);
    EXPECT_EQ(overridden.DefaultGroup, Group(0x08));
    EXPECT_EQ(overridden.DefaultG0G2Set, nullptr);
    EXPECT_EQ(overridden.SecondG0Set, Set(0x37));
    EXPECT_EQ(overridden.Word, kInitialOptionsWord | kOptionNoBreakSpace | kOptionReferenceLayout | kOptionReveal);
    // --reference-layout sets both its bit and the layout mode.
    EXPECT_EQ(overridden.Layout, LayoutMode::Reference);
}

TEST_F(TeletextOptionsTest, GroupsAndSetsByNameOrCode) {
    // The store holds values of its own, so each option below must override them.
    StoreValue("DefaultEncodingGroup", 0x20);
    StoreValue("DefaultG0G2Encoding", 0x01);
    StoreValue("SecondG0Encoding", 0x37);
    struct Case {
        const char* Option;
        const char* Value;
        const void* Expected;
    };
    // A value is accepted as a name in any case, as a decimal code or as hex with 0x. For --group,
    // -1 and first pick the Western European group; for --g0g2, auto and -1 mean no forced set;
    // for --second-g0, none means no second set.
    const Case cases[] = {
        {"--group", "first", &WesternEuropeanGroup()},
        {"--group", "-1", &WesternEuropeanGroup()},
        {"--group", "192", &PersianGroup()},
        {"--group", "0x50", Group(0x50)},
        {"--group", "griechisch/türkisch", Group(0x30)},
        {"--group", "SÜDOSTEUROPÄISCH (RUMÄNISCH)", Group(0x18)},
        {"--g0g2", "auto", nullptr},
        {"--g0g2", "-1", nullptr},
        {"--g0g2", "Französisch (Arabisch)", Set(0x44)},
        {"--g0g2", "0x25", Set(0x25)},
        {"--g0g2", "128", &StandardLatinSet()},
        {"--second-g0", "none", nullptr},
        {"--second-g0", "türkisch", Set(0x16)},
        {"--second-g0", "KYRILLISCH 2 (RUSSISCH/BULGARISCH)", Set(0x24)},
    };
    for (const Case& c : cases) {
        const TeletextOptions options = OptionsOf({c.Option, c.Value});
        // Picks the field the option sets; the cast lets group and set pointers compare with the
        // table's const void*.
        const void* chosen = std::string_view(c.Option) == "--group"  ? static_cast<const void*>(options.DefaultGroup)
                             : std::string_view(c.Option) == "--g0g2" ? options.DefaultG0G2Set
                                                                       : options.SecondG0Set;
        EXPECT_EQ(chosen, c.Expected) << c.Option << " " << c.Value;
    }
    // Choosing the Persian group by name also sets the Persian option bit.
    EXPECT_TRUE(OptionsOf({"--group", "Persisch"}).Has(kOptionPersian));
}

TEST_F(TeletextOptionsTest, SwitchesTurnTheirSettingOnAndOff) {
    struct Case {
        const char* On;
        const char* Off;
        const char* Setting;
        std::uint16_t Bit;
    };
    const Case cases[] = {
        {"--persian", "--no-persian", "PersianEncoding", kOptionPersian},
        {"--join-tail", "--no-join-tail", "JoinArabicTailFragment", kOptionJoinTailFragment},
        {"--nbsp", "--no-nbsp", "NoBreakSpace", kOptionNoBreakSpace},
        {"--reference-layout", "--no-reference-layout", "TeletextLayout", kOptionReferenceLayout},
    };
    // For each switch, the stored value decides when no option is given, and each option overrides
    // it in either direction. Giving both options of a pair is a usage error.
    for (const Case& c : cases) {
        StoreValue(c.Setting, 0);
        EXPECT_FALSE(OptionsOf({}).Has(c.Bit)) << c.Setting;
        EXPECT_TRUE(OptionsOf({c.On}).Has(c.Bit)) << c.On;
        StoreValue(c.Setting, 1);
        EXPECT_TRUE(OptionsOf({}).Has(c.Bit)) << c.Setting;
        EXPECT_FALSE(OptionsOf({c.Off}).Has(c.Bit)) << c.Off;
        EXPECT_THROW(OptionsOf({c.On, c.Off}), UsageError) << c.On;
    }
    // --reveal has no stored value here and is off unless given.
    EXPECT_FALSE(OptionsOf({}).Has(kOptionReveal));
    EXPECT_TRUE(OptionsOf({"--reveal"}).Has(kOptionReveal));
}

TEST_F(TeletextOptionsTest, ValuesThatNameNothingAreUsageErrors) {
    // A number in another form, or a name that no group or set carries, is never taken. The
    // allowed words differ per option: auto is refused for --group and none for --g0g2.
    const std::vector<std::vector<std::string>> wrong = {
        {"--level", "2"},
        {"--level", "Level 1"},
        {"--encoding-mode", "auto"},
        {"--group", "Mars"},
        {"--group", "0x28"},                        // a designation without a group
        {"--group", "auto"},
        {"--g0g2", "none"},
        {"--g0g2", "12x"},
        {"--second-g0", "Englisch (Arabisch)"},     // offered as default set only
        {"--second-g0", "auto"},
        {"--second-g0", ""},
    };
    for (const auto& args : wrong) EXPECT_THROW(OptionsOf(args), UsageError) << args[0] << " " << args[1];

    // The message for an unknown group names the value and the option, then lists the choices with
    // their codes right-aligned in four characters. The list is not sorted by code: 192 comes
    // before 80.
    try {
        OptionsOf({"--group", "Mars"});
        FAIL() << "no usage error";
    } catch (const UsageError& error) {
        const std::string text = error.what();
        EXPECT_NE(text.find("unknown group 'Mars' for --group"), std::string::npos) << text;
        EXPECT_NE(text.find("\n  -1  first\n   0  Westeuropäisch\n   8  Mitteleuropäisch (Polnisch)"),
                  std::string::npos)
            << text;
        EXPECT_NE(text.find("\n 192  Persisch\n  80  Hebräisch/Arabisch"), std::string::npos) << text;
    }
}

// Every value a script gives is taken as --list prints it, or refused with
// the value named: nothing is quietly read as something else.
TEST(TeletextValues, PidsPagesAndPageListsAreTakenAsPrintedOrRefusedByName) {
    // A PID is decimal or hex with 0x, up to 0x1FFF, which is 8191.
    EXPECT_EQ(TeletextPidFrom("1068"), 1068);
    EXPECT_EQ(TeletextPidFrom("0x42c"), 0x42C);
    EXPECT_EQ(TeletextPidFrom("0x1FFF"), 0x1FFF);
    // Each refused PID must appear in the message between „ and “.
    for (const char* pid : {"8192", "0x2000", "-1", "x", "", "0x"}) {
        try {
            TeletextPidFrom(pid);
            ADD_FAILURE() << pid;
        } catch (const UsageError& error) {
            EXPECT_NE(std::string(error.what()).find(std::string("„") + pid + "“"), std::string::npos) << error.what();
        }
    }

    struct Page {
        const char* Text;
        teletext::PageId Id;
    };
    // A page is three hex digits from 100 to 8FF, in any case. An optional subpage of four hex
    // digits follows after a slash or directly appended, and without one the subpage is 0.
    for (const Page& page : {Page{"100", {0x100, 0}}, Page{"8FF", {0x8FF, 0}}, Page{"888/0001", {0x888, 1}},
                             Page{"8880001", {0x888, 1}}, Page{"1a0/3F7f", {0x1A0, 0x3F7F}}})
        EXPECT_EQ(TeletextPageFrom("--grid", page.Text), page.Id) << page.Text;
    // Refused: two digits, a page above 8FF, a subpage that is empty or not four digits, a
    // four-digit page, a non-hex digit and empty text.
    for (const char* page : {"99", "900", "100/", "100/1", "100/00001", "1000/001", "10x", ""})
        EXPECT_THROW(TeletextPageFrom("--grid", page), UsageError) << page;

    // Lists take ; or , as separators with spaces around them, and ranges of pages or seven-digit
    // page-and-subpage values. Mixed ranges pass in both directions, as 100-1000003 and
    // 1000003-100 show.
    for (const char* list : {"100", "100;301-304;1990001", "100-1000003", "1000003-100", "100 , 200"})
        EXPECT_NO_THROW(CheckPageList(list)) << list;
    struct Wrong {
        const char* List;
        const char* Message;
    };
    // Refused with messages naming the item: empty lists, ranges that end before their start (even
    // across one page's subpages) and items that are no page.
    const Wrong wrong[] = {
        {"", "--pages braucht mindestens eine Seite"},
        {" ;, ", "--pages braucht mindestens eine Seite"},
        {"200-100", "der Bereich „200-100“ endet vor seinem Anfang"},
        {"1000003-1000001", "der Bereich „1000003-1000001“ endet vor seinem Anfang"},
        {"100,abc", "„abc“ ist keine Seite"},
        {"100-", "„100-“ ist keine Seite"},
        {"099", "„099“ ist keine Seite"},
    };
    for (const Wrong& w : wrong) {
        try {
            CheckPageList(w.List);
            ADD_FAILURE() << w.List;
        } catch (const UsageError& error) {
            EXPECT_NE(std::string(error.what()).find(w.Message), std::string::npos) << error.what();
        }
    }
}

}  // namespace
}  // namespace vudodu::cli
