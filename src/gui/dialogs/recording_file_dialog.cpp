#include "dialogs/recording_file_dialog.h"

#include <QFileDialog>

#include "filelist/file_masks.h"
#include "qt/qt_text.h"
#include "settings/dialog_templates.h"

namespace vudodu::gui {

QStringList QtNameFilters(std::string_view filter) {
    QStringList filters;
    for (const filelist::FilterPair& pair : filelist::SplitFilter(filter)) {
        const QStringList masks = FromUtf8(pair.Masks).split(u';', Qt::SkipEmptyParts);
        QStringList trimmed;
        // "*.*" takes names without a dot too; to Qt it is only a name with one.
        for (QString mask : masks) {
            mask = mask.trimmed();
            if (mask.endsWith(QLatin1String("*.*"))) mask.chop(2);
            trimmed << mask;
        }
        const QString wanted = u'(' + trimmed.join(u' ') + u')';
        QString description = FromUtf8(pair.Description);
        const qsizetype open = description.lastIndexOf(u'(');
        if (open >= 0 && description.endsWith(u')')) description = description.left(open).trimmed();
        filters << (trimmed.isEmpty() ? description : description + u' ' + wanted);
    }
    return filters;
}

void UseProgramCaptions(QFileDialog& dialog) {
    dialog.setLabelText(QFileDialog::LookIn, QStringLiteral("Suchen in:"));
    dialog.setLabelText(QFileDialog::FileName, QStringLiteral("Datei&name:"));
    dialog.setLabelText(QFileDialog::FileType, QStringLiteral("Datei&typ:"));
    dialog.setLabelText(QFileDialog::Reject, QStringLiteral("Abbrechen"));
}

QStringList ChooseRememberedFiles(QWidget* parent, const std::string& storeFile, const RememberedFileDialog& setup,
                                  std::int32_t* chosenFilter) {
    settings::DialogPlace place;
    settings::LoadDialogTemplate(storeFile, *setup.Place, place);

    QFileDialog dialog(parent, setup.Title);
    dialog.setObjectName(setup.ObjectName);
    dialog.setAcceptMode(setup.Save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(setup.Save ? QFileDialog::AnyFile
                                  : setup.SeveralFiles ? QFileDialog::ExistingFiles : QFileDialog::ExistingFile);
    dialog.setOption(QFileDialog::ReadOnly, setup.ReadOnly);
    dialog.setDefaultSuffix(setup.DefaultSuffix);
    const QStringList filters = QtNameFilters(setup.Filter);
    dialog.setNameFilters(filters);
    if (place.FilterIndex >= 1 && place.FilterIndex <= filters.size())
        dialog.selectNameFilter(filters[place.FilterIndex - 1]);
    dialog.setDirectory(FromUtf8(place.InitialDir));
    UseProgramCaptions(dialog);
    dialog.setLabelText(QFileDialog::Accept, setup.Save ? QStringLiteral("&Speichern") : QStringLiteral("Ö&ffnen"));
    if (dialog.exec() != QDialog::Accepted) return {};

    const QStringList files = dialog.selectedFiles();
    if (!files.isEmpty()) {
        const auto filterIndex = static_cast<std::int32_t>(filters.indexOf(dialog.selectedNameFilter()) + 1);
        settings::StoreDialogTemplate(storeFile, *setup.Place, settings::FolderOfFileName(ToUtf8(files.front())),
                                      filterIndex);
        if (chosenFilter) *chosenFilter = filterIndex;
    }
    return files;
}

QStringList ChooseRecordingFiles(QWidget* parent, const std::string& storeFile) {
    RememberedFileDialog setup;
    setup.ObjectName = QStringLiteral("OpenDialog");
    setup.Title = QStringLiteral("Öffnen");
    setup.Filter = filelist::kRecordingFilter;
    setup.Place = &settings::kRecInfoTemplate;
    setup.SeveralFiles = true;
    return ChooseRememberedFiles(parent, storeFile, setup);
}

}  // namespace vudodu::gui
