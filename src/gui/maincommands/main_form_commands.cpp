// The main window's handlers of the preview pictures, "D&atum setzen" and
// "Kanallisten".
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QStatusBar>
#include <QToolButton>

#include "qt/qt_text.h"
#include "channels/channel_lists.h"
#include "dialogs/recording_file_dialog.h"
#include "filedates/dating_texts.h"
#include "filelist/list_controls.h"
#include "maincommands/dating_progress.h"
#include "maincommands/file_time_dialog.h"
#include "maincommands/preview_pictures.h"
#include "mainwindow/main_form.h"
#include "windowcare/disabled_reason.h"

namespace vudodu::gui {
namespace {

// The filter pairs a description with a pattern, separated by "|": a RoboChannel text list, an
// Enigma2 lamedb file, or any file.
constexpr std::string_view kChannelListFilter =
    "RoboChannel ChannelList (*.txt)|*.txt|Enigma2 Database (lamedb*.*)|lamedb*.*|Alle Dateien (*.*)|*.*";

// For box 0 and kind "Load" this gives "PixelData1LoadButton". Box numbers in the names start at
// 1.
QString PreviewButtonName(std::size_t box, const char* kind) {
    return QStringLiteral("PixelData%1%2Button").arg(box + 1).arg(QLatin1String(kind));
}

}  // namespace

void TMainForm::ConnectCommands() {
    // Each entry pairs a button kind, which is part of the object name, with the handler its
    // clicks go to.
    const struct {
        const char* Kind;
        void (TMainForm::*Handler)(int);
    } pictureButtons[] = {{"Clear", &TMainForm::PixelDataClearButtonClick},
                          {"Load", &TMainForm::PixelDataLoadButtonClick},
                          {"Save", &TMainForm::PixelDataSaveButtonClick}};
    for (std::size_t n = 0; n < previewBoxes_.size(); ++n) {
        for (const auto& button : pictureButtons) {
            auto* speed = findChild<QToolButton*>(PreviewButtonName(n, button.Kind));
            // The handler receives the button's "tag" property, not n. The handlers index
            // previewBoxes_ by this tag, so each button's tag must be its box position; a missing
            // property reads as 0.
            const int tag = speed->property("tag").toInt();
            connect(speed, &QToolButton::clicked, this, [this, tag, handler = button.Handler] { (this->*handler)(tag); });
        }
    }
    // Dates of the listed recordings are set only after TFileTimeDialog is confirmed.
    connect(findChild<QPushButton*>(QStringLiteral("SetFileTimeButton")), &QPushButton::clicked, this,
            &TMainForm::SetDatesFromHeaders);
    connect(findChild<QPushButton*>(QStringLiteral("Button1")), &QPushButton::clicked, this, &TMainForm::Button1Click);
}

void TMainForm::UpdatePreviewButtons() {
    const bool listed = !fileList_.Empty();
    const QString noPicture = QStringLiteral("Dieses Vorschaubild ist leer.");
    for (std::size_t n = 0; n < previewBoxes_.size(); ++n) {
        // A box counts as showing a picture when its pixmap is not null, and only then can it be
        // cleared or saved.
        const bool shown = !previewBoxes_[n]->pixmap().isNull();
        EnableWithReason(findChild<QToolButton*>(PreviewButtonName(n, "Clear")), shown, noPicture);
        // Loading needs a listed recording, because saving later guards the current recording's
        // files.
        EnableWithReason(findChild<QToolButton*>(PreviewButtonName(n, "Load")), listed, kNeedsRecordings);
        EnableWithReason(findChild<QToolButton*>(PreviewButtonName(n, "Save")), shown, noPicture);
    }
}

void TMainForm::PixelDataClearButtonClick(int tag) {
    // at throws for a tag outside previewBoxes_.
    ClearPreviewPicture(previewBoxes_.at(static_cast<std::size_t>(tag)));
    UpdateControls();
}

void TMainForm::PixelDataLoadButtonClick(int tag) {
    // Controls are refreshed only when the box shows a new picture; a cancelled or failed load
    // changes nothing.
    if (LoadPreviewPicture(previewBoxes_.at(static_cast<std::size_t>(tag)), setup_.Places.StoreFile, designCaption_))
        UpdateControls();
}

void TMainForm::PixelDataSaveButtonClick(int tag) {
    // Saving needs a current recording, whose files the picture must not replace.
    if (fileList_.Empty()) return;
    SavePreviewPicture(previewBoxes_.at(static_cast<std::size_t>(tag)), setup_.Places.StoreFile, designCaption_,
                       fileList_.Name(fileList_.Current()));
}

void TMainForm::SetDatesFromHeaders() {
    TFileTimeDialog dialog;
    // The question text is made from the number of listed recordings.
    dialog.Text = FromUtf16(filedates::DatingQuestionText(fileList_.Count()));
    if (!dialog.Execute(this)) return;
    std::vector<std::string> names;
    for (std::size_t i = 0; i < fileList_.Count(); ++i) names.push_back(fileList_.Name(i));
    // The count is taken before names is moved into the dating run.
    const std::size_t listed = names.size();
    const std::vector<filedates::RecordingDating> results = DateRecordingsWithProgress(this, std::move(names));
    // The summary is based on the results and on how many recordings were listed.
    statusBar()->showMessage(FromUtf16(filedates::DatingSummaryText(results, listed)));
    const std::u16string failures = filedates::DatingFailureText(results);
    // With no failures the status line is all the user sees.
    if (failures.empty()) return;
    QMessageBox box(QMessageBox::Information, designCaption_, FromUtf16(failures), QMessageBox::Ok, this);
    box.setObjectName(QStringLiteral("FileTimeFailures"));
    box.exec();
}

void TMainForm::Button1Click() {
    RememberedFileDialog setup;
    setup.ObjectName = QStringLiteral("ChannelListDialog");
    setup.Title = QStringLiteral("Öffnen");
    setup.Filter = kChannelListFilter;
    setup.Place = &settings::kRecInfoTemplate;
    setup.SeveralFiles = true;
    setup.ReadOnly = true;
    const QStringList files = ChooseRememberedFiles(this, setup_.Places.StoreFile, setup);
    if (files.isEmpty()) return;
    // A bouquet or list with more entries than its replacement is replaced only when the user agrees.
    const auto mayReplace = [this](const channels::PoorerList& list) {
        // Asked once per poorer list. No is the default button, so Enter or Esc keeps the existing
        // entries.
        QMessageBox question(QMessageBox::Question, designCaption_, FromUtf16(channels::PoorerListQuestion(list)),
                             QMessageBox::Yes | QMessageBox::No, this);
        question.setObjectName(QStringLiteral("PoorerListQuestion"));
        question.setDefaultButton(QMessageBox::No);
        return question.exec() == QMessageBox::Yes;
    };
    // Problems found while reconciling go straight to Report on the window's thread.
    channels::ReconcileChannelList(ToUtf8(files.front()), [this](const Message& message) { Report(message); },
                                   mayReplace);
}

}  // namespace vudodu::gui
