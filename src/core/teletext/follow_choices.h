#pragma once
// What the viewer follows besides the page the user asked for: the subtitle
// page and the newsflash pages (headers flagged C6 / C5), and which teletext
// PID a scan decodes. The context menus of the viewer offer the choices as a
// list of entries; choosing one changes the state, and the viewer then
// forces the next composition and shows the page the choice names.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "teletext/page_numbers.h"
#include "teletext/page_store.h"
#include "teletext/pid_selection.h"

namespace vudodu::teletext {

enum class FollowKind : std::uint8_t { Subtitle, Newsflash };

// The part of the viewer's follow state that a menu shows and changes (the
// viewer keeps the state; following itself is its button's): whether the
// first flagged page in key order is taken, whether every newsflash page is
// shown, and the page taken (page 0: none yet).
struct FollowChoice {
    bool& Automatic;
    bool& AllPages;
    PageId& Page;
};

// One line of a choice menu.
struct ChoiceEntry {
    enum class Kind : std::uint8_t { Automatic, AllPages, Page, Pid, SaveSubtitles, Placeholder };
    Kind Action = Kind::Placeholder;
    std::u16string Caption;  // with its access key
    PageId Page{};           // of a Page entry
    int Pid = TeletextPidSelection::kNone;  // of a Pid entry
    bool Checked = false;
    bool Toggle = false;  // a switch of its own beside the radio items
    bool Enabled() const { return Action != Kind::Placeholder; }
};

// The forced-refresh word after a choice (or after following is turned on):
// the update bit and the kind's flag.
std::uint16_t ForcedRefreshOf(FollowKind kind);

// "&Auto" (newsflash also "A&lle"), then every page version whose header
// carries the kind's flag as "PPP" or "PPP.SSSS", or the disabled note that
// there is none. The current choice is checked. With subtitle pages the
// subtitle menu ends with "Untertitel &speichern…" (the followed page's cues
// as a file). Reads the store under its lock.
std::vector<ChoiceEntry> FollowMenuEntries(const PageStore& store, FollowKind kind, const FollowChoice& choice);

// Applies a chosen entry of FollowMenuEntries: "&Auto" takes the first
// flagged page and turns automatic tracking on, "A&lle" every newsflash
// page, a page itself turns both off. Returns the page to show, if any
// (never for "Untertitel &speichern…", which changes nothing).
std::optional<PageId> ChooseFollowEntry(const PageStore& store, FollowKind kind, const FollowChoice& choice,
                                        const ChoiceEntry& entry);

// After a scan: a page chosen in the menu that the scan does not carry with
// the kind's flag gives way to "&Auto", which takes the first flagged page
// that carries rows, as automatic tracking does while a scan runs (none yet
// when there is none). True when the choice changed.
bool FallBackToAutomatic(const PageStore& store, FollowKind kind, const FollowChoice& choice);

// "&Auto" (checked when automatic), then "PID " + number for every PID
// seen (the selected one checked), or the disabled note that there is none.
std::vector<ChoiceEntry> PidMenuEntries(const TeletextPidSelection& pids);

// "&Auto" toggles automatic; a PID turns automatic off and selects it.
void ChoosePidEntry(TeletextPidSelection& pids, const ChoiceEntry& entry);

}  // namespace vudodu::teletext
