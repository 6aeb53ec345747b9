#pragma once
// The scan of the stream-info window on a thread of its own. The thread owns
// the scan and EPG sessions of the window and runs one scan at a time with
// the inputs copied at its start; the window stays free for the user. What
// the scan finds reaches the window through queued signals: progress at most
// about 30 times a second however fast the blocks come, the guide's events in
// batches with it, and the outcome once the thread has finished.

#include <QThread>

#include <atomic>
#include <chrono>
#include <mutex>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "streaminfo/epg_session.h"
#include "streaminfo/scan_session.h"
#include "ts/event_object.h"

namespace vudodu::teletext {
class TeletextDecoder;
}

namespace vudodu::gui {

struct ScanRequest {
    std::string RecordingFile;
    streaminfo::ScanSettings Scan;
    streaminfo::EpgSettings Epg;
};

struct ScanOutcome {
    std::optional<streaminfo::EpgScanResult> Result;  // none: too short for a scan, or not opened
    std::error_code OpenError;
};

class ScanThread : public QThread {
    Q_OBJECT

public:
    // The decoder receives the teletext of every scan and must outlive the thread.
    explicit ScanThread(teletext::TeletextDecoder& decoder, QObject* parent = nullptr);
    ~ScanThread() override;

    // Starts a scan; the thread must not be running.
    void Start(ScanRequest request);
    // Counts the scans started; ScanEnded names the scan that ended.
    quint64 Generation() const { return generation_; }
    // The scan ends at the end of the current block. Safe from any thread.
    void RequestAbort() { abortRequested_ = true; }

    // The events that joined the listing since the last call, in their order.
    std::vector<ts::TEventObject> TakeEvents();
    // The outcome of the last scan; read it once the thread has finished.
    const ScanOutcome& Outcome() const { return outcome_; }

Q_SIGNALS:
    // Blocks done and the blocks of the whole file.
    void Progress(quint64 position, quint64 maximum);
    // The scan has ended and its outcome can be read.
    void ScanEnded(quint64 generation);

protected:
    void run() override;

private:
    void BlockDone(std::uint64_t position, std::uint64_t maximum);
    void EventListed(const ts::TEventObject& event);

    streaminfo::ScanSession session_;
    streaminfo::EpgSession epg_{session_};
    ScanRequest request_;
    ScanOutcome outcome_;
    quint64 generation_ = 0;
    std::atomic<bool> abortRequested_ = false;
    std::chrono::steady_clock::time_point lastProgress_{};
    std::mutex eventsMutex_;
    std::vector<ts::TEventObject> events_;
};

}  // namespace vudodu::gui
