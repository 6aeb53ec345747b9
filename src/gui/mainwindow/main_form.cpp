/*
 * Runs the main window from start to close. The constructor builds the controls, sizes the window
 * so the designed field area fits the screen, and restores its place. The first show loads the
 * settings, applies the stored text mode and table, and processes the start's command line. Every
 * way of adding files ends in AfterAdding: the open dialogs, drops, and command lines handed over
 * by a second instance. AfterAdding makes the first new entry current and shows it. ShowRecording
 * decodes an entry with the chosen mode, table and text tables, ShowDisplay copies the result into
 * the groups, and UpdateControls sets the navigator and commands from the list's state.
 */
#include "mainwindow/main_form.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QLabel>
#include <QMenuBar>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QStatusBar>
#include <QStyle>
#include <QTimer>
#include <QStackedWidget>
#include <QToolButton>
#include <QUrl>

#include "qt/message_icon.h"
#include "dialogs/bw_open_dialog.h"
#include "dialogs/recording_file_dialog.h"
#include "display/describe_recording.h"
#include "dvb/encoding_catalogue.h"
#include "export/workbook_file.h"
#include "filelist/command_line.h"
#include "filelist/file_masks.h"
#include "filelist/list_controls.h"
#include "mainwindow/field_boxes.h"
#include "platform/files.h"
#include "platform/locale_format.h"
#include "qt/message_box.h"
#include "qt/qt_text.h"
#include "settings/dialog_templates.h"
#include "settings/settings_form.h"
#include "settings/settings_text.h"
#include "tsinfo/ts_info_form.h"
#include "teletextviewer/teletext_viewer.h"
#include "windowcare/disabled_reason.h"
#include "windowcare/screen_placement.h"

