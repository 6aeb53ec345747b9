#pragma once
// The save dialog of the teletext export: Qt's own (non-native) file dialog
// with one more row under the file type, "S&eiten:" and the page list to
// export ("100;301-304;1990001"). The page list is passed through as typed;
// the export reads it.

#include <QFileDialog>
#include <QString>

#include <string_view>

class QLabel;
class QLineEdit;

namespace vudodu::gui {

class TTeletextSaveDialog : public QFileDialog {
    Q_OBJECT
    Q_PROPERTY(QString Pages READ Pages WRITE SetPages)

public:
    // The filter of the export: index 1 writes RTF, index 2 text.
    static constexpr std::string_view kFilter = "RichText (*.rtf)|*.rtf|Unicode (*.txt)|*.txt|";

    explicit TTeletextSaveDialog(QWidget* parent = nullptr);

    // Every change of the field is copied here at once, so the typed list
    // comes back however the dialog is confirmed.
    const QString& Pages() const { return pages_; }
    void SetPages(const QString& pages) { pages_ = pages; }

    // Puts Pages into the field and shows the dialog; true when confirmed.
    bool Execute();

    // The 1-based index of the chosen file type.
    int FilterIndex() const;
    void SetFilterIndex(int index);

private:
    void AddPagesRow();

    QString pages_;
    QLabel* pagesLabel_ = nullptr;
    QLineEdit* pagesEdit_ = nullptr;
};

}  // namespace vudodu::gui
