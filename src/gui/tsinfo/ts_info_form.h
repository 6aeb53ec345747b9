#pragma once
// The ZI-Dodo window: the scan of the current recording's transport stream
// with its report, the programme guide of the recording (as it comes, or
// found by the fast search), the proposal of a new name and the renaming of
// all the recording's files. The main window creates it once and hands it
// the current recording before every showing; it is not modal.
//
// The scan runs on a thread of its own (ScanThread). While it runs, the
// controls that would change its inputs are disabled; Abort and closing the
// window end it after the current block.

#include <QWidget>

#include <cstdint>
#include <memory>
#include <string>

#include "base/messages.h"
#include "dvb/text_context.h"
#include "dvb/text_options.h"
#include "recinfo/recinfo_object.h"
#include "settings/settings_model.h"
#include "teletext/page_store.h"
#include "teletext/teletext_pes.h"
#include "teletext/teletext_options.h"
#include "times/zone_rules.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QStatusBar;

namespace vudodu::gui {

class ScanThread;

// What the main window hands over for one use of the window.
struct TSInfoInputs {
    std::int32_t UserProhibitions = 0;
    // The user's text mode (0, tfUsePreset, or tfUsePreset + tfForcePreset)
    // with its table, and the files of the double-byte and Freesat tables.
    std::uint16_t PresetFlags = 0;
    const dvb::TEncodingInformation* PresetEncoding = nullptr;
    dvb::TextTableFiles TableFiles;
    std::string ServiceIdText;  // as the main window's box shows it
};

class TTSInfoForm : public QWidget {
    Q_OBJECT

public:
    TTSInfoForm(settings::SettingsPlaces places, QWidget* parent = nullptr);
    ~TTSInfoForm() override;

    // Takes the recording and the inputs, proposes the names and shows the
    // window. While a scan runs, the window is only brought to the front.
    void ShowFor(const recinfo::TRecInfoObject& recording, const TSInfoInputs& inputs);

    bool Scanning() const;
    const std::string& RecordingFile() const { return recordingFile_; }
    // Where the settings and the remembered folders of the dialogs live.
    const settings::SettingsPlaces& Places() const { return places_; }

    // The teletext of the scans: the store every scan fills and the decoder
    // that fills it. The viewer and the row monitor listen at the decoder.
    teletext::PageStore& TeletextStore() { return teletextStore_; }
    teletext::TeletextDecoder& Decoder() { return teletextDecoder_; }
    // The options every composition of a page is handed (the level list's
    // choice among them).
    const teletext::TeletextOptions& ViewerOptions() const { return teletextOptions_; }
    // The viewer's stored choices: read when the window is shown, written
    // when it closes. After changing them, ApplyViewerSettings makes the
    // options follow.
    teletext::TeletextSettings& ViewerSettings() { return teletextSettings_; }
    void ApplyViewerSettings();

    // Places the teletext viewer fills: the panel on the right, the option
    // bar above the memos and the row monitor's memo below the guide.
    QWidget* TeletextPanelPlace() const { return teletextPanelPlace_; }
    QWidget* TeletextOptionsPlace() const { return teletextOptionsPlace_; }
    QWidget* TeletextMemoPlace() const { return teletextMemoPlace_; }

    // The handlers, named after their controls.
    void RefreshButtonClick();
    void AbortButtonClick();
    void CloseButtonClick();
    void ShowEPGButtonClick();
    void ShowTeletextButtonClick();
    void FastEPGSearchClick();
    void FastEPGSearch2Click();
    void RenameKVFileButtonClick();

Q_SIGNALS:
    // A scan is about to start (the thread is not running yet).
    void ScanStarting();
    // The viewer's settings were read (on showing the window).
    void ViewerSettingsLoaded();
    // The options changed from a control of the window (the level list).
    void ViewerOptionsChanged();
    // A scan has ended and its report, listing and proposals are shown.
    void ScanFinished();
    // The window is shown for another recording: nothing of the previous one
    // may stay on view (the teletext store is empty again).
    void RecordingChanged();
    // The recording's files now carry the name of newRecordingFile.
    void RecordingRenamed(const QString& oldRecordingFile, const QString& newRecordingFile);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    // Layout (ts_info_form_layout.cpp).
    void CreateControls();
    QWidget* CreateCommandBar();
    QWidget* CreateScanOptions();
    QWidget* CreateNameRow();

    void FormShow();
    void StartRecording();
    void Report(const Message& message);
    // Table files that did not load go to the status line, other messages into a box.
    void ReportTableMessage(const Message& message);
    QString ScanCaption() const;
    void FormCloseQuery();
    void FormClose();
    void SetScanning(bool scanning);
    void ShowProgress(quint64 position, quint64 maximum);
    void AppendListedEvents();
    void ScanDone();
    void ShowOutcome();
    void ApplyPresentationLevel();
    void ApplyTeletextSwitch();

    settings::SettingsPlaces places_;
    QString initialCaption_;
    std::string recordingFile_;
    times::ZoneRules zone_;  // read once at the start of each scan
    std::u16string showProposal_;
    TSInfoInputs inputs_;
    dvb::TextContext textContext_;  // the scan's own, loaded on its thread
    teletext::TeletextSettings teletextSettings_;
    // The viewer's choices as last read or saved: closing writes only what
    // changed since, so another window's choices stay.
    teletext::TeletextSettings readTeletextSettings_;
    teletext::TeletextOptions teletextOptions_;
    teletext::PageStore teletextStore_;
    teletext::TeletextDecoder teletextDecoder_{teletextStore_};
    std::unique_ptr<ScanThread> scanThread_;
    bool scanRunning_ = false;

    QPushButton* refreshButton_ = nullptr;
    QPushButton* abortButton_ = nullptr;
    QPlainTextEdit* tsMemo_ = nullptr;
    QPlainTextEdit* epgMemo_ = nullptr;
    QLineEdit* packetLimitEdit_ = nullptr;
    QPushButton* showEPGButton_ = nullptr;
    QPushButton* showTeletextButton_ = nullptr;
    QCheckBox* fastEPGSearch_ = nullptr;
    QCheckBox* fastEPGSearch2_ = nullptr;
    QComboBox* presentationLevel_ = nullptr;
    QLineEdit* oldFileName_ = nullptr;
    QLineEdit* newFileName_ = nullptr;
    QPushButton* renameButton_ = nullptr;
    QProgressBar* progressBar_ = nullptr;
    QStatusBar* statusLine_ = nullptr;
    QWidget* teletextPanelPlace_ = nullptr;
    QWidget* teletextOptionsPlace_ = nullptr;
    QWidget* teletextMemoPlace_ = nullptr;
};

}  // namespace vudodu::gui