namespace vudodu::gui {
namespace {

using filelist::NavigatorButton;

// The client area the groups were laid out for, in pixels. KeepDesignedFieldSize measures the
// field area at this size.
constexpr int kClientWidth = 1097;
constexpr int kClientHeight = 793;
// Room for the window's title bar and borders, which the window manager adds.
constexpr QSize kWindowFrame(8, 32);

// The boxes and labels that HideDetailBoxes hides. Each is looked up by object name among the
// window's children, so every name has to match a widget the layout builds.
const char* const kDetailBoxes[] = {"lbExpirationTime", "ExpirationTime",        "lbCIPlusMagic",
                                    "CIPlusMagic",      "lbCIPlusFlagsReserved", "CIPlusFlagsReserved"};

// Shown by ShowHelp. The mode names it cites match the text mode combo's items, and Strg+O and
// Strg+E match the menu shortcuts set in CreateMenus.
const QString kHelpText = QStringLiteral(
    "KV Info zeigt die Kopfdaten der Aufnahmen digitaler Receiver (Lumo, Tavi, Quen/Wend) "
    "und die Ereignisdateien von Enigma-2-Receivern.\n\n"
    "Öffnen: „Datei öffnen...“ (Strg+O) wählt Aufnahmen, „Ordner öffnen...“ (Strg+E) auch ganze "
    "Ordner, auf Wunsch mit ihren Unterordnern. Dateien und Ordner lassen sich auch auf das Fenster "
    "ziehen oder beim Aufruf angeben.\n\n"
    "Blättern: Die Pfeile wechseln zwischen den Aufnahmen der Liste; „Daten aktualisieren“ liest "
    "die angezeigte Aufnahme neu.\n\n"
    "Zeichenkodierung: „Auto“ folgt der Kennung jedes Textes, „Vorgabe“ nimmt die gewählte Tabelle "
    "für Texte ohne Kennung, „Immer“ für alle Texte.\n\n"
    "Aufruf: vudodu [+1] DATEI|ORDNER ... – läuft das Programm bereits, übernimmt es die Dateien; "
    "mit +1 öffnet sich zusätzlich ein eigenes Fenster.");

// Joins the names of the tables the texts needed but did not get into one status line text, with
// spaces between. For example, names a and b give "a b".
QString JoinedLines(const std::vector<std::u16string>& lines) {
    QStringList texts;
    for (const std::u16string& line : lines) texts << FromUtf16(line);
    return texts.join(u' ');
}

}  // namespace

TMainForm::TMainForm(MainFormSetup setup, QWidget* parent)
    : QMainWindow(parent),
      setup_(std::move(setup)),
      designCaption_(QStringLiteral("KV Info")),
      counterTemplate_(FromUtf8(filelist::kCounterTemplate)),
      dateFormat_(platform::UserDateTimeFormat()),
      openDialog_(std::make_unique<TBWOpenDialog>()) {
    // Decoding messages go through Report to a message box titled with the window's caption.
    textContext_.SetMessageSink([this](const Message& message) { Report(message); });
    textContext_.SetReportUnavailable(false);  // the status line names a table that is not there
    setObjectName(QStringLiteral("MainForm"));
    setWindowTitle(designCaption_);
    // CreateControls has to come before the sizing below, which uses centralWidget and
    // fieldScrollArea_, both made there.
    CreateControls();
    ConnectCommands();
    setAcceptDrops(true);
    statusBar()->setObjectName(QStringLiteral("StatusLine"));
    // The window size is the client area that shows every group, plus the heights of the menu bar
    // and the status bar.
    QSize size = KeepDesignedFieldSize() +
                 QSize(0, menuBar()->sizeHint().height() + statusBar()->sizeHint().height());
    if (const QScreen* shownOn = screen()) {
        // Worked example: with 1080 available pixels the limit is 1048 high. A taller size first
        // gains a scroll bar's width, then boundedTo cuts both directions to the limit.
        const QSize available = shownOn->availableGeometry().size() - kWindowFrame;
        // Too high for the screen: the groups scroll up and down only.
        if (size.height() > available.height()) size.rwidth() += style()->pixelMetric(QStyle::PM_ScrollBarExtent);
        size = size.boundedTo(available);
    }
    resize(size);
    // Runs after resize, so whatever it restores from the store file is applied last.
    RestoreWindowPlace(this, setup_.Places.StoreFile);
    // Sets the navigator and commands for the still empty list, before the first show adds files.
    UpdateControls();
}

// The groups get the room they have in a window of the designed size, or
// more when the fonts need it; a smaller window scrolls them. Returns the
// size of the window's client area that shows them all.
QSize TMainForm::KeepDesignedFieldSize() {
    QWidget* client = centralWidget();
    // The layout is activated at the designed client size, so the scroll area gets the size it
    // would have in a window of that size.
    client->resize(kClientWidth, kClientHeight);
    client->layout()->activate();
    QWidget* fields = fieldScrollArea_->widget();
    const QSize designed = fieldScrollArea_->size();
    // The fields never shrink below this, so a smaller window scrolls them. Larger fonts raise the
    // minimum size hint above the designed size.
    fields->setMinimumSize(designed.expandedTo(fields->minimumSizeHint()));
    // Worked example: the scroll area measures 1089x700 and the fields need 1089x760. The result
    // is 1097x853, 60 pixels higher than designed.
    return QSize(kClientWidth, kClientHeight) + (fields->minimumSize() - designed);
}

TMainForm::~TMainForm() = default;

void TMainForm::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    // Qt sends showEvent at every show, including a restore from minimized. FormShow runs only at
    // the first.
    if (shown_) return;
    shown_ = true;
    FormShow();
}

void TMainForm::FormShow() {
    LoadSettings();
    // At prohibition level 0 the detail boxes are hidden. Any other level keeps them.
    if (settings_.UserProhibitions == 0) HideDetailBoxes();
    // Stored indexes are applied only when in range, so an out of range value keeps the layout's
    // start (first mode, no table). Setting an index fires TextModeChange, which does nothing
    // while the list is empty.
    if (settings_.EncodingMode >= 0 && settings_.EncodingMode < textOwComboBox_->count())
        textOwComboBox_->setCurrentIndex(settings_.EncodingMode);
    if (settings_.DefaultEncoding >= 0 && settings_.DefaultEncoding < textComboBox_->count())
        textComboBox_->setCurrentIndex(settings_.DefaultEncoding);
    // Processed after the text choices are set, so the first recording is decoded with them.
    ProcessCommandLine(setup_.Arguments);
    // If the command line added nothing, the empty display is shown and the list state reset.
    if (fileList_.Empty()) ClearFileList();
}

void TMainForm::LoadSettings() {
    readSettings_ = settings::LoadSettings(setup_.Places);
    settings_ = readSettings_.Values;
    useIniFile_ = readSettings_.UseIniFile;
    // The text context gets the loaded settings' table files before any recording is decoded.
    ApplyTextTables();
}

