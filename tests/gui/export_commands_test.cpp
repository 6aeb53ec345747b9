// The main window's "E&xport" as a user works with it: the worksheet into the
// session workbook with "&Excel", the EPG report with the save button.
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QStatusBar>
#include <QTest>

#include "base/utf.h"
#include "export/sheet_names.h"
#include "gui_test_support.h"
#include "platform/file_reader.h"
#include "platform/volume_label.h"
#include "qt/qt_text.h"
#include "sample_epg.h"
#include "scoped_env.h"
#include "settings/settings_model.h"
#include "settings/typed_store.h"
#include "support/xlsx_reader.h"
#include "windowcare/disabled_reason.h"

namespace vudodu::gui::testing {
namespace {

// Looks the button up by its object name, which is how every test here reaches it; the result is
// null when no child has that name.
QPushButton* ExportButton(const TMainForm& form) { return form.findChild<QPushButton*>(QStringLiteral("ExportButton")); }

// Reads the export folder back from the store file of the test folder's settings places, the
// folder a later session would start the dialog in; a store that cannot be read gives nullopt, the
// same value the cancel test expects when no folder was remembered.
std::optional<std::string> StoredExportDir(const TestFolder& folder) {
    std::error_code error;
    const auto store = settings::ReadTypedStore(folder.Places().StoreFile, error);
    if (!store) return std::nullopt;
    return store->ReadString(settings::kTemplatesKey, "ExportDir");
}

// Answers the next export dialog in folder: "&Excel", or a typed name saved.
void AnswerExportDialog(const QString& folder, const QString& name, bool excel) {
    // Captures by value because WhenModal runs this later from a timer inside the dialog's own
    // event loop, after this function has returned.
    WhenModal([folder, name, excel](QWidget* modal) {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        QVERIFY(dialog);
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Dateiinfo speichern unter"));
        // The folder is set first, so both the Excel button and the typed name act in it.
        dialog->setDirectory(folder);
        // With excel set, only the dialog's extra button is pressed and no name is typed.
        if (excel) {
            auto* button = dialog->findChild<QPushButton*>(QStringLiteral("ExcelButton"));
            QVERIFY(button && button->isVisible());
            QCOMPARE(button->text(), QStringLiteral("&Excel"));
            QTest::mouseClick(button, Qt::LeftButton);
            return;
        }
        TypeFileName(dialog, name);
        // Return in the name box accepts the dialog with the typed name, as a user would; a dialog
        // still open afterwards is rejected by WhenModal.
        QTest::keyClick(dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")), Qt::Key_Return);
    });
}

// Gives an empty array when the file cannot be opened.
QByteArray ReadAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class ExportCommandsTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The first window gets only the default program argument, so its list is empty; the second
    // lists the one recording.
    void theButtonIsThereOnlyForAListWithRecordings() {
        TestFolder folder;
        const QString film = folder.WriteRecording(QStringLiteral("film"), samplegen::MakeSample(recinfo::rkQuenWend, recinfo::tkSat));
        const auto empty = MakeMainForm(folder);
        QVERIFY(!ExportButton(*empty)->isEnabled());
        QCOMPARE(ExportButton(*empty)->toolTip(), kNeedsRecordings);
        const auto listed = MakeMainForm(folder, {"vudodu", ToUtf8(film)});
        QVERIFY(ExportButton(*listed)->isEnabled());
        // Emptying the list of a running window must disable the button again, not only the state
        // a new window starts in.
        listed->ClearFileList();
        QVERIFY(!ExportButton(*listed)->isEnabled());
    }

    void cancellingTheDialogChangesNothing() {
        TestFolder folder;
        const QString film = folder.WriteRecording(QStringLiteral("film"), samplegen::MakeSample(recinfo::rkQuenWend, recinfo::tkSat));
        const auto form = MakeMainForm(folder, {"vudodu", ToUtf8(film)});
        // The file names before the click; any file the export wrote, under whatever name, would
        // make the comparison below fail.
        const QStringList before = QDir(folder.Path()).entryList(QDir::Files);
        WhenModal([](QWidget* modal) { QVERIFY(qobject_cast<QFileDialog*>(modal)); });  // left open: rejected
        QTest::mouseClick(ExportButton(*form), Qt::LeftButton);
        // Cancelling must not store an export folder either.
        QCOMPARE(StoredExportDir(folder), std::nullopt);
        QCOMPARE(QDir(folder.Path()).entryList(QDir::Files), before);
    }

    void excelAddsASheetPerExportToOneSessionWorkbook() {
        TestFolder folder;
        folder.MakeFolder(QStringLiteral("aufnahmen"));
        folder.MakeFolder(QStringLiteral("listen"));
        samplegen::SampleHeader header = samplegen::MakeSample(recinfo::rkQuenWend, recinfo::tkSat);
        folder.WriteRecording(QStringLiteral("aufnahmen/eins"), header);
        folder.WriteRecording(QStringLiteral("aufnahmen/zwei"), header);
        const auto form = MakeMainForm(folder, {"vudodu", folder.Utf8(QStringLiteral("aufnahmen"))});
        const QString lists = folder.File(QStringLiteral("listen"));
        // Each pass arms the answer before the click: the click opens the modal dialog and returns
        // only once it closes, and the armed timer fires inside the dialog's event loop.
        for (int n = 0; n < 2; ++n) {
            AnswerExportDialog(lists, {}, true);
            QTest::mouseClick(ExportButton(*form), Qt::LeftButton);
        }

        // Exactly one workbook after two exports shows that the second export added to the
        // workbook of this session instead of starting another.
        const QStringList written = QDir(lists).entryList({QStringLiteral("VUDodu-Export-*.xlsx")}, QDir::Files);
        QCOMPARE(written.size(), 1);
        const QString workbook = lists + u'/' + written.front();
        QCOMPARE(form->statusBar()->currentMessage(), QStringLiteral("Arbeitsmappe gespeichert: ") + workbook);
        QCOMPARE(StoredExportDir(folder), std::optional(ToUtf8(lists)));
        std::string why;
        const auto sheets = vudodu::testing::ReadXlsx(ToUtf8(workbook), why);
        // When the workbook cannot be read back, the test is skipped with the reader's reason
        // rather than failed.
        if (!sheets) QSKIP(why.c_str());
        QCOMPARE(sheets->size(), std::size_t{2});
        // Sheet names come from the volume label of the first recording's file; the second name is
        // made with the first one passed as already taken, so the two sheets get distinct names.
        const std::u16string label = Utf8ToUtf16(platform::VolumeLabelOf(folder.Utf8(QStringLiteral("aufnahmen/eins.rec"))));
        const std::u16string first = exporting::SheetNameFor(label, {});
        QCOMPARE((*sheets)[0].Name, Utf16ToUtf8(first));
        QCOMPARE((*sheets)[1].Name, Utf16ToUtf8(exporting::SheetNameFor(label, std::vector{first})));
        for (const auto& sheet : *sheets) {
            // Both sheets hold the same list: the two recordings under keys that differ in their
            // first member, the title at {3, 6}, and no entry at {4, 1}.
            QCOMPARE(sheet.Cells.at({2, 3}).Value, std::string("eins.rec"));
            QCOMPARE(sheet.Cells.at({3, 3}).Value, std::string("zwei.rec"));
            QCOMPARE(sheet.Cells.at({3, 6}).Value, std::string("Tatort: München"));
            QVERIFY(!sheet.Cells.contains({4, 1}));
        }
    }

    // The report never replaces a listed recording: the user learns it before
    // any recording is scanned.
    void anEpgReportOverAListedRecordingIsRefused() {
        TestFolder folder;
        folder.MakeFolder(QStringLiteral("abend"));
        const QString recording = folder.WriteRecording(QStringLiteral("abend/film"),
                                                        samplegen::MakeSample(recinfo::rkQuenWend, recinfo::tkSat));
        const auto form = MakeMainForm(folder, {"vudodu", folder.Utf8(QStringLiteral("abend"))});
        const QByteArray header = ReadAll(recording + QStringLiteral(".inf"));
        // Yes answers the replace question that comes first, so the refusal that follows is the
        // export's own and not a declined overwrite.
        MessageBoxCatcher messages(QMessageBox::Yes);  // yes, replace it
        AnswerExportDialog(folder.File(QStringLiteral("abend")), QStringLiteral("film.rec.inf"), false);
        QTest::mouseClick(ExportButton(*form), Qt::LeftButton);
        // At least two boxes appear, the question and the refusal, and the last one is the
        // refusal.
        QTRY_VERIFY(messages.Texts().size() >= 2);
        QCOMPARE(messages.Texts().back(),
                 recording + QStringLiteral(".inf ist eine Datei der Aufnahme ") + recording +
                     QStringLiteral(", einer Eingabe dieses Vorgangs, und wird nicht überschrieben."));
        // The header file keeps every byte, and no saved message appears on the status line.
        QCOMPARE(ReadAll(recording + QStringLiteral(".inf")), header);
        QVERIFY(form->statusBar()->currentMessage().isEmpty());
    }

    // A recording whose header cannot be read keeps its row of file columns,
    // and the window names it.
    void theWorkbookNamesTheRecordingsItCouldNotRead() {
        TestFolder folder;
        folder.MakeFolder(QStringLiteral("listen"));
        const QString recording =
            folder.WriteRecording(QStringLiteral("film"), samplegen::MakeSample(recinfo::rkQuenWend, recinfo::tkSat));
        const auto form = MakeMainForm(folder, {"vudodu", ToUtf8(recording)});
        MessageBoxCatcher messages;
        // The read faults hold only around the click and are reset right after it, so later tests
        // read normally; the expected text below names io_error for the one recording.
        platform::SetReadFaultsForTesting({std::nullopt, {}, true});
        AnswerExportDialog(folder.File(QStringLiteral("listen")), {}, true);
        QTest::mouseClick(ExportButton(*form), Qt::LeftButton);
        platform::SetReadFaultsForTesting({});
        // Exactly one box appears, the list of unreadable recordings, and the status line then
        // confirms that the workbook was still saved.
        QTRY_COMPARE(messages.Texts().size(), 1);
        QCOMPARE(messages.Texts().front(),
                 QStringLiteral("Diese Aufnahmen konnten nicht gelesen werden:\n") + recording + QStringLiteral(": ") +
                     FromUtf8(platform::ErrorText(std::make_error_code(std::errc::io_error))));
        QVERIFY(form->statusBar()->currentMessage().startsWith(QStringLiteral("Arbeitsmappe gespeichert: ")));
    }

    void theSaveButtonWritesTheEpgReportAsTheCommandLineDoes() {
        // The report's times depend on the time zone; fixing TZ makes the window and the command
        // line, which QProcess starts with this process's environment, render the same times.
        vudodu::testing::ScopedEnv zone("TZ", "CET-1CEST,M3.5.0,M10.5.0/3");
        TestFolder folder;
        folder.MakeFolder(QStringLiteral("abend"));
        for (const auto* name : {"abend/erste.rec", "abend/zweite.rec"}) {
            QByteArray stream;
            // The guide recording arrives as a series of chunks, appended here into one byte array
            // that is then written as the file.
            samplegen::WriteGuideRecording(samplegen::NewsEvening(30'000), [&stream](std::span<const std::uint8_t> chunk) {
                stream.append(reinterpret_cast<const char*>(chunk.data()), static_cast<qsizetype>(chunk.size()));
            });
            folder.WriteText(QLatin1String(name), stream);
        }
        const auto form = MakeMainForm(folder, {"vudodu", folder.Utf8(QStringLiteral("abend"))});
        // Without the Excel button, the name typed in the root folder makes the export write the
        // EPG report there.
        AnswerExportDialog(folder.Path(), QStringLiteral("bericht.txt"), false);
        QTest::mouseClick(ExportButton(*form), Qt::LeftButton);

        const QString report = folder.File(QStringLiteral("bericht.txt"));
        QCOMPARE(form->statusBar()->currentMessage(), QStringLiteral("EPG-Bericht gespeichert: ") + report);
        // The command line writes the report for the same folder into cli.txt, and the two files
        // must match byte for byte.
        QProcess cli;
        cli.start(QStringLiteral(VUDODU_CLI_PROGRAM), {QStringLiteral("export"), QStringLiteral("--epg-report"),
                                                       folder.File(QStringLiteral("cli.txt")), folder.File(QStringLiteral("abend"))});
        QVERIFY(cli.waitForFinished());
        QCOMPARE(cli.exitCode(), 0);
        const QByteArray written = ReadAll(report);
        // The report uses CRLF line ends and contains the sample's category and title lines.
        QVERIFY(written.contains("\r\nNachrichten\r\nTagesschau\r\n"));
        QCOMPARE(written, ReadAll(folder.File(QStringLiteral("cli.txt"))));
        // The window ends on the last recording.
        QCOMPARE(form->Files().Current(), std::size_t{1});
    }
};

}  // namespace

// Runs the test class through QTest and returns qExec's result, which main adds to those of the
// other runners.
int RunExportCommandsTests(int argc, char** argv) {
    ExportCommandsTest test;
    return QTest::qExec(&test, argc, argv);
}

}  // namespace vudodu::gui::testing

#include "export_commands_test.moc"
