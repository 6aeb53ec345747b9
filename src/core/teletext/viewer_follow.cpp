#include "teletext/viewer_follow.h"

namespace vudodu::teletext {
namespace {

// The lowest flagged page becomes the followed one; it is then shown as forced.
void TrackAutomatically(FollowedPage& followed, PageId completed, bool carriesRows, std::uint16_t& control) {
    if (!followed.Automatic || !carriesRows) return;
    if (followed.Page.Page != 0 && !(completed < followed.Page)) return;
    followed.Page = completed;
    control |= kForcedRefresh;
}

}  // namespace

FollowStep PageCompleted(FollowState& state, PageId onShow, PageId completed, ControlWord control, bool carriesRows) {
    std::uint16_t bits = control.Bits;
    if (control.Newsflash()) TrackAutomatically(state.Newsflash, completed, carriesRows, bits);
    if (control.Subtitle()) TrackAutomatically(state.Subtitles, completed, carriesRows, bits);
    if (state.Halt) return {};

    const bool forced = ((bits | state.RefreshWord) & kForcedRefresh) != 0;
    const bool newsflashPage = (state.Newsflash.AllPages && control.Newsflash()) || state.Newsflash.Matches(completed);
    FollowStep step;
    if (forced && state.Subtitles.Follow && state.Subtitles.Matches(completed)) {
        step.Compose = completed;
    } else if (forced && state.Newsflash.Follow && newsflashPage) {
        step.Compose = completed;
    } else if (completed.Page == onShow.Page && (onShow.Subcode == 0 || onShow.Subcode == completed.Subcode)) {
        // A new subpage of a page shown with subcode 0 is shown at once.
        if (onShow.Subcode != completed.Subcode) step.PageNumberText = completed;
        if (forced || step.PageNumberText) step.Compose = completed;
    }
    return step;
}

bool CarriesRows(const PageStore& store, PageId page) {
    bool rows = false;
    store.ForEachPacketOf(page, [&rows](const PacketKey& key, const PacketRecord&) {
        rows = rows || (key.Packet >= 1 && key.Packet <= 25);
    });
    return rows;
}

}  // namespace vudodu::teletext