void TMainForm::ApplyTextTables() {
    textContext_.SetFiles({settings_.Ksx1001EncodingFileName, settings_.Gb2312EncodingFileName,
                           settings_.Big5EncodingFileName,
                           settings::FreesatTableFolder(settings_, setup_.ProgramPath)});
}

void TMainForm::Report(const Message& message) {
    ShowMessage(this, designCaption_, message);
}

void TMainForm::SaveSettings() {
    // On failure the result is turned into a message by FileErrorText below.
    const SaveResult saved = settings::SaveSettingsChanges(setup_.Places, readSettings_, {settings_, useIniFile_});
    useIniFile_ = settings::IniFileInUse(setup_.Places);  // a choice that could not be stored is not kept
    // What could not be stored stays a change of this window, saved again at the next chance.
    if (saved) readSettings_ = {settings_, useIniFile_};
    if (!saved) QMessageBox::critical(this, designCaption_, FromUtf8(settings::FileErrorText(saved)));
}

void TMainForm::SettingsItemClick() {
    // Passed to the form as a flag that is true from kDeveloperLevel upward.
    const bool developer = settings_.UserProhibitions >= settings::kDeveloperLevel;
    TSettingsForm form({&textContext_, setup_.ProgramPath, developer}, this);
    form.SetValues({settings_.Ksx1001EncodingFileName, settings_.Gb2312EncodingFileName,
                    settings_.Big5EncodingFileName, settings_.BbcEncodingFileDir, useIniFile_});
    // A cancelled form leaves every setting unchanged.
    if (form.exec() != QDialog::Accepted) return;
    const SettingsFormValues& values = form.Values();
    settings_.Ksx1001EncodingFileName = values.Ksx1001EncodingFileName;
    settings_.Gb2312EncodingFileName = values.Gb2312EncodingFileName;
    settings_.Big5EncodingFileName = values.Big5EncodingFileName;
    settings_.BbcEncodingFileDir = values.FreesatTablesDir;
    useIniFile_ = values.UseIniFile;
    // The new tables are applied before saving, so they are in use even when the save fails.
    ApplyTextTables();
    SaveSettings();
    // The texts on view decode with the new tables.
    if (!fileList_.Empty()) ShowRecording(fileList_.Current());
}

void TMainForm::HideDetailBoxes() {
    // The hidden boxes stay in the grid and keep their rows.
    for (const char* name : kDetailBoxes) findChild<QWidget*>(QLatin1String(name))->hide();
    // The CI+ check box moves into the column of "Gesperrt".
    QWidget* ciPlus = findChild<QWidget*>(QStringLiteral("CIPlus"));
    QWidget* locked = findChild<QWidget*>(QStringLiteral("FileLocked"));
    // rowSpan and columnSpan are filled twice. The values left are FileLocked's, and the move uses
    // its column span.
    int row, column, rowSpan, columnSpan, lockedRow, lockedColumn;
    recordingGrid_->getItemPosition(recordingGrid_->indexOf(ciPlus), &row, &column, &rowSpan, &columnSpan);
    recordingGrid_->getItemPosition(recordingGrid_->indexOf(locked), &lockedRow, &lockedColumn, &rowSpan, &columnSpan);
    recordingGrid_->removeWidget(ciPlus);
    // Worked example: CIPlus, built at row 7 column 2, lands at row 7 column 0 with FileLocked's
    // span of 2. This is the place of the hidden CIPlusMagic label.
    recordingGrid_->addWidget(ciPlus, row, lockedColumn, 1, columnSpan);
}

void TMainForm::closeEvent(QCloseEvent* event) {
    // Ends a running scan and keeps the teletext choices.
    if (tsInfoForm_) tsInfoForm_->close();
    // Both choices are stored as combo indexes. With no table chosen, -1 is stored, which FormShow
    // skips at the next start.
    settings_.EncodingMode = textOwComboBox_->currentIndex();
    settings_.DefaultEncoding = textComboBox_->currentIndex();
    SaveSettings();
    RememberWindowPlace(this, setup_.Places.StoreFile);
    QMainWindow::closeEvent(event);
}

