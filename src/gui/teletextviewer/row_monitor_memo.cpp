#include "teletextviewer/row_monitor_memo.h"

#include <QPlainTextEdit>
#include <QVBoxLayout>
#include <QWidget>

#include "qt/qt_text.h"

namespace vudodu::gui {

// The listener on the scan's thread: the core's monitor, switched per scan.
class RowMonitorMemo::Feed : public teletext::PageListener {
public:
    Feed(const teletext::PageStore& store, const teletext::TeletextOptions& options,
         teletext::RowMonitor::LineSink sink)
        : monitor_(store, options, std::move(sink)) {}

    void Start(bool on) {
        monitor_.Reset();
        on_ = on;
    }
    void RowStored(unsigned magazine, teletext::PageId page, unsigned row,
                   const teletext::PacketRecord& record) override {
        if (on_) monitor_.RowStored(magazine, page, row, record);
    }

private:
    teletext::RowMonitor monitor_;
    std::atomic<bool> on_ = false;
};

namespace {

QPlainTextEdit* CreateMemo(QWidget* place) {
    auto* memo = new QPlainTextEdit(place);
    memo->setObjectName(QStringLiteral("TeletextMemo"));
    memo->setReadOnly(true);
    memo->setLineWrapMode(QPlainTextEdit::NoWrap);
    QFont font(QStringLiteral("Courier New"));
    font.setStyleHint(QFont::Monospace);
    font.setPixelSize(13);
    memo->setFont(font);
    if (place->layout()) place->layout()->addWidget(memo);
    return memo;
}

}  // namespace

RowMonitorMemo::RowMonitorMemo(teletext::TeletextDecoder& decoder, const teletext::TeletextOptions& options,
                               QWidget* place)
    : decoder_(decoder),
      memo_(CreateMemo(place)),
      feed_(std::make_unique<Feed>(decoder.Store(), options,
                                   [this](const std::u16string& line) { LineArrived(line); })) {
    decoder_.AddListener(feed_.get());
}

RowMonitorMemo::~RowMonitorMemo() { decoder_.RemoveListener(feed_.get()); }

void RowMonitorMemo::StartScan(bool on) {
    {
        const std::lock_guard lock(waitingMutex_);
        waiting_.clear();
    }
    memo_->clear();
    feed_->Start(on);
}

void RowMonitorMemo::LineArrived(const std::u16string& line) {
    const std::lock_guard lock(waitingMutex_);
    waiting_.push_back(line);
    if (waiting_.size() == 1)
        QMetaObject::invokeMethod(this, &RowMonitorMemo::AppendWaitingLines, Qt::QueuedConnection);
}

void RowMonitorMemo::AppendWaitingLines() {
    std::vector<std::u16string> lines;
    {
        const std::lock_guard lock(waitingMutex_);
        lines.swap(waiting_);
    }
    if (lines.empty()) return;
    QStringList texts;
    texts.reserve(static_cast<qsizetype>(lines.size()));
    for (const std::u16string& line : lines) texts << FromUtf16(line);
    memo_->appendPlainText(texts.join(u'\n'));
}

}  // namespace vudodu::gui
