#pragma once
// The settings window "Einstellungen": the mapping files of KS X 1001,
// GB 2312 and Big5 and the folder of the Freesat tables, each with a chooser
// and a "Test" button, the choice of the INI file beside the program, and
// the writers of the character charts.

#include <QDialog>
#include <QMessageBox>

#include <functional>
#include <string>

#include "chartables/chart_files.h"
#include "dvb/text_context.h"
#include "settings/table_tests.h"

class QCheckBox;
class QGridLayout;
class QLineEdit;
class QPushButton;

namespace vudodu::gui {

// The five values the window edits.
struct SettingsFormValues {
    std::string Ksx1001EncodingFileName;
    std::string Gb2312EncodingFileName;
    std::string Big5EncodingFileName;
    std::string FreesatTablesDir;  // empty: the program's folder
    bool UseIniFile = false;

    bool operator==(const SettingsFormValues&) const = default;
};

struct SettingsFormSetup {
    dvb::TextContext* TextContext = nullptr;  // its Freesat tables are what the folder test reloads
    std::string ProgramPath;                  // the Freesat tables' default folder and the charts' folder are beside it
    bool Developer = false;                   // shows "Wikipedia erstellen"
};

class TSettingsForm : public QDialog {
    Q_OBJECT

public:
    // Shows a message box and returns the button that closed it.
    using BoxRunner = std::function<int(QMessageBox&)>;

    explicit TSettingsForm(SettingsFormSetup setup, QWidget* parent = nullptr);

    // Shown in the controls when the window opens; read back from them only
    // when it closes with OK.
    void SetValues(const SettingsFormValues& values) { values_ = values; }
    const SettingsFormValues& Values() const { return values_; }

    // Every message box of the window goes through runner (QMessageBox::exec
    // unless set), so that a caller can answer them.
    void SetBoxRunner(BoxRunner runner) { runBox_ = std::move(runner); }

protected:
    void showEvent(QShowEvent* event) override;
    void done(int result) override;

private:
    void CreateControls();
    QLineEdit* AddRow(QGridLayout* grid, int row, const char* name, const char* label);
    QWidget* CreateButtonRow();
    void FormShow();
    void FormClose();
    bool MappingFilesConfirmed();

    void ChooseMappingFile(QLineEdit* edit, const QString& title);
    void ChooseFreesatFolder();
    void TestMappingFile(QLineEdit* edit, settings::MappingFile kind);
    void FreesatTablesDirTestClick();
    // Shows outcomes of run until one is not a failure the user retries.
    void RunTest(const std::function<settings::TableTestOutcome()>& run);
    void WriteCharts(chartables::ChartFormat format);
    int ShowBox(QMessageBox::Icon icon, const QString& text, QMessageBox::StandardButtons buttons);

    SettingsFormSetup setup_;
    SettingsFormValues values_;
    BoxRunner runBox_;

    QLineEdit* ksx1001Edit_ = nullptr;
    QLineEdit* gb2312Edit_ = nullptr;
    QLineEdit* big5Edit_ = nullptr;
    QLineEdit* freesatEdit_ = nullptr;
    QCheckBox* useIniFileCheckBox_ = nullptr;
    QPushButton* okButton_ = nullptr;
};

}  // namespace vudodu::gui
