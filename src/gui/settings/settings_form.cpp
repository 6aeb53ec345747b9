#include "settings/settings_form.h"

#include <QCheckBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QToolButton>
#include <QVBoxLayout>

#include "qt/message_icon.h"
#include "qt/qt_text.h"
#include "dialogs/recording_file_dialog.h"
#include "settings/folder_chooser.h"
#include "settings/settings_model.h"

namespace vudodu::gui {
namespace {

constexpr int kClientWidth = 633;
constexpr int kClientHeight = 289;
const QString kBoxTitle = QStringLiteral("KV Info");

// The busy cursor while a table loads or the charts are written; restored
// however the work ends.
class BusyCursor {
public:
    BusyCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BusyCursor() { QGuiApplication::restoreOverrideCursor(); }
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;
};

// A field with its label, chooser and test button; the field's name is the
// base of the others' names ("...Edit", "...Label", "...Button", "...Test").
struct MappingRow {
    const char* Name;
    const char* Label;
    const char* ChooserTitle;
    settings::MappingFile Kind;
};

QString Name(const char* base, const char* suffix) { return QLatin1String(base) + QLatin1String(suffix); }

}  // namespace

TSettingsForm::TSettingsForm(SettingsFormSetup setup, QWidget* parent)
    : QDialog(parent), setup_(std::move(setup)), runBox_([](QMessageBox& box) { return box.exec(); }) {
    setObjectName(QStringLiteral("SettingsForm"));
    setWindowTitle(QStringLiteral("Einstellungen"));
    setFont(QFont(QStringLiteral("Arial"), 9));
    CreateControls();
    setFixedSize(kClientWidth, kClientHeight);
}

void TSettingsForm::CreateControls() {
    auto* grid = new QGridLayout;
    grid->setColumnStretch(1, 1);
    grid->setVerticalSpacing(14);
    const MappingRow mappings[] = {
        {"KSX1001EncodingFileName", "&KS X 1001:2004 Mapping", "Unicode-Mapping-Datei für KS X 1001:2004 auswählen",
         settings::MappingFile::Ksx1001},
        {"GB2312EncodingFileName", "&GB2312.1980 Mapping", "Unicode-Mapping-Datei für GB2312.1980 auswählen",
         settings::MappingFile::Gb2312},
        {"Big5EncodingFileName", "&Big5 Mapping", "Unicode-Mapping-Datei für Big5 auswählen",
         settings::MappingFile::Big5},
    };
    QLineEdit** edits[] = {&ksx1001Edit_, &gb2312Edit_, &big5Edit_};
    int row = 0;
    for (const MappingRow& mapping : mappings) {
        QLineEdit* edit = *edits[row] = AddRow(grid, row, mapping.Name, mapping.Label);
        const QString title = QString::fromUtf8(mapping.ChooserTitle);
        connect(findChild<QToolButton*>(Name(mapping.Name, "Button")), &QToolButton::clicked, this,
                [this, edit, title] { ChooseMappingFile(edit, title); });
        connect(findChild<QPushButton*>(Name(mapping.Name, "Test")), &QPushButton::clicked, this,
                [this, edit, kind = mapping.Kind] { TestMappingFile(edit, kind); });
        ++row;
    }
    freesatEdit_ = AddRow(grid, row, "FreesatTablesDir", "&Ordner mit BBC-Kodierungen");
    connect(findChild<QToolButton*>(QStringLiteral("FreesatTablesDirButton")), &QToolButton::clicked, this,
            &TSettingsForm::ChooseFreesatFolder);
    connect(findChild<QPushButton*>(QStringLiteral("FreesatTablesDirTest")), &QPushButton::clicked, this,
            &TSettingsForm::FreesatTablesDirTestClick);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(12, 16, 12, 12);
    layout->addLayout(grid);
    layout->addStretch(1);
    layout->addWidget(CreateButtonRow());
}

QLineEdit* TSettingsForm::AddRow(QGridLayout* grid, int row, const char* name, const char* label) {
    auto* edit = new QLineEdit(this);
    edit->setObjectName(Name(name, "Edit"));
    auto* caption = new QLabel(QString::fromUtf8(label), this);
    caption->setObjectName(Name(name, "Label"));
    caption->setBuddy(edit);
    auto* chooser = new QToolButton(this);
    chooser->setObjectName(Name(name, "Button"));
    chooser->setText(QStringLiteral("..."));
    chooser->setToolTip(QStringLiteral("Auswählen"));
    chooser->setFocusPolicy(Qt::NoFocus);
    auto* test = new QPushButton(QStringLiteral("Test"), this);
    test->setObjectName(Name(name, "Test"));
    test->setAutoDefault(false);
    grid->addWidget(caption, row, 0);
    grid->addWidget(edit, row, 1);
    grid->addWidget(chooser, row, 2);
    grid->addWidget(test, row, 3);
    return edit;
}

QWidget* TSettingsForm::CreateButtonRow() {
    auto* panel = new QWidget(this);
    auto* row = new QHBoxLayout(panel);
    row->setContentsMargins(0, 0, 0, 0);
    auto* tables = new QPushButton(QStringLiteral("Tabellen erstellen"), panel);
    tables->setObjectName(QStringLiteral("Button1"));
    tables->setAutoDefault(false);
    tables->setToolTip(QStringLiteral("Schreibt die Zeichentabellen des Programms als Textdateien in den Ordner "
                                      "„Spezifikationen“ neben dem Programm."));
    connect(tables, &QPushButton::clicked, this, [this] { WriteCharts(chartables::ChartFormat::Text); });
    auto* wiki = new QPushButton(QStringLiteral("Wikipedia erstellen"), panel);
    wiki->setObjectName(QStringLiteral("Button2"));
    wiki->setAutoDefault(false);
    wiki->setToolTip(QStringLiteral("Schreibt die Zeichentabellen des Programms als Wiki-Tabellen in den Ordner "
                                    "„Spezifikationen“ neben dem Programm."));
    wiki->setVisible(setup_.Developer);
    connect(wiki, &QPushButton::clicked, this, [this] { WriteCharts(chartables::ChartFormat::Wiki); });
    useIniFileCheckBox_ = new QCheckBox(QStringLiteral("INI-Datei"), panel);
    useIniFileCheckBox_->setObjectName(QStringLiteral("UseIniFileCheckBox"));
    useIniFileCheckBox_->setToolTip(QStringLiteral("Die Einstellungen in einer INI-Datei neben dem Programm speichern"));
    okButton_ = new QPushButton(QStringLiteral("OK"), panel);
    okButton_->setObjectName(QStringLiteral("OkButton"));
    okButton_->setDefault(true);
    connect(okButton_, &QPushButton::clicked, this, &QDialog::accept);
    auto* cancel = new QPushButton(QStringLiteral("Abbrechen"), panel);
    cancel->setObjectName(QStringLiteral("CancelButton"));
    cancel->setAutoDefault(false);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);  // Escape rejects as well

