/*
 * Implements the window test helpers: a temporary folder that holds the settings places and sample
 * recordings, a main window built over those places, and timer-driven answers to modal windows. A
 * click that opens a modal window blocks in that window's event loop, so each driver arms a QTimer
 * before the click, and the timer polls QApplication::activeModalWidget from inside that loop
 * every 10 ms. WhenModal and WhenMessageBox act once and then delete their timer.
 * MessageBoxCatcher keeps polling until it is destroyed, recording each box's text and caption in
 * lists it shares with its timer's lambda.
 */
#include "gui_test_support.h"

#include <QCheckBox>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include "qt/qt_text.h"

namespace vudodu::gui::testing {

// A folder that could not be made is recorded as a failure of the running test.
TestFolder::TestFolder() { QVERIFY2(dir_.isValid(), "no temporary folder"); }

std::string TestFolder::Utf8(const QString& name) const { return ToUtf8(File(name)); }

// Both places lie inside the temporary folder, so a test never reads or writes the settings of the
// user who runs it.
settings::SettingsPlaces TestFolder::Places() const {
    return {Utf8(QStringLiteral("bin/vudodu.ini")), Utf8(QStringLiteral("config/VUDodu/VUDodu.conf"))};
}

void TestFolder::MakeFolder(const QString& name) const { QVERIFY(QDir(dir_.path()).mkpath(name)); }

// WriteOnly truncates an existing file, so a test can rewrite a file such as lamedb with new
// contents.
void TestFolder::WriteText(const QString& name, const QByteArray& bytes) const {
    QFile file(File(name));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

QString TestFolder::WriteRecording(const QString& base, const samplegen::SampleHeader& header) const {
    return FromUtf8(samplegen::WriteRecording(ToUtf8(dir_.path()), ToUtf8(base), header).RecordingName);
}

std::unique_ptr<TMainForm> MakeMainForm(const TestFolder& folder, std::vector<std::string> arguments, bool show) {
    auto form = std::make_unique<TMainForm>(
        MainFormSetup{folder.Places(), folder.Utf8(QStringLiteral("bin/vudodu")), std::move(arguments)});
    if (show) form->show();
    return form;
}

TTSInfoForm* OpenZiDodo(TMainForm& main) {
    main.findChild<QPushButton*>(QStringLiteral("TSInfoButton"))->click();
    return main.findChild<TTSInfoForm*>();
}

bool ScanZiDodo(TTSInfoForm& window) {
    constexpr int kScanTimeoutMs = 60'000;
    QSignalSpy finished(&window, &TTSInfoForm::ScanFinished);
    QTest::mouseClick(window.findChild<QPushButton*>(QStringLiteral("RefreshButton")), Qt::LeftButton);
    // The signal may already have come during the click, so its count is checked before waiting up
    // to a minute.
    return finished.count() > 0 || finished.wait(kScanTimeoutMs);
}

namespace {

// Polls for the active modal window until matching gives one (within five
// seconds) and runs act on it.
void WhenActiveModal(std::function<QWidget*(QWidget*)> matching, std::function<void(QWidget*)> act) {
    // The timer belongs to the application rather than to the caller, and it deletes itself once
    // it has acted or given up.
    auto* timer = new QTimer(qApp);
    auto started = std::make_shared<QElapsedTimer>();
    started->start();
    QObject::connect(timer, &QTimer::timeout, [timer, started, matching = std::move(matching), act = std::move(act)] {
        QWidget* modal = matching(QApplication::activeModalWidget());
        if (!modal) {
            // After five seconds without a match the timer is deleted and act never runs.
            if (started->elapsed() > 5000) timer->deleteLater();
            return;
        }
        // Stopped before act runs: act may open another modal loop, in which a still running timer
        // would fire again and run act a second time.
        timer->stop();
        timer->deleteLater();
        act(modal);
    });
    timer->start(10);
}

}  // namespace

void WhenModal(std::function<void(QWidget*)> drive) {
    WhenActiveModal([](QWidget* modal) { return modal; },
                    [drive = std::move(drive)](QWidget* modal) {
                        drive(modal);
                        // Rejecting a dialog that drive left open ends its exec, so the click that
                        // opened it returns.
                        if (auto* dialog = qobject_cast<QDialog*>(modal); dialog && dialog->isVisible()) dialog->reject();
                    });
}

void WhenMessageBox(std::function<void(QMessageBox*)> answer) {
    // Any other modal window matches nothing, so the timer keeps polling while, for example, a
    // file dialog lies below the box.
    WhenActiveModal([](QWidget* modal) -> QWidget* { return qobject_cast<QMessageBox*>(modal); },
                    [answer = std::move(answer)](QWidget* box) { answer(static_cast<QMessageBox*>(box)); });
}

void TypeFileName(QWidget* fileDialog, const QString& path) {
    auto* nameBox = fileDialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    QVERIFY(nameBox);
    nameBox->setText(path);
}

MessageBoxCatcher::MessageBoxCatcher(QMessageBox::StandardButton answer)
    : texts_(std::make_shared<QStringList>()), titles_(std::make_shared<QStringList>()), poller_(new QTimer) {
    auto* timer = static_cast<QTimer*>(poller_);
    QObject::connect(timer, &QTimer::timeout, [texts = texts_, titles = titles_, answer] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            texts->push_back(box->text());
            titles->push_back(box->windowTitle());
            // Each box is closed in the tick that records it, so the next tick sees the box that
            // follows, if any.
            if (QAbstractButton* button = answer != QMessageBox::NoButton ? box->button(answer) : nullptr)
                button->click();
            else
                box->done(QMessageBox::Ok);
        }
    });
    timer->start(10);
}

MessageBoxCatcher::~MessageBoxCatcher() { delete poller_; }

void Shot(QWidget* widget, const char* name) {
    const QString folder = qEnvironmentVariable("VUDODU_TEST_SHOTS");
    // Without the variable set, nothing is saved.
    if (!folder.isEmpty()) widget->grab().save(folder + u'/' + QLatin1String(name) + QStringLiteral(".png"));
}

QStringList Strings(std::initializer_list<const char*> texts) {
    QStringList list;
    for (const char* text : texts) list << QString::fromUtf8(text);
    return list;
}

// A missing or unsupported widget gives a marker text instead, so a failed comparison shows the
// box's name in its message.
QString BoxText(const QWidget* window, const QString& name) {
    const QWidget* box = window->findChild<QWidget*>(name);
    if (!box) return QStringLiteral("<no box %1>").arg(name);
    if (const auto* edit = qobject_cast<const QLineEdit*>(box)) return edit->text();
    if (const auto* memo = qobject_cast<const QPlainTextEdit*>(box)) return memo->toPlainText();
    if (const auto* check = qobject_cast<const QCheckBox*>(box)) {
        switch (check->checkState()) {
            case Qt::Checked: return QStringLiteral("[x]");
            case Qt::Unchecked: return QStringLiteral("[ ]");
            case Qt::PartiallyChecked: return QStringLiteral("[-]");
        }
    }
    return QStringLiteral("<not a box: %1>").arg(name);
}

}  // namespace vudodu::gui::testing