void TMainForm::ProcessCommandLine(std::span<const std::string> arguments) {
    // Takes the same path as every other way of adding: AfterAdding shows the first entry.
    AfterAdding(filelist::AddCommandLine(fileList_, arguments));
}

bool TMainForm::ReceiveCommandLine(const std::u16string& commandLine) {
    std::vector<std::string> arguments;
    // Each token goes from UTF-16 to UTF-8 through QString, the form that AddCommandLine takes at
    // the start.
    for (const std::u16string& token : filelist::TokenizeCommandLine(commandLine))
        arguments.push_back(ToUtf8(FromUtf16(token)));
    const filelist::FirstEntry first = filelist::AddCommandLine(fileList_, arguments);
    AfterAdding(first);
    // The window is restored and brought to the front only when something was found.
    if (first) {
        if (isMinimized()) showNormal();
        raise();
        activateWindow();
    }
    // Always true: the hand-over counts as taken even when it named nothing.
    return true;
}

void TMainForm::AfterAdding(filelist::FirstEntry first) {
    // Pipes, devices and folders that could not be read are named, after the
    // drop or the hand-over that brought them has ended.
    const std::vector<filelist::ListingProblem> problems = fileList_.TakeProblems();
    // A zero timer queues the box, so it opens from the event loop after the current call returns.
    // The text is built now and captured by value.
    if (!problems.empty())
        QTimer::singleShot(0, this, [this, text = FromUtf8(filelist::ListingProblemsText(problems))] {
            QMessageBox box(QMessageBox::Warning, designCaption_, text, QMessageBox::Ok, this);
            box.setObjectName(QStringLiteral("ListingProblems"));
            box.exec();
        });
    // With no entry, the status line says so, and the current entry and the view stay as they
    // were.
    if (!first) {
        statusBar()->showMessage(QStringLiteral("Keine passende Datei gefunden."));
        return;
    }
    statusBar()->clearMessage();
    fileList_.SetCurrent(*first);
    ShowRecording(*first);
    UpdateControls();
}

void TMainForm::ShowRecording(std::optional<std::size_t> index) {
    // No index shows the empty display. Nothing is read and the status line is not changed.
    if (!index) {
        ShowDisplay(display::EmptyDisplay());
        return;
    }
    display::DisplayOptions options;
    options.TextMode = ChosenTextMode();
    options.Encoding = ChosenEncoding();
    options.TextContext = &textContext_;
    options.DateFormat = dateFormat_;
    options.Sink = [this](const Message& message) { Report(message); };
    std::error_code loadError;
    // A reference into the list, so the object DescribeRecording reads is the list's own. Any read
    // error goes into loadError.
    recinfo::TRecInfoObject& recording = fileList_.GetRecording(*index);
    ShowDisplay(display::DescribeRecording(recording, options, &loadError));
    // The status line names the error of the entry on view (a message box
    // tells it only the first time), or the tables its texts needed and did
    // not get, so that an empty text field is explained.
    const std::vector<std::u16string> unavailable = textContext_.TakeUnavailableTables();
    // A read error takes the status line before missing tables do.
    if (loadError) statusBar()->showMessage(FromUtf8(filelist::LoadErrorText(recording.HeaderFileName(), loadError)));
    else if (!unavailable.empty()) statusBar()->showMessage(JoinedLines(unavailable));
    else statusBar()->clearMessage();
    // ToTell is called on every show, with or without an error. It gives text only when a box is
    // due.
    if (const auto text = loadErrors_.ToTell(recording.HeaderFileName(), loadError)) TellLoadError(FromUtf8(*text));
}

// Told once the window is on the screen: at the start the command line's
// first recording is read before the window has been drawn.
void TMainForm::TellLoadError(const QString& text) {
    // repaint draws the window at once, before the modal box blocks its painting.
    QTimer::singleShot(0, this, [this, text] {
        repaint();
        QMessageBox::critical(this, designCaption_, text);
    });
}

