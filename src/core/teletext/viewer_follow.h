#pragma once
// Which arriving page the viewer shows: the subtitle page, newsflash pages or
// new versions of the page on show. The page assembly reports every
// completed page; a page is composed again only when it is forced, that is
// when its header has the update indicator (C8) set or the viewer asked for
// a refresh (the start of a scan, a new subpage, a choice of the user).

#include <cstdint>
#include <optional>

#include "teletext/page_numbers.h"
#include "teletext/page_store.h"

namespace vudodu::teletext {

// The bit of the refresh word (and of a header's control bits) that forces
// a composition; a menu choice sets the word with ForcedRefreshOf
// (follow_choices.h).
inline constexpr std::uint16_t kForcedRefresh = ControlWord::kUpdateIndicator;  // 0x10

struct FollowedPage {
    bool Follow = false;     // the button is down
    bool Automatic = false;  // the lowest page with the flag is taken
    bool AllPages = false;   // newsflash only: every newsflash page is shown
    PageId Page;             // page 0: none yet

    // Subcode 0 stands for every version of the page.
    bool Matches(PageId completed) const {
        return Page.Page != 0 && completed.Page == Page.Page && (Page.Subcode == 0 || Page.Subcode == completed.Subcode);
    }
};

struct FollowState {
    FollowedPage Subtitles;
    FollowedPage Newsflash;
    std::uint16_t RefreshWord = kForcedRefresh;
    bool Halt = false;

    // A scan starts (or another recording is on show): the first arriving
    // version of the page on show is shown, and the automatic choices are
    // made afresh from the pages of this scan, not kept from the last one.
    void StartScan() {
        RefreshWord = kForcedRefresh;
        for (FollowedPage* followed : {&Subtitles, &Newsflash})
            if (followed->Automatic) followed->Page = {};
    }
    // Every composition of a page takes the forced refresh back.
    void Composed() { RefreshWord &= static_cast<std::uint16_t>(~kForcedRefresh); }
};

struct FollowStep {
    std::optional<PageId> PageNumberText;  // the edit shows this version now
    std::optional<PageId> Compose;         // the version to compose and show
};

// What to do about a completed page; takes the lowest subtitle and
// newsflash pages when their tracking is automatic (also while halted).
// Automatic tracking takes only pages that carry rows: services announce
// subtitle pages that only ever come as empty headers, and following one of
// those would show nothing while the subtitles run on another page.
FollowStep PageCompleted(FollowState& state, PageId onShow, PageId completed, ControlWord control, bool carriesRows);

// Whether the stored version has a row of text (packets 1..25).
bool CarriesRows(const PageStore& store, PageId page);

}  // namespace vudodu::teletext
