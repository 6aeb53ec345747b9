#include "dialogs/rec_info_save_dialog.h"

#include <QDialogButtonBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QPushButton>

#include "dialogs/recording_file_dialog.h"

namespace vudodu::gui {
namespace {

// Puts the button into the dialog's grid under its save button; without
// that grid (another style of dialog) at the bottom.
void AddExcelButton(QFileDialog& dialog, QPushButton* excel) {
    auto* grid = qobject_cast<QGridLayout*>(dialog.layout());
    auto* buttons = dialog.findChild<QDialogButtonBox*>();
    if (!grid || !buttons) {
        dialog.layout()->addWidget(excel);
        return;
    }
    int row = 0, column = 0, rowSpan = 0, columnSpan = 0;
    grid->getItemPosition(grid->indexOf(buttons), &row, &column, &rowSpan, &columnSpan);
    auto* strip = new QDialogButtonBox(Qt::Vertical, &dialog);
    strip->setObjectName(QStringLiteral("ExcelPanel"));
    strip->addButton(excel, QDialogButtonBox::ActionRole);
    grid->addWidget(strip, grid->rowCount(), column, 1, columnSpan, Qt::AlignTop);
}

}  // namespace

bool TRecInfoSaveDialog::Execute(QWidget* parent) {
    ExcelChosen = false;
    QFileDialog dialog(parent, QStringLiteral("Dateiinfo speichern unter"));
    dialog.setObjectName(QStringLiteral("RecInfoSaveDialog"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setSizeGripEnabled(true);
    dialog.setNameFilters(Filters);
    if (FilterIndex >= 1 && FilterIndex <= Filters.size()) dialog.selectNameFilter(Filters[FilterIndex - 1]);
    dialog.setDirectory(InitialDir);
    UseProgramCaptions(dialog);
    dialog.setLabelText(QFileDialog::Accept, QStringLiteral("&Speichern"));

    auto* excel = new QPushButton(QStringLiteral("&Excel"), &dialog);
    excel->setObjectName(QStringLiteral("ExcelButton"));
    excel->setAutoDefault(false);
    AddExcelButton(dialog, excel);
    // Confirmed without looking at the file name, which plays no part then.
    QObject::connect(excel, &QPushButton::clicked, &dialog, [this, &dialog] {
        ExcelChosen = true;
        dialog.QDialog::done(QDialog::Accepted);
    });

    if (dialog.exec() != QDialog::Accepted) return false;
    const QStringList files = dialog.selectedFiles();
    FileName = ExcelChosen || files.isEmpty() ? QString() : files.front();
    Directory = dialog.directory().absolutePath();
    FilterIndex = static_cast<int>(Filters.indexOf(dialog.selectedNameFilter()) + 1);
    return true;
}

}  // namespace vudodu::gui