    row->addWidget(tables);
    row->addWidget(wiki);
    row->addSpacing(16);
    row->addWidget(useIniFileCheckBox_);
    row->addStretch(1);
    row->addWidget(okButton_);
    row->addWidget(cancel);
    return panel;
}

void TSettingsForm::showEvent(QShowEvent* event) {
    FormShow();
    if (const QScreen* shownOn = screen()) move(shownOn->availableGeometry().center() - rect().center());
    QDialog::showEvent(event);
}

void TSettingsForm::FormShow() {
    ksx1001Edit_->setText(FromUtf8(values_.Ksx1001EncodingFileName));
    gb2312Edit_->setText(FromUtf8(values_.Gb2312EncodingFileName));
    big5Edit_->setText(FromUtf8(values_.Big5EncodingFileName));
    freesatEdit_->setText(FromUtf8(values_.FreesatTablesDir));
    useIniFileCheckBox_->setChecked(values_.UseIniFile);
}

void TSettingsForm::done(int result) {
    if (result == QDialog::Accepted) {
        okButton_->setFocus();  // a field being edited gives up its text
        if (!MappingFilesConfirmed()) return;
        FormClose();
    }
    QDialog::done(result);
}

// A mapping file named anew that does not load is stored only when the user
// says so; an empty field (no table) needs no asking.
bool TSettingsForm::MappingFilesConfirmed() {
    const std::pair<QLineEdit*, settings::MappingFile> fields[] = {{ksx1001Edit_, settings::MappingFile::Ksx1001},
                                                                   {gb2312Edit_, settings::MappingFile::Gb2312},
                                                                   {big5Edit_, settings::MappingFile::Big5}};
    const std::string* const shown[] = {&values_.Ksx1001EncodingFileName, &values_.Gb2312EncodingFileName,
                                        &values_.Big5EncodingFileName};
    for (std::size_t i = 0; i < std::size(fields); ++i) {
        const auto [edit, kind] = fields[i];
        const std::string file = ToUtf8(edit->text());
        if (file.empty() || file == *shown[i]) continue;
        settings::TableTestOutcome outcome;
        {
            BusyCursor busy;
            outcome = settings::TestMappingFile(kind, file);
        }
        if (outcome.Report.Level == MessageLevel::Information) continue;
        const QString question = QStringLiteral("Die Mapping-Datei „%1“ lässt sich nicht laden:\n\n%2\n\nTrotzdem speichern?")
                                     .arg(edit->text(), FromUtf16(outcome.Report.Text));
        if (ShowBox(QMessageBox::Question, question, QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes) continue;
        edit->setFocus();
        edit->selectAll();
        return false;
    }
    return true;
}

void TSettingsForm::FormClose() {
    values_.Ksx1001EncodingFileName = ToUtf8(ksx1001Edit_->text());
    values_.Gb2312EncodingFileName = ToUtf8(gb2312Edit_->text());
    values_.Big5EncodingFileName = ToUtf8(big5Edit_->text());
    values_.FreesatTablesDir = ToUtf8(freesatEdit_->text());
    values_.UseIniFile = useIniFileCheckBox_->isChecked();
}

void TSettingsForm::ChooseMappingFile(QLineEdit* edit, const QString& title) {
    QFileDialog dialog(this, title);
    dialog.setObjectName(QStringLiteral("MappingFileChooser"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    UseProgramCaptions(dialog);
    dialog.setLabelText(QFileDialog::Accept, QStringLiteral("Ö&ffnen"));
    HideFileTypeRow(dialog);
    if (!edit->text().isEmpty()) dialog.selectFile(edit->text());
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
    edit->setText(dialog.selectedFiles().first());
}

void TSettingsForm::ChooseFreesatFolder() {
    FolderChooser chooser(this, QStringLiteral("Ordner mit BBC-Kodierungen auswählen"), freesatEdit_->text());
    if (chooser.exec() != QDialog::Accepted || chooser.Folder().isEmpty()) return;
    freesatEdit_->setText(chooser.Folder());
    freesatEdit_->selectAll();
    freesatEdit_->setFocus();
}

void TSettingsForm::TestMappingFile(QLineEdit* edit, settings::MappingFile kind) {
    RunTest([edit, kind] { return settings::TestMappingFile(kind, ToUtf8(edit->text())); });
}

void TSettingsForm::FreesatTablesDirTestClick() {
    RunTest([this] {
        const std::string folder = settings::FreesatTableFolder(ToUtf8(freesatEdit_->text()), setup_.ProgramPath);
        return settings::TestFreesatFolder(*setup_.TextContext, folder);
    });
}

void TSettingsForm::RunTest(const std::function<settings::TableTestOutcome()>& run) {
    while (true) {
        settings::TableTestOutcome outcome;
        {
            BusyCursor busy;
            outcome = run();
        }
        const QString text = FromUtf16(outcome.Report.Text);
        if (!outcome.RetryOffered) {
            ShowBox(IconOf(outcome.Report.Level), text, QMessageBox::Ok);
            return;
        }
        if (ShowBox(QMessageBox::Warning, text, QMessageBox::Ok | QMessageBox::Retry) != QMessageBox::Retry) return;
    }
}

void TSettingsForm::WriteCharts(chartables::ChartFormat format) {
    const std::string besideProgram = chartables::ChartFolderFor(setup_.ProgramPath);
    chartables::ChartWriteResult written;
    {
        BusyCursor busy;
        written = chartables::WriteCharacterCharts(besideProgram, format);
    }
    if (!written.Ok) {
        ShowBox(QMessageBox::Warning,
                QStringLiteral("Die Zeichentabellen können nicht in den Ordner „%1“ geschrieben werden:\n%2\n\n"
                               "Bitte wählen Sie einen anderen Ordner.")
                    .arg(FromUtf8(besideProgram), FromUtf8(written.ErrorText)),
                QMessageBox::Ok);
        FolderChooser chooser(this, QStringLiteral("Ordner für die Zeichentabellen auswählen"), QString());
        if (chooser.exec() != QDialog::Accepted || chooser.Folder().isEmpty()) return;
        BusyCursor busy;
        written = chartables::WriteCharacterCharts(ToUtf8(chooser.Folder()), format);
    }
    if (!written.Ok) {
        ShowBox(QMessageBox::Critical, FromUtf8(written.ErrorText), QMessageBox::Ok);
        return;
    }
    QStringList files;
    for (const std::string& file : written.Files) files << FromUtf8(file);
    ShowBox(QMessageBox::Information, QStringLiteral("Die Zeichentabellen wurden geschrieben:\n") + files.join(u'\n'),
            QMessageBox::Ok);
}

int TSettingsForm::ShowBox(QMessageBox::Icon icon, const QString& text, QMessageBox::StandardButtons buttons) {
    QMessageBox box(icon, kBoxTitle, text, buttons, this);
    return runBox_(box);
}

}  // namespace vudodu::gui
