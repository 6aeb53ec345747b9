#include "tsinfo/scan_thread.h"

#include "streaminfo/teletext_scan.h"

namespace vudodu::gui {
namespace {

// About 30 updates a second: enough for a smooth bar, and a fast scan does
// not wait for the window to repaint.
constexpr auto kProgressInterval = std::chrono::milliseconds(33);

}  // namespace

ScanThread::ScanThread(teletext::TeletextDecoder& decoder, QObject* parent) : QThread(parent) {
    streaminfo::AttachToScan(session_, decoder);
    session_.OnProgress = [this](std::uint64_t position, std::uint64_t maximum) { BlockDone(position, maximum); };
    epg_.OnEvent = [this](const ts::TEventObject& event) { EventListed(event); };
}

ScanThread::~ScanThread() {
    RequestAbort();
    wait();
}

void ScanThread::Start(ScanRequest request) {
    request_ = std::move(request);
    outcome_ = {};
    abortRequested_ = false;
    lastProgress_ = {};
    ++generation_;
    {
        const std::lock_guard lock(eventsMutex_);
        events_.clear();
    }
    start();
}

void ScanThread::run() {
    outcome_.Result = epg_.Scan(request_.RecordingFile, request_.Scan, request_.Epg, outcome_.OpenError);
    Q_EMIT ScanEnded(generation_);
}

// On the scan's thread, after every block.
void ScanThread::BlockDone(std::uint64_t position, std::uint64_t maximum) {
    if (abortRequested_) session_.RequestAbort();
    const auto now = std::chrono::steady_clock::now();
    if (now - lastProgress_ < kProgressInterval) return;
    lastProgress_ = now;
    Q_EMIT Progress(position, maximum);
}

void ScanThread::EventListed(const ts::TEventObject& event) {
    const std::lock_guard lock(eventsMutex_);
    events_.push_back(event);
}

std::vector<ts::TEventObject> ScanThread::TakeEvents() {
    const std::lock_guard lock(eventsMutex_);
    return std::exchange(events_, {});
}

}  // namespace vudodu::gui
