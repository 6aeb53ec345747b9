/*
 * Collects teletext subtitle cues during a scan. Attach hooks this listener and a PES-header
 * callback into the decoder, and each header PTS sets the current time. RowStored and
 * PageCompleted turn the headers and completions of followed pages into shown page versions.
 * Finish then shows the versions still open, ends the cues and shifts them to the program's
 * earliest time stamp.
 */
#include "streaminfo/subtitle_scan.h"

#include <algorithm>

#include "streaminfo/teletext_scan.h"

namespace vudodu::streaminfo {

using teletext::PageId;

SubtitleScan::SubtitleScan(teletext::TeletextDecoder& decoder, std::optional<std::uint16_t> page,
                           const teletext::TeletextOptions& options)
    : decoder_(decoder), page_(page), options_(options) {}

SubtitleScan::~SubtitleScan() {
    // Both hooks are removed so the decoder cannot call into a destroyed scan.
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
    // AttachToScan sets OnScanStart to restart only the decoder; the assignment after it replaces
    // that with a hook that also resets this scan, so the order must stay.
    AttachToScan(session, decoder_);
    programTimes_.Attach(session.Scanner());
    session.OnScanStart = [this] {
        decoder_.StartScan();
        Restart();
    };
}

ScanSettings SubtitleScan::Settings() {
    ScanSettings settings;
    settings.SectionProcessing = true;
    return settings;
}

void SubtitleScan::Restart() {
    clock_ = {};
    now_ = 0;
    pages_.clear();
    followed_.clear();
    programTimes_.Reset();
    if (page_) Follow(*page_);
}

void SubtitleScan::Follow(std::uint16_t page) {
    pages_[page];
    // pages_[page] creates an empty cue builder. Order is read after insertion, so the first
    // followed page gets 1 and the second 2.
    followed_[page].Order = followed_.size();
}

void SubtitleScan::RowStored(unsigned /*magazine*/, PageId page, unsigned row, const teletext::PacketRecord& record) {
    // Only the header row opens a page version; its cue time is that of the last PES header seen.
    if (row != 0) return;
    if (!page_ && teletext::ControlWord{record.HeaderControl()}.Subtitle() && !followed_.contains(page.Page))
        Follow(page.Page);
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

// The cues were timed from the first PTS of the teletext PID; the program's
// other streams (the video above all) may begin before it and end after it.
void SubtitleScan::Finish() {
    std::int64_t start = 0;
    auto end = static_cast<std::int64_t>(now_);
    const int pid = decoder_.Pids().SelectedPid();
    if (clock_.Started() && pid >= 0) {
        if (const auto span = programTimes_.SpanOf(static_cast<std::uint16_t>(pid), clock_.First())) {
            // The start never lies after the teletext clock's zero. A program span beginning 90000
            // ticks before the first teletext PTS gives start −90000, and each page's cues are
            // then delayed by 90000.
            start = std::min<std::int64_t>(span->Start, 0);
            end = std::max(end, span->End);
        }
    }
    for (auto& [page, followed] : followed_) {
        if (followed.Open) Show(page, *followed.Open);
        followed.Open.reset();
        teletext::SubtitleCueBuilder& builder = pages_[page];
        builder.Finish(static_cast<std::uint64_t>(end));
        builder.Delay(static_cast<std::uint64_t>(-start));
    }
}

std::optional<std::uint16_t> SubtitleScan::ChosenPage() const {
    if (page_) return page_;
    std::optional<std::uint16_t> first;
    for (const auto& [page, builder] : pages_)
        if (!builder.Cues().empty() && (!first || followed_.at(page).Order < followed_.at(*first).Order)) first = page;
    if (first || pages_.empty()) return first;
    // When no page has cues, the lowest-numbered followed page is chosen, and nothing when no page
    // was followed.
    return pages_.begin()->first;
}

const std::vector<teletext::SubtitleCue>& SubtitleScan::CuesOf(std::uint16_t page) const {
    // A static empty vector lets an unknown page return a reference as well.
    static const std::vector<teletext::SubtitleCue> kNone;
    const auto found = pages_.find(page);
    return found == pages_.end() ? kNone : found->second.Cues();
}

}  // namespace vudodu::streaminfo