void TMainForm::ShowDisplay(const display::RecordingDisplay& shown) {
    // For example, "Name - KV Info", or just the caption when the display has none.
    setWindowTitle(shown.Caption.empty() ? designCaption_
                                         : FromUtf16(shown.Caption) + QStringLiteral(" - ") + designCaption_);
    // Every group is cleared first, so a group the display leaves out shows empty rather than the
    // previous recording's values.
    for (QWidget* group : groups_) ClearGroup(group);
    for (const display::FieldGroup& values : shown.Groups)
        if (QWidget* group = findChild<QGroupBox*>(FromUtf8(values.Name))) FillGroup(group, values);
    // VisiblePage indexes the stacked sheets in the order Sat, Cable, Ter, as CreateServiceColumn
    // adds them.
    transponderNotebook_->setCurrentIndex(static_cast<int>(shown.VisiblePage));
    for (std::size_t n = 0; n < previewBoxes_.size(); ++n)
        ShowPreview(previewBoxes_[n], n < shown.Previews.size() ? &shown.Previews[n] : nullptr);
    UpdatePreviewButtons();
}

void TMainForm::ClearFileList() {
    fileList_.Clear();
    loadErrors_.Clear();
    // Shows the empty display, so the caption and groups reset along with the list.
    ShowRecording(std::nullopt);
    UpdateControls();
}

void TMainForm::UpdateControls() {
    const filelist::ListControls controls = filelist::ControlsFor(fileList_, ToUtf8(counterTemplate_));
    // navigatorButtons_ is indexed by the enum's value, as CreateCommandPanel fills it.
    const std::pair<NavigatorButton, bool> enabling[] = {
        {NavigatorButton::First, controls.First}, {NavigatorButton::Prior, controls.Prior},
        {NavigatorButton::Next, controls.Next},   {NavigatorButton::Last, controls.Last},
        {NavigatorButton::Refresh, controls.Refresh},
    };
    for (const auto& [button, enabled] : enabling) navigatorButtons_[static_cast<std::size_t>(button)]->setEnabled(enabled);
    fileCount_->setText(FromUtf8(controls.Counter));
    clearListAction_->setEnabled(!fileList_.Empty());
    // Found by object name. kNeedsRecordings goes with it as the reason.
    EnableWithReason(findChild<QPushButton*>(QStringLiteral("SetFileTimeButton")), controls.RecordingCommands,
                     kNeedsRecordings);
    UpdatePreviewButtons();
    tsInfoButton_->setEnabled(controls.RecordingCommands);
    EnableWithReason(exportButton_, controls.RecordingCommands, kNeedsRecordings);
}

void TMainForm::Navigate(NavigatorButton button) {
    // The recording is read again only when fileList_.Navigate returns true. The controls are
    // updated either way.
    if (fileList_.Navigate(button)) ShowRecording(fileList_.Current());
    UpdateControls();
}

dvb::TextMode TMainForm::ChosenTextMode() const {
    // The combo's index is cast to TextMode, so the item order must follow the enum. -1, with no
    // item chosen, becomes 0.
    return static_cast<dvb::TextMode>(std::max(0, textOwComboBox_->currentIndex()));
}

const dvb::TEncodingInformation* TMainForm::ChosenEncoding() const {
    const int encoding = textComboBox_->currentIndex();
    // The items are SelectableEncodings in order, so the index picks the same entry. -1, no table,
    // gives nullptr.
    return encoding >= 0 ? &dvb::SelectableEncodings()[static_cast<std::size_t>(encoding)] : nullptr;
}

void TMainForm::TextModeChange() {
    // Both combos call this. With an empty list there is nothing to decode again.
    if (!fileList_.Empty()) ShowRecording(fileList_.Current());
}

void TMainForm::OpenFileButtonClick() {
    // A cancelled dialog gives no files, so first stays empty and AfterAdding reports that no file
    // was found.
    const QStringList files = ChooseRecordingFiles(this, setup_.Places.StoreFile);
    filelist::FirstEntry first;
    for (const QString& file : files) fileList_.AddRecording(ToUtf8(file), first);
    AfterAdding(first);
}

