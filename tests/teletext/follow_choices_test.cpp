/*
 * Tests the menus for following subtitle and newsflash pages, and the menu for picking a teletext
 * PID, against a PageStore filled with sample headers. FollowMenuEntries builds the entries from
 * the store and the viewer's current choice. ChooseFollowEntry applies one picked entry back to
 * that choice and returns the page to show. FallBackToAutomatic drops a manual choice the store
 * cannot serve. The Followed struct holds the viewer's side; each call gets it through Choice(),
 * and the tests read the results back from its members.
 */
#include "teletext/follow_choices.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sample_teletext.h"

namespace vudodu::teletext {
namespace {

using Kind = ChoiceEntry::Kind;

// caption, then "x" when checked, "-" when disabled.
std::vector<std::u16string> Shown(const std::vector<ChoiceEntry>& entries) {
    // Each entry becomes one string, so a whole menu can be compared in one EXPECT_EQ, with the
    // checked mark always before the disabled mark.
    std::vector<std::u16string> shown;
    for (const ChoiceEntry& entry : entries)
        shown.push_back(entry.Caption + (entry.Checked ? u" x" : u"") + (entry.Enabled() ? u"" : u" -"));
    return shown;
}

// The viewer's side of a follow menu.
struct Followed {
    bool Automatic = true;
    bool AllPages = false;
    PageId Page{};
    // Calls given this choice write their result into these three members; every test reads them
    // back afterwards.
    FollowChoice Choice() { return {Automatic, AllPages, Page}; }
};

class FollowChoicesTest : public ::testing::Test {
protected:
    void Header(PageId page, std::uint16_t control) {
        store.StoreHeader(page, ControlWord{control}, samplegen::HeaderField(page.Page, page.Subcode, control, "Kopf"));
    }
    // Page 100 has no flag, 150 and 151 (subcode 0002) are newsflash pages, and 888 and 777 are
    // subtitle pages, stored in that order so the menus have to sort them.
    void StoreFlaggedPages() {
        Header({0x100, 0}, 0);
        Header({0x150, 0}, ControlWord::kNewsflash);
        Header({0x151, 0x0002}, ControlWord::kNewsflash | ControlWord::kUpdateIndicator);
        Header({0x888, 0}, ControlWord::kSubtitle);
        Header({0x777, 0}, ControlWord::kSubtitle);
    }
    PageStore store;
};

// Only page 100 is stored and it carries no flag, so each menu holds its fixed entries plus a
// disabled note; the newsflash menu also keeps its All entry.
TEST_F(FollowChoicesTest, WithoutFlaggedPagesTheMenusSayThereIsNone) {
    Header({0x100, 0}, 0);
    Followed followed;
    EXPECT_EQ(Shown(FollowMenuEntries(store, FollowKind::Subtitle, followed.Choice())),
              (std::vector<std::u16string>{u"&Auto x", u"(Keine Untertitel verfügbar) -"}));
    EXPECT_EQ(Shown(FollowMenuEntries(store, FollowKind::Newsflash, followed.Choice())),
              (std::vector<std::u16string>{u"&Auto x", u"A&lle", u"(Keine Schlagzeilen verfügbar) -"}));
}

// 777 is listed before 888 although it was stored later, 151 shows its subcode as .0002 while
// subcode 0 pages show the bare number, and the unflagged 100 is left out.
TEST_F(FollowChoicesTest, FlaggedPagesAreListedInKeyOrderWithTheirSubcodes) {
    StoreFlaggedPages();
    Followed followed;
    EXPECT_EQ(Shown(FollowMenuEntries(store, FollowKind::Subtitle, followed.Choice())),
              (std::vector<std::u16string>{u"&Auto x", u"777", u"888", u"Untertitel &speichern…"}));
    Followed chosen{.Automatic = false, .Page = {0x151, 0x0002}};
    EXPECT_EQ(Shown(FollowMenuEntries(store, FollowKind::Newsflash, chosen.Choice())),
              (std::vector<std::u16string>{u"&Auto", u"A&lle", u"150", u"151.0002 x"}));
}

TEST_F(FollowChoicesTest, AChoiceSetsTheStateAndNamesThePageToShow) {
    StoreFlaggedPages();
    struct Case {
        FollowKind Kind;
        std::size_t Entry;  // index into the menu
        Followed Expected;
        std::optional<PageId> Shown;
    };
    // Each case starts from a manual choice of 888. Picking Auto sets the page to the first
    // flagged page in key order (777 for subtitles, 150 for newsflash). Picking All sets AllPages
    // but leaves Page at 888, which is then the page shown. Index 3 of the newsflash menu is
    // 151.0002, after Auto, All and 150.
    const Followed before{.Automatic = false, .AllPages = false, .Page = {0x888, 0}};
    const std::vector<Case> cases = {
        {FollowKind::Subtitle, 0, {.Automatic = true, .Page = {0x777, 0}}, PageId{0x777, 0}},
        {FollowKind::Subtitle, 1, {.Automatic = false, .Page = {0x777, 0}}, PageId{0x777, 0}},
        {FollowKind::Newsflash, 0, {.Automatic = true, .Page = {0x150, 0}}, PageId{0x150, 0}},
        {FollowKind::Newsflash, 1, {.Automatic = false, .AllPages = true, .Page = {0x888, 0}},
         PageId{0x888, 0}},
        {FollowKind::Newsflash, 3, {.Automatic = false, .Page = {0x151, 2}}, PageId{0x151, 2}},
    };
    for (const Case& test : cases) {
        Followed state = before;
        const auto entries = FollowMenuEntries(store, test.Kind, state.Choice());
        // entries.at throws on an index past the end, so a menu with fewer entries fails the test
        // instead of reading past the vector.
        const auto shown = ChooseFollowEntry(store, test.Kind, state.Choice(), entries.at(test.Entry));
        EXPECT_EQ(shown, test.Shown) << test.Entry;
        EXPECT_EQ(state.Automatic, test.Expected.Automatic) << test.Entry;
        EXPECT_EQ(state.AllPages, test.Expected.AllPages) << test.Entry;
        EXPECT_EQ(state.Page, test.Expected.Page) << test.Entry;
    }
    EXPECT_EQ(ForcedRefreshOf(FollowKind::Subtitle), 0x14);
    EXPECT_EQ(ForcedRefreshOf(FollowKind::Newsflash), 0x12);
}

// The store is empty, so the subtitle menu is just Auto followed by the disabled note.
TEST_F(FollowChoicesTest, AutoWithoutFlaggedPagesShowsNothing) {
    Followed state{.Automatic = false, .Page = {0x888, 0}};
    const auto entries = FollowMenuEntries(store, FollowKind::Subtitle, state.Choice());
    EXPECT_EQ(ChooseFollowEntry(store, FollowKind::Subtitle, state.Choice(), entries.front()), std::nullopt);
    EXPECT_TRUE(state.Automatic);
    // With no flagged page, Auto clears the page to the default PageId instead of keeping 888.
    EXPECT_EQ(state.Page, PageId{});
    EXPECT_EQ(ChooseFollowEntry(store, FollowKind::Subtitle, state.Choice(), entries.back()), std::nullopt);  // the note
}

TEST(PidChoicesTest, TheMenuListsTheSeenPidsAndAChoiceReachesTheSelection) {
    TeletextPidSelection pids;
    EXPECT_EQ(Shown(PidMenuEntries(pids)), (std::vector<std::u16string>{u"&Auto x", u"(Kein Teletext verfügbar) -"}));
    // Accepting 0x200 and 0x201 (512 and 513 in decimal) during a scan fills the menu; with Auto
    // on, the first accepted PID is the one selected and checked.
    pids.StartScan();
    pids.Accept(0x200);
    pids.Accept(0x201);
    auto entries = PidMenuEntries(pids);
    EXPECT_EQ(Shown(entries), (std::vector<std::u16string>{u"&Auto x", u"PID 512 x", u"PID 513"}));

    // entries is still the menu built before these choices, where index 0 is Auto and index 2 is
    // PID 513.
    ChoosePidEntry(pids, entries.at(2));
    EXPECT_FALSE(pids.Automatic());
    EXPECT_EQ(pids.SelectedPid(), 0x201);
    ChoosePidEntry(pids, entries.at(0));  // automatic on again: the next scan takes the first PID
    EXPECT_TRUE(pids.Automatic());
    EXPECT_EQ(pids.SelectedPid(), TeletextPidSelection::kNone);
    ChoosePidEntry(pids, entries.at(0));  // and off: nothing selected until a PID is seen or chosen
    EXPECT_FALSE(pids.Automatic());
    EXPECT_EQ(Shown(PidMenuEntries(pids)), (std::vector<std::u16string>{u"&Auto", u"PID 512", u"PID 513"}));
}

// After a scan, a page chosen in the menu that the scan does not carry
// gives way to the automatic choice over the scan's own pages.
TEST_F(FollowChoicesTest, AChosenPageTheScanDoesNotCarryFallsBackToAuto) {
    StoreFlaggedPages();  // subtitles on 777 and 888, neither with rows
    // Only 888 gets a row, which makes it the page the fallback picks over 777.
    store.StorePacket({0x888, 0}, 22, samplegen::RowField(8, 22, "Untertitel"));
    struct Case {
        const char* What;
        Followed Before;
        bool Changed;
        Followed After;
    };
    // A page or subpage absent from the store switches the choice to automatic on 888. A stored
    // page is kept even without rows. Automatic and All choices are left as they are, and for
    // these FallBackToAutomatic returns false.
    const Case cases[] = {
        {"a page of another scan", {.Automatic = false, .Page = {0x889, 0}}, true, {.Automatic = true, .Page = {0x888, 0}}},
        {"a subpage the scan lacks", {.Automatic = false, .Page = {0x777, 0x0003}}, true,
         {.Automatic = true, .Page = {0x888, 0}}},
        {"a page of this scan", {.Automatic = false, .Page = {0x777, 0}}, false, {.Automatic = false, .Page = {0x777, 0}}},
        {"automatic", {.Automatic = true, .Page = {0x777, 0}}, false, {.Automatic = true, .Page = {0x777, 0}}},
        {"every newsflash page", {.Automatic = false, .AllPages = true, .Page = {0x999, 0}}, false,
         {.Automatic = false, .AllPages = true, .Page = {0x999, 0}}},
    };
    for (const Case& c : cases) {
        Followed followed = c.Before;
        // Only the All case is a newsflash choice; every other case uses the subtitle kind.
        const FollowKind kind = c.Before.AllPages ? FollowKind::Newsflash : FollowKind::Subtitle;
        EXPECT_EQ(FallBackToAutomatic(store, kind, followed.Choice()), c.Changed) << c.What;
        EXPECT_EQ(followed.Automatic, c.After.Automatic) << c.What;
        EXPECT_EQ(followed.AllPages, c.After.AllPages) << c.What;
        EXPECT_EQ(followed.Page, c.After.Page) << c.What;
    }

    // Without a flagged page that carries rows the automatic choice waits.
    PageStore empty;
    // Page 889 is not in the empty store, so the fallback reports a change and switches to
    // automatic with a cleared page.
    Followed chosen{.Automatic = false, .Page = {0x889, 0}};
    EXPECT_TRUE(FallBackToAutomatic(empty, FollowKind::Subtitle, chosen.Choice()));
    EXPECT_TRUE(chosen.Automatic);
    EXPECT_EQ(chosen.Page, PageId{});
}

}  // namespace
}  // namespace vudodu::teletext
