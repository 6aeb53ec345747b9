#include "tsinfo/ts_info_form.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStatusBar>

#include <algorithm>
#include <limits>
#include <vector>

#include "qt/message_box.h"
#include "qt/qt_text.h"
#include "platform/files.h"
#include "platform/locale_format.h"
#include "recinfo/renaming.h"
#include "streaminfo/epg_listing.h"
#include "settings/settings_text.h"
#include "settings/teletext_settings.h"
#include "tsinfo/scan_thread.h"

namespace vudodu::gui {
namespace {

constexpr int kWidth = 1000;
constexpr int kHeight = 680;

// A memo shows a line break inside a text (CR LF) as a new line.
QString MemoText(std::u16string_view line) { return FromUtf16(line).replace(QStringLiteral("\r\n"), QStringLiteral("\n")); }

int ProgressValue(quint64 value) {
    return static_cast<int>(std::min<quint64>(value, std::numeric_limits<int>::max()));
}

}  // namespace

TTSInfoForm::TTSInfoForm(settings::SettingsPlaces places, QWidget* parent)
    : QWidget(parent, Qt::Window),
      places_(std::move(places)),
      initialCaption_(QStringLiteral("Transport Stream Info")),
      scanThread_(std::make_unique<ScanThread>(teletextDecoder_)) {
    setObjectName(QStringLiteral("TSInfoForm"));
    setWindowTitle(initialCaption_);
    CreateControls();
    abortButton_->setEnabled(false);
    resize(kWidth, kHeight);
    // Table files are loaded on the scan's thread; what goes wrong there is
    // shown here.
    textContext_.SetMessageSink([this](const Message& message) {
        QMetaObject::invokeMethod(this, [this, message] { Report(message); }, Qt::QueuedConnection);
    });
    textContext_.SetReportUnavailable(false);  // the status line names a table that is not there
    connect(scanThread_.get(), &ScanThread::Progress, this, &TTSInfoForm::ShowProgress);
    // A scan whose end was already taken care of (closing waits for it) is not ended twice.
    connect(scanThread_.get(), &ScanThread::ScanEnded, this, [this](quint64 generation) {
        if (generation == scanThread_->Generation()) ScanDone();
    });
}

TTSInfoForm::~TTSInfoForm() = default;

bool TTSInfoForm::Scanning() const { return scanRunning_; }

void TTSInfoForm::ShowFor(const recinfo::TRecInfoObject& recording, const TSInfoInputs& inputs) {
    if (!Scanning()) {
        if (recording.RecordingFileName() != recordingFile_) {
            recordingFile_ = recording.RecordingFileName();
            StartRecording();
        }
        showProposal_ = recinfo::ShowProposal(recording, inputs.UserProhibitions >= settings::kDeveloperLevel);
        inputs_ = inputs;
        textContext_.SetFiles(inputs.TableFiles);
        FormShow();
    }
    show();
    raise();
    activateWindow();
}

void TTSInfoForm::FormShow() {
    if (!isVisible()) {
        teletextSettings_ = readTeletextSettings_ = settings::LoadTeletextSettings(places_);
        ApplyTeletextSettings(teletextSettings_, teletextOptions_);
        presentationLevel_->setCurrentIndex(teletextSettings_.PresentationLevel);
        Q_EMIT ViewerSettingsLoaded();
    }
    oldFileName_->setText(FromUtf16(recinfo::OldFileName(recordingFile_)));
    newFileName_->setText(FromUtf16(showProposal_));
}

// What the window showed belongs to the previous recording: the window
// starts as it was made, with an empty teletext store.
void TTSInfoForm::StartRecording() {
    setWindowTitle(initialCaption_);
    tsMemo_->clear();
    epgMemo_->clear();
    statusLine_->clearMessage();
    teletextDecoder_.StartRecording();
    Q_EMIT RecordingChanged();
}

QString TTSInfoForm::ScanCaption() const { return FromUtf8(recordingFile_) + QStringLiteral(" - ") + initialCaption_; }

void TTSInfoForm::ApplyPresentationLevel() {
    teletextSettings_.PresentationLevel = std::max(0, presentationLevel_->currentIndex());
    ApplyViewerSettings();
    Q_EMIT ViewerOptionsChanged();
}

void TTSInfoForm::ApplyViewerSettings() { ApplyTeletextSettings(teletextSettings_, teletextOptions_); }

void TTSInfoForm::RefreshButtonClick() {
    if (Scanning() || recordingFile_.empty()) return;
    setWindowTitle(ScanCaption());
    tsMemo_->clear();
    epgMemo_->clear();
    statusLine_->clearMessage();
    zone_ = times::GetZoneRules();

    ScanRequest request;
    request.RecordingFile = recordingFile_;
    request.Scan.PacketLimitText = ToUtf8(packetLimitEdit_->text());
    request.Epg.Epg = showEPGButton_->isChecked();
    request.Epg.Search = fastEPGSearch_->isChecked()    ? streaminfo::EpgSearch::Fast
                         : fastEPGSearch2_->isChecked() ? streaminfo::EpgSearch::Method2
                                                        : streaminfo::EpgSearch::None;
    request.Epg.ServiceId = streaminfo::ServiceIdFromText(inputs_.ServiceIdText);
    request.Epg.Text = {inputs_.PresetFlags, inputs_.PresetEncoding, &textContext_};

    Q_EMIT ScanStarting();
    ApplyTeletextSwitch();
    SetScanning(true);
    progressBar_->setRange(0, 1);
    progressBar_->setValue(0);
    scanThread_->Start(std::move(request));
}

void TTSInfoForm::AbortButtonClick() { scanThread_->RequestAbort(); }

void TTSInfoForm::CloseButtonClick() { close(); }

// Without the guide the searches find nothing: they go off with it.
void TTSInfoForm::ShowEPGButtonClick() {
    if (showEPGButton_->isChecked()) return;
    fastEPGSearch_->setChecked(false);
    fastEPGSearch2_->setChecked(false);
}

void TTSInfoForm::ShowTeletextButtonClick() {
    if (!Scanning()) ApplyTeletextSwitch();
    ApplyTeletextSettings(teletextSettings_, teletextOptions_);
}

// The decoder is the scan's while it runs; the switch reaches it in between.
void TTSInfoForm::ApplyTeletextSwitch() {
    teletext::TeletextSwitches switches = teletextDecoder_.Switches();
    switches.RowMonitor = showTeletextButton_->isChecked();
    teletextDecoder_.SetSwitches(switches);
}

void TTSInfoForm::FastEPGSearchClick() {
    fastEPGSearch2_->setChecked(false);
    if (!showEPGButton_->isChecked()) showEPGButton_->setChecked(true);
}

void TTSInfoForm::FastEPGSearch2Click() {
    fastEPGSearch_->setChecked(false);
    if (!showEPGButton_->isChecked()) showEPGButton_->setChecked(true);
}

void TTSInfoForm::RenameKVFileButtonClick() {
    if (Scanning() || recordingFile_.empty()) return;
    // The outcome is told once the window names the files as they are now.
    std::vector<Message> outcome;
    const recinfo::RenameResult renamed = recinfo::RenameKVFile(
        recordingFile_, ToUtf16(newFileName_->text()), [&outcome](const Message& message) { outcome.push_back(message); });
    newFileName_->setText(FromUtf16(renamed.NewFileName));
    if (renamed.Renamed) {
        const QString oldRecordingFile = FromUtf8(std::exchange(recordingFile_, renamed.NewRecordingFile));
        oldFileName_->setText(FromUtf16(recinfo::OldFileName(recordingFile_)));
        if (windowTitle() != initialCaption_) setWindowTitle(ScanCaption());
        Q_EMIT RecordingRenamed(oldRecordingFile, FromUtf8(recordingFile_));
    }
    for (const Message& message : outcome) Report(message);
}

void TTSInfoForm::Report(const Message& message) {
    ShowMessage(this, windowTitle(), message);
}

void TTSInfoForm::SetScanning(bool scanning) {
    scanRunning_ = scanning;
    refreshButton_->setEnabled(!scanning);
    abortButton_->setEnabled(scanning);
    // What the running scan was started with stays as it is until it ends.
    for (QWidget* input : std::initializer_list<QWidget*>{packetLimitEdit_, showEPGButton_, showTeletextButton_,
                                                         fastEPGSearch_, fastEPGSearch2_, renameButton_})
        input->setEnabled(!scanning);
}

void TTSInfoForm::ShowProgress(quint64 position, quint64 maximum) {
    if (!scanRunning_) return;
    progressBar_->setRange(0, ProgressValue(maximum));
    progressBar_->setValue(ProgressValue(std::min(position, maximum)));
    AppendListedEvents();
}

void TTSInfoForm::AppendListedEvents() {
    const DateTimeFormat format = platform::UserDateTimeFormat();
    for (const ts::TEventObject& event : scanThread_->TakeEvents())
        for (const std::u16string& line : streaminfo::EpgEntryLines(event, format, zone_)) epgMemo_->appendPlainText(MemoText(line));
}

void TTSInfoForm::ScanDone() {
    if (!scanRunning_) return;
    scanThread_->wait();
    AppendListedEvents();
    progressBar_->setValue(0);
    SetScanning(false);
    ShowOutcome();
    Q_EMIT ScanFinished();
}

void TTSInfoForm::ShowOutcome() {
    const ScanOutcome& outcome = scanThread_->Outcome();
    // Tables the guide's texts needed and did not get explain empty names.
    QStringList notes;
    for (const std::u16string& table : textContext_.TakeUnavailableTables()) notes << FromUtf16(table);
    if (outcome.OpenError) {
        Report({MessageLevel::Error,
                ToUtf16(FromUtf8(recordingFile_) + QStringLiteral(":\n") + FromUtf8(platform::ErrorText(outcome.OpenError)))});
        return;
    }
    if (!outcome.Result) return;  // too short to hold a packet: no report
    QStringList lines;
    for (const std::string& line : outcome.Result->Scan.Lines) lines << FromUtf8(line);
    tsMemo_->setPlainText(lines.join(u'\n'));
    // The report shows how far the scan came; that it is incomplete needs saying.
    if (outcome.Result->Scan.ReadError) Report({MessageLevel::Error, ToUtf16(FromUtf8(recordingFile_) + u'\n' + lines.last())});
    if (outcome.Result->OldFileName) oldFileName_->setText(FromUtf16(*outcome.Result->OldFileName));
    if (outcome.Result->NewFileName) newFileName_->setText(FromUtf16(*outcome.Result->NewFileName));
    if (!outcome.Result->NoProposalNote.empty()) notes << FromUtf16(outcome.Result->NoProposalNote);
    if (!notes.isEmpty()) statusLine_->showMessage(notes.join(u' '));
}

void TTSInfoForm::closeEvent(QCloseEvent* event) {
    FormCloseQuery();
    // The report of a scan cut short by closing is written all the same.
    if (scanRunning_) ScanDone();
    FormClose();
    QWidget::closeEvent(event);
}

void TTSInfoForm::FormCloseQuery() { scanThread_->RequestAbort(); }

void TTSInfoForm::FormClose() {
    const SaveResult saved = settings::SaveTeletextSettings(places_, readTeletextSettings_, teletextSettings_);
    if (saved) readTeletextSettings_ = teletextSettings_;
    else Report({MessageLevel::Error, ToUtf16(FromUtf8(settings::FileErrorText(saved)))});
}

}  // namespace vudodu::gui
