#include "teletext/viewer_follow.h"

namespace vudodu::teletext {
namespace {

// The lowest flagged page becomes the followed one; it is then shown as forced.
void TrackAutomatically(FollowedPage& followed, PageId completed, bool carriesRows, std::uint16_t& control) {
    if (!followed.automatic || !carriesRows) return;
    if (followed.page.page != 0 && !(completed < followed.page)) return;
    followed.page = completed;
    control |= kForcedRefresh;
}

}  // namespace

FollowStep PageCompleted(FollowState& state, PageId onShow, PageId completed, ControlWord control, bool carriesRows) {
    std::uint16_t bits = control.bits;
    if (control.Newsflash()) TrackAutomatically(state.newsflash, completed, carriesRows, bits);
    if (control.Subtitle()) TrackAutomatically(state.subtitles, completed, carriesRows, bits);
    if (state.halt) return {};

    const bool forced = ((bits | state.refreshWord) & kForcedRefresh) != 0;
    const bool newsflashPage = (state.newsflash.allPages && control.Newsflash()) || state.newsflash.Matches(completed);
    FollowStep step;
    if (forced && state.subtitles.follow && state.subtitles.Matches(completed)) {
        step.compose = completed;
    } else if (forced && state.newsflash.follow && newsflashPage) {
        step.compose = completed;
    } else if (completed.page == onShow.page && (onShow.subcode == 0 || onShow.subcode == completed.subcode)) {
        // A new subpage of a page shown with subcode 0 is shown at once.
        if (onShow.subcode != completed.subcode) step.pageNumberText = completed;
        if (forced || step.pageNumberText) step.compose = completed;
    }
    return step;
}

bool CarriesRows(const PageStore& store, PageId page) {
    bool rows = false;
    store.ForEachPacketOf(page, [&rows](const PacketKey& key, const PacketRecord&) {
        rows = rows || (key.packet >= 1 && key.packet <= 25);
    });
    return rows;
}

}  // namespace vudodu::teletext
