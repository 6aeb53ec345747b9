#include "streaminfo/subtitle_scan.h"

#include "streaminfo/teletext_scan.h"

namespace vudodu::streaminfo {

using teletext::PageId;

SubtitleScan::SubtitleScan(teletext::TeletextDecoder& decoder, std::optional<std::uint16_t> page,
                           const teletext::TeletextOptions& options)
    : decoder_(decoder), page_(page), options_(options) {}

SubtitleScan::~SubtitleScan() {
    decoder_.RemoveListener(this);
    decoder_.SetPacketListener({});
}

void SubtitleScan::Attach(ScanSession& session) {
    decoder_.SetSwitches({.RowMonitor = true, .Viewer = true});
    decoder_.AddListener(this);
    // Only packets of the decoded PID reach the listener, and headers arrive
    // only from it: its PTS values are the clock.
    decoder_.SetPacketListener([this](std::span<const std::uint8_t> header) {
        if (const auto pts = teletext::PesPresentationTime(header)) now_ = clock_.Ticks(*pts);
    });
    AttachToScan(session, decoder_);
    session.OnScanStart = [this] {
        decoder_.StartScan();
        Restart();
    };
}

void SubtitleScan::Restart() {
    clock_ = {};
    now_ = 0;
    pages_.clear();
    followed_.clear();
    if (page_) {
        pages_[*page_];
        followed_[*page_];
    }
}

void SubtitleScan::RowStored(unsigned /*magazine*/, PageId page, unsigned row, const teletext::PacketRecord& record) {
    if (row != 0) return;
    if (!page_ && teletext::ControlWord{record.HeaderControl()}.Subtitle() && !followed_.contains(page.Page)) {
        pages_[page.Page];
        followed_[page.Page];
    }
    const auto followed = followed_.find(page.Page);
    if (followed == followed_.end()) return;
    followed->second.HeaderTime = now_;
    followed->second.Open = page;
}

void SubtitleScan::PageCompleted(PageId page, teletext::ControlWord /*control*/) {
    const auto followed = followed_.find(page.Page);
    if (followed == followed_.end()) return;
    followed->second.Open.reset();
    Show(page.Page, page);
}

void SubtitleScan::Show(std::uint16_t page, PageId version) {
    pages_[page].Show(followed_[page].HeaderTime, teletext::SubtitleText(decoder_.Store(), version, options_));
}

void SubtitleScan::Finish() {
    for (auto& [page, followed] : followed_) {
        if (followed.Open) Show(page, *followed.Open);
        followed.Open.reset();
        pages_[page].Finish(now_);
    }
}

std::optional<std::uint16_t> SubtitleScan::ChosenPage() const {
    if (page_) return page_;
    for (const auto& [page, builder] : pages_)
        if (!builder.Cues().empty()) return page;
    if (pages_.empty()) return std::nullopt;
    return pages_.begin()->first;
}

const std::vector<teletext::SubtitleCue>& SubtitleScan::CuesOf(std::uint16_t page) const {
    static const std::vector<teletext::SubtitleCue> kNone;
    const auto found = pages_.find(page);
    return found == pages_.end() ? kNone : found->second.Cues();
}

}  // namespace vudodu::streaminfo