void TMainForm::OpenDirectoryButtonClick() {
    // The dialog lives as long as the window, so its fields carry over between uses. The stored
    // template overwrites them before each run.
    TBWOpenDialog& dialog = *openDialog_;
    dialog.Filter = FromUtf8(filelist::kRecordingFilter);
    // place starts with the dialog's own values. LoadDialogTemplate overwrites what the store file
    // holds.
    settings::DialogPlace place{ToUtf8(dialog.InitialDir), dialog.FilterIndex};
    settings::LoadDialogTemplate(setup_.Places.StoreFile, settings::kRecInfoTemplate, place);
    dialog.InitialDir = FromUtf8(place.InitialDir);
    dialog.FilterIndex = place.FilterIndex;
    if (!dialog.Execute(this)) return;

    // The chosen masks become one string; masks a and b give "a;b".
    const std::string masks = ToUtf8(dialog.Masks.join(u';'));
    filelist::FirstEntry first;
    for (const FileItem& item : dialog.Files) {
        // Folders are listed by the masks, with their subfolders when chosen. Files are added as
        // they are.
        if (item.IsFolder) fileList_.AddFolder(ToUtf8(item.Path), masks, first, dialog.SubFolders);
        else fileList_.AddRecording(ToUtf8(item.Path), first);
    }
    // The folder and filter are stored only after an accepted dialog.
    settings::StoreDialogTemplate(setup_.Places.StoreFile, settings::kRecInfoTemplate, ToUtf8(dialog.InitialDir),
                                  dialog.FilterIndex);
    AfterAdding(first);
}

void TMainForm::dragEnterEvent(QDragEnterEvent* event) {
    const QList<QUrl> urls = event->mimeData()->urls();
    // Accepted when at least one URL is a local file. Other URLs are dropped in dropEvent.
    if (std::any_of(urls.begin(), urls.end(), [](const QUrl& url) { return url.isLocalFile(); }))
        event->acceptProposedAction();
}

void TMainForm::dropEvent(QDropEvent* event) {
    std::vector<std::string> paths;
    for (const QUrl& url : event->mimeData()->urls())
        if (url.isLocalFile()) paths.push_back(ToUtf8(url.toLocalFile()));
    event->acceptProposedAction();
    AfterAdding(filelist::AddDroppedPaths(fileList_, paths));
}

void TMainForm::ShowInfo() {
    // The box shows only the caption, as both title and text.
    QMessageBox box(QMessageBox::Information, designCaption_, designCaption_, QMessageBox::Ok, this);
    box.setObjectName(QStringLiteral("InfoBox"));
    box.exec();
}

void TMainForm::ShowHelp() {
    QMessageBox box(QMessageBox::Information, QStringLiteral("Hilfe"), kHelpText, QMessageBox::Ok, this);
    box.setObjectName(QStringLiteral("HelpBox"));
    box.exec();
}

void TMainForm::TSInfoButtonClick() {
    // With no recordings there is nothing to show.
    if (fileList_.Empty()) return;
    // Made once and kept. As a child widget of this window, Qt deletes it together with the
    // window.
    if (!tsInfoForm_) {
        tsInfoForm_ = new TTSInfoForm(setup_.Places, this);
        AttachTeletextViewer(*tsInfoForm_);
        connect(tsInfoForm_, &TTSInfoForm::RecordingRenamed, this, &TMainForm::RecordingRenamed);
    }
    TSInfoInputs inputs;
    inputs.UserProhibitions = settings_.UserProhibitions;
    // In Auto mode no preset is passed. Otherwise the chosen table (possibly none) is passed, with
    // flags from the mode and table.
    if (ChosenTextMode() != dvb::TextMode::Auto) {
        inputs.PresetEncoding = ChosenEncoding();
        inputs.PresetFlags = dvb::PresetFlags(ChosenTextMode(), inputs.PresetEncoding);
    }
    inputs.TableFiles = textContext_.Files();
    // The form gets the service ID as its box shows it.
    inputs.ServiceIdText = ToUtf8(findChild<QLineEdit*>(QStringLiteral("ServiceID"))->text());
    tsInfoForm_->ShowFor(fileList_.GetRecording(fileList_.Current()), inputs);
}

// The list entry follows the recording to its new name, and shows it.
void TMainForm::RecordingRenamed(const QString& oldRecordingFile, const QString& newRecordingFile) {
    // A renamed file that is not in the list is ignored.
    const std::optional<std::size_t> index = fileList_.IndexOf(ToUtf8(oldRecordingFile));
    if (!index) return;
    // RenameEntry returns the entry's index after the rename, which the following calls use.
    const std::size_t renamed = fileList_.RenameEntry(*index, ToUtf8(newRecordingFile));
    fileList_.SetCurrent(renamed);
    ShowRecording(renamed);
    UpdateControls();
}

}  // namespace vudodu::gui
