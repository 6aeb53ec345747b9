#include "dialogs/teletext_save_dialog.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

#include "dialogs/recording_file_dialog.h"

namespace vudodu::gui {
namespace {

const QString kPagesHint = QStringLiteral("Beispiel: 100;301-304;1990001");

}  // namespace

TTeletextSaveDialog::TTeletextSaveDialog(QWidget* parent) : QFileDialog(parent, QStringLiteral("Teletext speichern unter")) {
    setObjectName(QStringLiteral("TeletextSaveDialog"));
    setOption(QFileDialog::DontUseNativeDialog);
    setAcceptMode(QFileDialog::AcceptSave);
    setFileMode(QFileDialog::AnyFile);
    setNameFilters(QtNameFilters(kFilter));
    UseProgramCaptions(*this);
    setLabelText(QFileDialog::Accept, QStringLiteral("&Speichern"));
    setSizeGripEnabled(true);
    AddPagesRow();
}

// The row goes into the dialog's own grid, right under the file type, so
// that label and field line up with the rows above.
void TTeletextSaveDialog::AddPagesRow() {
    pagesLabel_ = new QLabel(QStringLiteral("S&eiten:"), this);
    pagesLabel_->setObjectName(QStringLiteral("PagesLabel"));
    pagesEdit_ = new QLineEdit(this);
    pagesEdit_->setObjectName(QStringLiteral("PagesEdit"));
    pagesEdit_->setToolTip(kPagesHint);
    pagesEdit_->setPlaceholderText(kPagesHint);
    pagesLabel_->setBuddy(pagesEdit_);
    connect(pagesEdit_, &QLineEdit::textChanged, this, [this](const QString& text) { pages_ = text; });

    auto* grid = qobject_cast<QGridLayout*>(layout());
    auto* typeBox = findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
    if (!grid || !typeBox) return;
    int row = 0, column = 0, rowSpan = 0, columnSpan = 0;
    grid->getItemPosition(grid->indexOf(typeBox), &row, &column, &rowSpan, &columnSpan);
    grid->addWidget(pagesLabel_, row + 1, column - 1);
    grid->addWidget(pagesEdit_, row + 1, column, 1, columnSpan);
    setTabOrder(typeBox, pagesEdit_);
}

bool TTeletextSaveDialog::Execute() {
    pagesEdit_->setText(pages_);
    return exec() == QDialog::Accepted;
}

int TTeletextSaveDialog::FilterIndex() const {
    return static_cast<int>(nameFilters().indexOf(selectedNameFilter())) + 1;
}

void TTeletextSaveDialog::SetFilterIndex(int index) {
    const QStringList filters = nameFilters();
    if (index >= 1 && index <= filters.size()) selectNameFilter(filters[index - 1]);
}

}  // namespace vudodu::gui
