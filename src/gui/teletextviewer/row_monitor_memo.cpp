#include "teletextviewer/row_monitor_memo.h"

#include <QLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QWidget>

#include <algorithm>

#include "qt/qt_text.h"
#include "tsinfo/ts_info_form.h"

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
    place->layout()->addWidget(memo);
    memo->show();  // the place may be on show already; it decides when the memo is seen
    return memo;
}

}  // namespace

RowMonitorMemo::RowMonitorMemo(teletext::TeletextDecoder& decoder, const teletext::TeletextOptions& options,
                               QWidget* place, QObject* owner)
    : QObject(owner),
      memo_(CreateMemo(place)),
      feed_(std::make_unique<Feed>(decoder.Store(), options,
                                   [this](const std::u16string& line) { LineArrived(line); })) {
    setObjectName(QStringLiteral("RowMonitor"));
    SetLineLimit(kDefaultLineLimit);
    decoder.AddListener(feed_.get());
}

// The window's scan thread has ended and its decoder is gone when its
// children go, so there is nobody left to tell.
RowMonitorMemo::~RowMonitorMemo() = default;

void RowMonitorMemo::StartScan(bool on) {
    {
        const std::lock_guard lock(waitingMutex_);
        waiting_.clear();
    }
    memo_->clear();
    feed_->Start(on);
}

void RowMonitorMemo::SetLineLimit(int lines) {
    lines = std::max(lines, 1);  // 0 would mean no limit to the memo
    memo_->setMaximumBlockCount(lines);
    const std::lock_guard lock(waitingMutex_);
    lineLimit_ = static_cast<std::size_t>(lines);
}

void RowMonitorMemo::LineArrived(const std::u16string& line) {
    const std::lock_guard lock(waitingMutex_);
    // While the window's thread is busy, only the lines the memo would keep
    // wait; dropping in halves keeps that cheap.
    if (waiting_.size() >= 2 * lineLimit_)
        waiting_.erase(waiting_.begin(), waiting_.end() - static_cast<std::ptrdiff_t>(lineLimit_ - 1));
    waiting_.push_back(line);
    if (waiting_.size() == 1)
        QMetaObject::invokeMethod(this, &RowMonitorMemo::AppendWaitingLines, Qt::QueuedConnection);
}

void RowMonitorMemo::AppendWaitingLines() {
    std::vector<std::u16string> lines;
    std::size_t limit = 0;
    {
        const std::lock_guard lock(waitingMutex_);
        lines.swap(waiting_);
        limit = lineLimit_;
    }
    if (lines.empty()) return;
    const std::size_t first = lines.size() > limit ? lines.size() - limit : 0;
    QStringList texts;
    texts.reserve(static_cast<qsizetype>(lines.size() - first));
    for (std::size_t i = first; i < lines.size(); ++i) texts << FromUtf16(lines[i]);
    memo_->appendPlainText(texts.join(u'\n'));
}

RowMonitorMemo* AttachRowMonitor(TTSInfoForm& window) {
    if (auto* attached = window.findChild<RowMonitorMemo*>(QStringLiteral("RowMonitor"), Qt::FindDirectChildrenOnly))
        return attached;
    QWidget* place = window.TeletextMemoPlace();
    auto* monitor = new RowMonitorMemo(window.Decoder(), window.ViewerOptions(), place, &window);
    auto* button = window.findChild<QPushButton*>(QStringLiteral("ShowTeletextButton"));
    place->setVisible(button->isChecked());
    QObject::connect(button, &QPushButton::toggled, place, &QWidget::setVisible);
    QObject::connect(&window, &TTSInfoForm::ScanStarting, monitor,
                     [monitor, button] { monitor->StartScan(button->isChecked()); });
    QObject::connect(&window, &TTSInfoForm::ScanFinished, monitor, &RowMonitorMemo::AppendWaitingLines);
    QObject::connect(&window, &TTSInfoForm::RecordingChanged, monitor,
                     [monitor, button] { monitor->StartScan(button->isChecked()); });
    return monitor;
}

}  // namespace vudodu::gui
