#pragma once
// The row monitor of the ZI-Dodo window: while "&Teletext" is down during a
// scan, every decoded row of the selected teletext PID is appended to the
// memo "TeletextMemo" as one line (teletext/row_monitor.h).
//
// Rows are decoded on the scan's thread. There the lines only join a list
// under a lock; the window's thread takes the list in batches and appends
// it, so the memo is never touched from the scan and a fast scan costs one
// append per batch instead of one per row.

#include <QObject>

#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "teletext/row_monitor.h"
#include "teletext/teletext_pes.h"

class QPlainTextEdit;
class QWidget;

namespace vudodu::gui {

class TTSInfoForm;

class RowMonitorMemo : public QObject {
    Q_OBJECT

public:
    // Puts the memo into place and listens at the decoder from now on;
    // create it while no scan runs. It lives as long as the window that
    // owns decoder and options (as its child), so it never stops listening.
    RowMonitorMemo(teletext::TeletextDecoder& decoder, const teletext::TeletextOptions& options, QWidget* place,
                   QObject* owner);
    ~RowMonitorMemo() override;

    // Before a scan starts: the memo is emptied and rows are shown during
    // the scan when on.
    void StartScan(bool on);
    // Appends the lines that arrived since the last batch.
    void AppendWaitingLines();
    // The memo keeps the newest lines up to this count; the oldest go. A
    // long recording sends millions of rows, more than any memo could hold.
    static constexpr int kDefaultLineLimit = 100000;
    void SetLineLimit(int lines);

    QPlainTextEdit* Memo() const { return memo_; }

private:
    class Feed;

    void LineArrived(const std::u16string& line);

    QPlainTextEdit* memo_;
    std::unique_ptr<Feed> feed_;
    std::mutex waitingMutex_;
    std::vector<std::u16string> waiting_;
    std::size_t lineLimit_ = kDefaultLineLimit;  // under waitingMutex_
};

// The row monitor of the window, made on the first call: the memo in the
// window's memo place, shown while "&Teletext" is down, emptied and switched
// at the start of every scan, complete when the scan has ended.
RowMonitorMemo* AttachRowMonitor(TTSInfoForm& window);

}  // namespace vudodu::gui
