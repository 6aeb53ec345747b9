#pragma once
// Helpers of the window tests: a main window over temporary settings, the
// bundled kinds of sample recordings, and driving modal dialogs and message
// boxes the way a user answers them.

#include <QApplication>
#include <QMessageBox>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "mainwindow/main_form.h"
#include "support/under_wine.h"
#include "tsinfo/ts_info_form.h"
#include "recinfo/kinds.h"
#include "sample_recordings.h"

namespace vudodu::gui::testing {

// Why a test of drawn text or of the window's minimum size is skipped under
// Wine: Wine has no Arial and no Courier New, and without them the window
// grows wider than on Windows and the line edits and the hex view's 8-pixel
// digits show no text (see docs/windows.md).
inline constexpr char kWineDrawsOtherwise[] =
    "under Wine the windows draw text with other fonts than on Windows (see docs/windows.md)";

// A folder for one test with settings places of its own.
class TestFolder {
public:
    TestFolder();
    QString Path() const { return dir_.path(); }
    QString File(const QString& name) const { return dir_.filePath(name); }
    std::string Utf8(const QString& name) const;
    settings::SettingsPlaces Places() const;
    void MakeFolder(const QString& name) const;
    void WriteText(const QString& name, const QByteArray& bytes = QByteArrayLiteral("x")) const;
    // A recording of the kind under folder/base; returns its list name.
    QString WriteRecording(const QString& base, const samplegen::SampleHeader& header) const;

private:
    QTemporaryDir dir_;
};

// A main window over the folder's settings, shown (settings read, command
// line processed) when show is set.
std::unique_ptr<TMainForm> MakeMainForm(const TestFolder& folder, std::vector<std::string> arguments = {"vudodu"},
                                        bool show = true);

// The ZI-Dodo window of main, opened with its button.
TTSInfoForm* OpenZiDodo(TMainForm& main);
// Presses "Aktualisieren" and waits for the scan to end.
bool ScanZiDodo(TTSInfoForm& window);

// Runs drive on the next modal window that opens (within five seconds) while
// the caller opens it; a modal window that drive leaves open is rejected.
void WhenModal(std::function<void(QWidget*)> drive);

// Runs answer on the next message box that opens (within five seconds),
// also while another modal window is open below it.
void WhenMessageBox(std::function<void(QMessageBox*)> answer);

// Closes every message box that appears until it is destroyed and keeps
// their texts. A box that offers the button answer (a question) is answered
// with it; every other box is closed as by its OK button.
class MessageBoxCatcher {
public:
    explicit MessageBoxCatcher(QMessageBox::StandardButton answer = QMessageBox::NoButton);
    ~MessageBoxCatcher();
    const QStringList& Texts() const { return *texts_; }
    // The captions of the boxes, in the same order.
    const QStringList& Titles() const { return *titles_; }

private:
    std::shared_ptr<QStringList> texts_;
    std::shared_ptr<QStringList> titles_;
    QObject* poller_;
};

// Types path into a non-native file dialog's name box, as a user does.
// (QFileDialog::selectFile leaves the box alone once it has the focus, which
// it may or may not have yet when a test drives it.)
void TypeFileName(QWidget* fileDialog, const QString& path);

QStringList Strings(std::initializer_list<const char*> texts);

// With VUDODU_TEST_SHOTS set, what a test shows is also saved there as a PNG.
void Shot(QWidget* widget, const char* name);

// The text of an edit box or memo, or "[x]", "[ ]", "[-]" for a check box.
QString BoxText(const QWidget* window, const QString& name);

}  // namespace vudodu::gui::testing
