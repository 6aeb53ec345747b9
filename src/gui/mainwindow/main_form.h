#pragma once
// The main window: the file list with its navigator, the groups that show
// every field of the current recording, the text mode, the settings, and the
// command lines that reach it from its own start or from a second instance.

#include <QMainWindow>

#include <cstddef>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "display/recording_display.h"
#include "dvb/text_context.h"
#include "filelist/file_list.h"
#include "platform/input_files.h"
#include "filelist/load_errors.h"
#include "settings/settings_model.h"
#include "times/time_texts.h"

class QAbstractButton;
class QAction;
class QComboBox;
class QGridLayout;
class QLabel;
class QMenu;
class QPushButton;
class QScrollArea;
class QStackedWidget;
class QToolButton;

namespace vudodu::exporting {
class SessionWorkbook;
}

namespace vudodu::gui {

class TBWOpenDialog;
class TTSInfoForm;
class MenuShortcutGuard;

struct MainFormSetup {
    settings::SettingsPlaces Places;
    std::string ProgramPath;             // the Freesat tables' default folder is beside it
    std::vector<std::string> Arguments;  // the program's path, then its parameters
};

class TMainForm : public QMainWindow {
    Q_OBJECT

public:
    explicit TMainForm(MainFormSetup setup, QWidget* parent = nullptr);
    ~TMainForm() override;

    // Adds what the arguments name (the program's path first); the first
    // entry they added or found becomes current and is shown. Nothing changes
    // when they name nothing.
    void ProcessCommandLine(std::span<const std::string> arguments);
    // A command line handed over by a second instance: split and processed.
    bool ReceiveCommandLine(const std::u16string& commandLine);

    // Shows an entry of the list (read anew from disk), or no recording.
    void ShowRecording(std::optional<std::size_t> index);
    // Copies a computed display into the window.
    void ShowDisplay(const display::RecordingDisplay& display);
    void ClearFileList();
    void UpdateControls();

    const filelist::FileList& Files() const { return fileList_; }
    const settings::Settings& CurrentSettings() const { return settings_; }
    bool UseIniFile() const { return useIniFile_; }

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    // Layout (main_form_layout.cpp).
    void CreateControls();
    QWidget* CreateCommandPanel();
    QWidget* CreateOptionsPanel();
    QWidget* CreateRecordingColumn();
    QWidget* CreateServiceColumn();
    QWidget* CreateEventColumn();
    QWidget* CreatePreviewGroup();
    QWidget* CreatePreviewInfoGroup();
    void CreateMenus();
    QWidget* CreateFieldArea();
    QSize KeepDesignedFieldSize();
    void FillEncodingList();

    void FormShow();
    void LoadSettings();
    void SaveSettings();
    void ApplyTextTables();
    void Report(const Message& message);
    void HideDetailBoxes();
    void AfterAdding(filelist::FirstEntry first);
    void TellLoadError(const QString& text);
    void OpenFileButtonClick();
    void OpenDirectoryButtonClick();
    void Navigate(filelist::NavigatorButton button);
    void TextModeChange();
    // The text mode and the table chosen beside it (none while none is).
    dvb::TextMode ChosenTextMode() const;
    const dvb::TEncodingInformation* ChosenEncoding() const;
    void ShowInfo();
    void ShowHelp();
    void SettingsItemClick();

    // The command buttons of the recordings, the preview pictures and the
    // channel lists (handlers in main_form_commands.cpp).
    void ConnectCommands();
    void UpdatePreviewButtons();
    void PixelDataClearButtonClick(int tag);
    void PixelDataLoadButtonClick(int tag);
    void PixelDataSaveButtonClick(int tag);
    void SetDatesFromHeaders();
    void Button1Click();
    void TSInfoButtonClick();
    void RecordingRenamed(const QString& oldRecordingFile, const QString& newRecordingFile);

    // "E&xport": the worksheet of all listed recordings ("&Excel") or their
    // EPG report (export_commands.cpp).
    void ExportButtonClick();
    void ExportButtonClick2(const std::string& exportFolder);
    void ExportButtonClick4(const QString& reportFile);
    std::vector<recinfo::TRecInfoObject*> ListedRecordings();
    platform::InputFiles ListedInputFiles() const;
    MessageSink QueuedSink();

    MainFormSetup setup_;
    QString designCaption_;
    QString counterTemplate_;
    filelist::FileList fileList_;
    settings::Settings settings_;
    bool useIniFile_ = false;
    // The settings as this window last read or saved them: a save writes
    // only what changed since, so another window's saved choices stay.
    settings::LoadedSettings readSettings_;
    dvb::TextContext textContext_;  // the mapping files and Freesat tables of the settings
    DateTimeFormat dateFormat_;
    bool shown_ = false;
    filelist::LoadErrors loadErrors_;
    std::unique_ptr<TBWOpenDialog> openDialog_;
    TTSInfoForm* tsInfoForm_ = nullptr;  // made at its first use, a child window of this one
    // The workbook of this run's worksheet exports, made at the first.
    std::unique_ptr<exporting::SessionWorkbook> sessionWorkbook_;

    QComboBox* textOwComboBox_ = nullptr;
    QComboBox* textComboBox_ = nullptr;
    QLabel* fileCount_ = nullptr;
    QStackedWidget* transponderNotebook_ = nullptr;
    QGridLayout* recordingGrid_ = nullptr;
    QScrollArea* fieldScrollArea_ = nullptr;
    MenuShortcutGuard* guard_ = nullptr;
    std::vector<QWidget*> groups_;
    std::vector<QLabel*> previewBoxes_;
    std::vector<QToolButton*> navigatorButtons_;  // by NavigatorButton
    QAction* clearListAction_ = nullptr;
    QPushButton* tsInfoButton_ = nullptr;
    QPushButton* exportButton_ = nullptr;
};

}  // namespace vudodu::gui
