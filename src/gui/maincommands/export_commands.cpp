// The main window's "E&xport": the worksheet of all listed recordings into
// the session workbook ("&Excel"), or the EPG report of all of them.
#include <QComboBox>
#include <QDateTime>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QPushButton>
#include <QStatusBar>
#include <QUrl>

#include "base/utf.h"
#include "dialogs/rec_info_save_dialog.h"
#include "dialogs/recording_file_dialog.h"
#include "export/epg_report.h"
#include "export/export_text.h"
#include "export/recordings_sheet.h"
#include "export/workbook_file.h"
#include "filelist/file_list.h"
#include "maincommands/list_progress.h"
#include "mainwindow/main_form.h"
#include "platform/files.h"
#include "platform/volume_label.h"
#include "qt/message_box.h"
#include "qt/qt_text.h"
#include "recinfo/input_recordings.h"
#include "settings/dialog_templates.h"

namespace vudodu::gui {
namespace {

// The one file type the export dialog offers. The FilterIndex stored with the dialog template
// picks from the entries QtNameFilters makes of it.
constexpr std::string_view kExportFilter = "CSV-Text (*.csv)|*.csv";

// Splits the current local date and time into fields for SessionWorkbookName. Only the export that
// creates the session workbook reads it.
exporting::LocalDateTime Now() {
    const QDateTime now = QDateTime::currentDateTime();
    return {now.date().year(), now.date().month(), now.date().day(),
            now.time().hour(), now.time().minute(), now.time().second()};
}

// Under the offscreen platform (tests, screenshots) no application is started.
void OpenInSpreadsheetApplication(const std::string& path) {
    if (QGuiApplication::platformName() == QLatin1String("offscreen")) return;
    QDesktopServices::openUrl(QUrl::fromLocalFile(FromUtf8(path)));
}

// The error box text is the failed file's name, a colon and a line break, then the platform's text
// for the error code.
Message SaveFailure(const SaveResult& saved) {
    return {MessageLevel::Error, ToUtf16(FromUtf8(saved.File) + QStringLiteral(":\n") +
                                         FromUtf8(platform::ErrorText(saved.Error)))};
}

// The box after an export that left recordings out or empty.
template <typename Failure>
Message UnreadMessage(const std::vector<Failure>& failures) {
    QString text = QStringLiteral("Diese Aufnahmen konnten nicht gelesen werden:");
    // One line per failure, in the order the failures were collected: the recording's file name,
    // then its error text.
    for (const Failure& failure : failures)
        text += u'\n' + FromUtf8(failure.RecordingFile) + QStringLiteral(": ") + FromUtf8(platform::ErrorText(failure.Error));
    return {MessageLevel::Warning, ToUtf16(text)};
}

}  // namespace

// What an export reads, and must not replace: every file of the listed recordings.
platform::InputFiles TMainForm::ListedInputFiles() const {
    std::vector<std::string> names;
    for (std::size_t i = 0; i < fileList_.Count(); ++i) names.push_back(fileList_.Name(i));
    // This set is what the ProtectedInputs guards in the export handlers are built from.
    return recinfo::RecordingInputFiles(names);
}

// Entry i points at the recording at list position i. ExportButtonClick2 relies on this when it
// picks the current recording by fileList_.Current().
std::vector<recinfo::TRecInfoObject*> TMainForm::ListedRecordings() {
    std::vector<recinfo::TRecInfoObject*> recordings;
    for (std::size_t i = 0; i < fileList_.Count(); ++i) recordings.push_back(&fileList_.GetRecording(i));
    return recordings;
}

// Table files are read on the export's thread; what goes wrong there is shown here.
MessageSink TMainForm::QueuedSink() {
    // The sink may be called from the export's worker thread. A queued invokeMethod posts Report
    // to this window's event loop, so the message is shown on the window's thread.
    return [this](const Message& message) {
        QMetaObject::invokeMethod(this, [this, message] { Report(message); }, Qt::QueuedConnection);
    };
}

void TMainForm::ExportButtonClick() {
    // With an empty list there is nothing to export. This also keeps the lookup of the current
    // recording in ExportButtonClick2 in range.
    if (fileList_.Empty()) return;
    settings::DialogPlace place;
    // Fills place with the folder and file type remembered from the last export, if any.
    settings::LoadDialogTemplate(setup_.Places.StoreFile, settings::kExportTemplate, place);
    TRecInfoSaveDialog dialog;
    dialog.Filters = QtNameFilters(kExportFilter);
    dialog.InitialDir = FromUtf8(place.InitialDir);
    dialog.FilterIndex = place.FilterIndex;
    if (!dialog.Execute(this)) return;
    // The folder to remember is the chosen directory when no file name was given, otherwise the
    // folder of the file name.
    const std::string folder = dialog.FileName.isEmpty() ? ToUtf8(dialog.Directory)
                                                         : settings::FolderOfFileName(ToUtf8(dialog.FileName));
    settings::StoreDialogTemplate(setup_.Places.StoreFile, settings::kExportTemplate, folder, dialog.FilterIndex);
    // The Excel choice needs only a folder; otherwise the chosen file name is where the EPG report
    // is saved.
    if (dialog.ExcelChosen) ExportButtonClick2(folder);
    else ExportButtonClick4(dialog.FileName);
}

void TMainForm::ExportButtonClick2(const std::string& exportFolder) {
    const std::vector<recinfo::TRecInfoObject*> recordings = ListedRecordings();
    // at throws if Current() is not a valid position in the list.
    recinfo::TRecInfoObject& current = *recordings.at(fileList_.Current());
    dvb::TextContext context(textContext_.Files(), QueuedSink());
    // The combo's index maps straight onto LineBreak values. max turns -1 (no selection) into the
    // first value, 0.
    const auto lineBreak = static_cast<exporting::LineBreak>(
        std::max(0, findChild<QComboBox*>(QStringLiteral("LineBreakComboBox"))->currentIndex()));
    const dvb::TextOptions options = exporting::SheetTextOptions(ChosenTextMode(), ChosenEncoding(), &context, lineBreak);
    // Labels are looked up through platform::VolumeLabelOf. The same object later names the new
    // sheet after the current recording's volume.
    exporting::VolumeLabels labels(platform::VolumeLabelOf);
    std::optional<exporting::Worksheet> sheet;
    std::vector<exporting::UnreadRecording> unread;
    // The empty label makes the progress dialog show "Datei k von n".
    RunWithListProgress(this, {QStringLiteral("ExportProgress"), QStringLiteral("Export"), {}}, recordings.size(),
                        [&](ListRun& run) {
                            sheet = exporting::RecordingsSheet(
                                recordings, options, labels,
                                [&run](std::size_t done) {
                                    // Runs on the worker thread for each finished count. Returning
                                    // false asks RecordingsSheet to stop once the user cancelled.
                                    run.Reached(done);
                                    return !run.Stopped();
                                },
                                &unread);
                        });
    // With no sheet the export ends here: nothing is saved and nothing is reported.
    if (!sheet) return;

    // The first Excel export of a session creates the workbook, named from the current time, in
    // the folder chosen now. Later exports add sheets to that same workbook wherever their dialog
    // pointed.
    if (!sessionWorkbook_)
        sessionWorkbook_ = std::make_unique<exporting::SessionWorkbook>(
            filelist::JoinPath(exportFolder, exporting::SessionWorkbookName(Now())));
    // The guard lives until the end of the method, so it covers the save inside AddSheet.
    const platform::ProtectedInputs inputs(ListedInputFiles());
    const SaveResult saved =
        sessionWorkbook_->AddSheet(std::move(*sheet), Utf8ToUtf16(labels.Of(current.RecordingFileName())));
    // The path is copied first because the reset below may destroy the workbook.
    const std::string path = sessionWorkbook_->Path();
    // A workbook that never came to be is made anew, in the folder chosen then.
    if (sessionWorkbook_->Sheets().empty()) sessionWorkbook_.reset();
    // A failed save reports only the failure: no list of unread recordings, no status text and no
    // spreadsheet application.
    if (!saved) {
        Report(SaveFailure(saved));
        return;
    }
    // Recordings that could not be read are reported only after the workbook was written.
    if (!unread.empty()) Report(UnreadMessage(unread));
    statusBar()->showMessage(QStringLiteral("Arbeitsmappe gespeichert: ") + FromUtf8(path));
    OpenInSpreadsheetApplication(path);
}

void TMainForm::ExportButtonClick4(const QString& reportFile) {
    // Checked before the scans: the report never replaces a file of a listed recording.
    const platform::ProtectedInputs inputs(ListedInputFiles());
    // This check runs before any scanning, so a refused target costs no work.
    if (!OutputIsFree(this, designCaption_, inputs.Files(), reportFile)) return;
    const std::vector<recinfo::TRecInfoObject*> recordings = ListedRecordings();
    dvb::TextContext context(textContext_.Files(), QueuedSink());
    exporting::EpgReportSettings settings;
    // The preset flags come from the chosen text mode and encoding. The encoding and the
    // queued-message context are passed alongside them.
    settings.Text = {dvb::PresetFlags(ChosenTextMode(), ChosenEncoding()), ChosenEncoding(), &context};
    settings.Format = dateFormat_;
    exporting::EpgReportOutcome outcome;
    RunWithListProgress(this, {QStringLiteral("EpgReportProgress"), QStringLiteral("EPG-Bericht"), {}}, recordings.size(),
                        [&](ListRun& run) {
                            outcome = exporting::CollectEpgReport(recordings, settings,
                                                                  [&run](std::size_t recording, std::size_t) {
                                                                      run.Reached(recording);
                                                                      return !run.Stopped();
                                                                  });
                        });
    // A cancelled run saves nothing, and the shown recording stays as it was.
    if (outcome.Cancelled) return;

    // The report is written only after the whole scan has ended.
    const SaveResult saved = outcome.Report.Save(ToUtf8(reportFile));
    if (!saved) {
        Report(SaveFailure(saved));
        return;
    }
    if (!outcome.Failures.empty()) Report(UnreadMessage(outcome.Failures));
    // The window ends on the last recording, as after showing each in turn.
    fileList_.SetCurrent(fileList_.Count() - 1);
    ShowRecording(fileList_.Current());
    UpdateControls();
    statusBar()->showMessage(QStringLiteral("EPG-Bericht gespeichert: ") + reportFile);
}

}  // namespace vudodu::gui
