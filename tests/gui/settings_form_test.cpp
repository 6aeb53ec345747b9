// The settings window as a user works with it: the four table places with
// their choosers and tests, the INI-file choice, OK and Abbrechen, and the
// character charts.
#include <QAction>
#include <QCheckBox>
#include <QFileDialog>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <algorithm>

#include "qt/qt_text.h"
#include "gui_test_support.h"
#include "platform/files.h"
#include "settings/dialog_templates.h"
#include "settings/folder_chooser.h"
#include "settings/ini_file.h"
#include "settings/settings_form.h"
#include "settings/teletext_settings.h"
#include "settings/typed_store.h"
#include "support/temp_dir.h"

namespace vudodu::gui::testing {
namespace {

// What a user saw in a message box, and whether the busy cursor was still on.
struct SeenBox {
    QMessageBox::Icon Icon;
    // The box's main text as it was handed to the runner.
    QString Text;
    // The set of standard buttons the box offered.
    QMessageBox::StandardButtons Buttons;
    // True when any override cursor was active at the moment the box came up.
    bool Busy;
};

// Answers the window's message boxes: answer(index of the box) gives the button.
class BoxAnswers {
public:
    // By default every box is answered with Ok.
    explicit BoxAnswers(std::function<int(int)> answer = [](int) { return QMessageBox::Ok; })
        : answer_(std::move(answer)) {}
    // The returned runner keeps a pointer to this object, so the BoxAnswers must outlive the
    // form's use of it. Each box is recorded before it is answered, so answer gets a zero-based
    // index: 0 for the first box, 1 for the second.
    TSettingsForm::BoxRunner Runner() {
        return [this](QMessageBox& box) {
            Seen.push_back({box.icon(), box.text(), box.standardButtons(), QGuiApplication::overrideCursor() != nullptr});
            return answer_(static_cast<int>(Seen.size()) - 1);
        };
    }
    // The boxes in the order they came up.
    std::vector<SeenBox> Seen;

private:
    std::function<int(int)> answer_;
};

// The lookup is by object name; a name that matches nothing gives a null pointer.
QLineEdit* Edit(const QWidget* form, const char* name) { return form->findChild<QLineEdit*>(QLatin1String(name)); }

void Click(const QWidget* form, const char* name) {
    // Any QAbstractButton matches, so push buttons and tool buttons are both clicked by name.
    QTest::mouseClick(form->findChild<QAbstractButton*>(QLatin1String(name)), Qt::LeftButton);
}

settings::TypedStore ReadStore(const TestFolder& folder) {
    std::error_code error;
    // A missing or unreadable store gives an empty TypedStore, so later lookups report a value as
    // absent instead of stopping the test.
    return settings::ReadTypedStore(folder.Places().StoreFile, error).value_or(settings::TypedStore{});
}

// Opens the settings window from the main window's menu and lets drive work in it.
void OpenSettings(TMainForm& mainForm, std::function<void(QWidget*)> drive) {
    // The handler is registered before the menu action is triggered, because triggering is what
    // opens the modal window. A window under another name fails the comparison, and drive is then
    // not run.
    WhenModal([drive = std::move(drive)](QWidget* modal) {
        QCOMPARE(modal->objectName(), QStringLiteral("SettingsForm"));
        drive(modal);
    });
    mainForm.findChild<QAction*>(QStringLiteral("SettingsItem"))->trigger();
}

void Fill(QWidget* form, const QStringList& texts) {
    // The order fixes which text goes where: texts[0] to KSX1001, [1] to GB2312, [2] to Big5 and
    // [3] to the Freesat folder. texts needs at least four entries.
    const char* names[] = {"KSX1001EncodingFileNameEdit", "GB2312EncodingFileNameEdit", "Big5EncodingFileNameEdit",
                           "FreesatTablesDirEdit"};
    for (int i = 0; i < 4; ++i) Edit(form, names[i])->setText(texts[i]);
}

class SettingsFormTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void cancelKeepsTheSettingsAndOkStoresThem() {
        TestFolder folder;
        auto mainForm = MakeMainForm(folder);
        const QStringList typed = {QStringLiteral("/tabellen/KSX1001.TXT"), QStringLiteral("/tabellen/GB2312.TXT"),
                                   QStringLiteral("/tabellen/BIG5.TXT"), QStringLiteral("/tabellen/freesat")};
        OpenSettings(*mainForm, [&](QWidget* form) {
            Fill(form, typed);
            Click(form, "CancelButton");
        });
        // After Abbrechen, the main window still holds default settings, and the store has no
        // KSX1001 value.
        QCOMPARE(mainForm->CurrentSettings(), settings::Settings{});
        QVERIFY(!ReadStore(folder).Value(settings::kSettingsKey, "KSX1001EncodingFileName"));

        // The files do not exist: OK asks about each before it stores it.
        std::size_t asked = 0;
        OpenSettings(*mainForm, [&](QWidget* form) {
            BoxAnswers yes([](int) { return int(QMessageBox::Yes); });
            qobject_cast<TSettingsForm*>(form)->SetBoxRunner(yes.Runner());
            Fill(form, typed);
            Click(form, "OkButton");
            asked = yes.Seen.size();
        });
        // Four values were typed, but only three boxes came up: one for each mapping file, none
        // for the Freesat folder.
        QCOMPARE(asked, std::size_t(3));
        const settings::TypedStore store = ReadStore(folder);
        QCOMPARE(store.ReadString(settings::kSettingsKey, "KSX1001EncodingFileName"), std::optional(ToUtf8(typed[0])));
        QCOMPARE(store.ReadString(settings::kSettingsKey, "GB2312EncodingFileName"), std::optional(ToUtf8(typed[1])));
        QCOMPARE(store.ReadString(settings::kSettingsKey, "Big5EncodingFileName"), std::optional(ToUtf8(typed[2])));
        // The Freesat folder is stored under the key BBCEncodingFileDir.
        QCOMPARE(store.ReadString(settings::kSettingsKey, "BBCEncodingFileDir"), std::optional(ToUtf8(typed[3])));

        // The next opening shows what is stored.
        QString shown;
        OpenSettings(*mainForm, [&](QWidget* form) { shown = BoxText(form, QStringLiteral("FreesatTablesDirEdit")); });
        QCOMPARE(shown, typed[3]);
    }

    void testingAnEmptyMappingFieldFailsAndRetryTakesTheNewName() {
        vudodu::testing::TempDir dir;
        const std::string mapping = dir.Write("GB2312.TXT", std::string("0x3021\t0x554A\n"));
        dvb::TextContext context;
        // The form is built on its own, with a fresh text context and a program path inside the
        // temporary folder.
        TSettingsForm form({&context, dir.File("vudodu"), false});
        form.show();
        // The first box, index 0, puts the real file into the field and answers Retry; any later
        // box gets Ok. The test that fails on the empty field is therefore run again, with the new
        // name, and ends in a success box.
        BoxAnswers answers([&](int index) {
            if (index > 0) return int(QMessageBox::Ok);
            Edit(&form, "GB2312EncodingFileNameEdit")->setText(FromUtf8(mapping));
            return int(QMessageBox::Retry);
        });
        form.SetBoxRunner(answers.Runner());
        Click(&form, "GB2312EncodingFileNameTest");
        QCOMPARE(answers.Seen.size(), std::size_t(2));
        QCOMPARE(answers.Seen[0].Icon, QMessageBox::Warning);
        QCOMPARE(answers.Seen[0].Text, QStringLiteral("Die Mapping-Datei konnte nicht geladen werden."));
        QCOMPARE(answers.Seen[0].Buttons, QMessageBox::Ok | QMessageBox::Retry);
        QCOMPARE(answers.Seen[1].Icon, QMessageBox::Information);
        QCOMPARE(answers.Seen[1].Text, QStringLiteral("Die Mapping-Datei konnte erfolgreich geladen werden."));
        QCOMPARE(answers.Seen[1].Buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
        // Neither box came up while a busy cursor was on, so the cursor is taken down before each
        // box is shown.
        QVERIFY(!answers.Seen[0].Busy && !answers.Seen[1].Busy);
        // A test run loads the files only for checking; the context's tables in use stay as they
        // were.
        QCOMPARE(context.Files(), dvb::TextTableFiles{});  // the tables in use are untouched
    }

    void aMalformedFileGivesOneErrorNamingFileAndLine() {
        vudodu::testing::TempDir dir;
        const std::string mapping = dir.Write("KSX1001.TXT", std::string("# KS X 1001\r\n0x3021\t0xAC00\r\n0x2020\t0x3000\r\n"));
        dir.Write("freesat.t1", std::string("START:1:A:\nA:1:STOP:\n"));
        const std::string table = dir.Write("freesat.t2", std::string("START:1:\xE9:\n"));
        dvb::TextContext context({.FreesatFolder = "/in/use"});
        TSettingsForm form({&context, dir.File("vudodu"), false});
        // The values go in the same order as the fields: the mapping as the KSX1001 file and the
        // temporary folder as the Freesat folder.
        form.SetValues({mapping, {}, {}, dir.Path(), false});
        form.show();
        BoxAnswers answers;
        form.SetBoxRunner(answers.Runner());
        Click(&form, "KSX1001EncodingFileNameTest");
        Click(&form, "FreesatTablesDirTest");
        // A malformed file gives a Critical box without Retry, so each test ends after its one
        // box.
        QCOMPARE(answers.Seen.size(), std::size_t(2));  // one box per test
        QCOMPARE(answers.Seen[0].Icon, QMessageBox::Critical);
        QCOMPARE(answers.Seen[0].Text,
                 QStringLiteral("Unbekannte Zeichenkodierung in der Unicode-Mapping-Datei!\n") + FromUtf8(mapping) +
                     QStringLiteral(", Zeile 3"));
        QCOMPARE(answers.Seen[1].Icon, QMessageBox::Critical);
        QCOMPARE(answers.Seen[1].Text,
                 QStringLiteral("Unknown text coding in Huffman file!\n") + FromUtf8(table) + QStringLiteral(", Zeile 1"));
        QVERIFY(!answers.Seen[0].Busy && !answers.Seen[1].Busy);
        // The failed folder test leaves the context's Freesat folder as it was.
        QCOMPARE(context.Files().FreesatFolder, std::string("/in/use"));
    }

    // A file that gives no mapping is no success, leaves no cache, and the
    // box says what is wrong with it and where.
    void aTestFailsForAFileWithoutMappingsAndNamesABadLine() {
        vudodu::testing::TempDir dir;
        std::vector<std::uint8_t> random(600);
        // A fixed starting state and a fixed step give the same 600 bytes on every run; each byte
        // is the state shifted right by 24.
        std::generate(random.begin(), random.end(), [n = 11u]() mutable { return static_cast<std::uint8_t>((n = n * 69069 + 1) >> 24); });
        random[0] = 'Z';  // text up to the first zero byte, 8-bit as its second byte is none
        random[1] = 0x31;
        // An empty file gives "no mapping" rather than a bad line, and its box names no line.
        const std::string empty = dir.Write("LEER.TXT", std::string());
        const std::string bad = dir.Write("GB2312.TXT", std::string("0x3021\t0x554A\n0x3022\t0x5416 falsch\n"));
        const std::string noise = dir.Write("RAUSCHEN.TXT", random);
        dvb::TextContext context;
        TSettingsForm form({&context, dir.File("vudodu"), false});
        form.SetValues({empty, bad, {}, {}, false});
        form.show();
        BoxAnswers answers;
        form.SetBoxRunner(answers.Runner());
        Click(&form, "KSX1001EncodingFileNameTest");
        Click(&form, "GB2312EncodingFileNameTest");
        Edit(&form, "KSX1001EncodingFileNameEdit")->setText(FromUtf8(noise));
        // The three clicks give boxes 0, 1 and 2 in that order. The two files that fail to load
        // give Warnings with Retry; the file with an unknown coding gives a Critical box.
        Click(&form, "KSX1001EncodingFileNameTest");
        QCOMPARE(answers.Seen.size(), std::size_t(3));
        QCOMPARE(answers.Seen[0].Icon, QMessageBox::Warning);
        QCOMPARE(answers.Seen[0].Text, QStringLiteral("Die Mapping-Datei konnte nicht geladen werden.\n\n"
                                                      "Die Unicode-Mapping-Datei enthält keine Zuordnung.\n") +
                                           FromUtf8(empty));
        QCOMPARE(answers.Seen[0].Buttons, QMessageBox::Ok | QMessageBox::Retry);
        QCOMPARE(answers.Seen[1].Icon, QMessageBox::Warning);
        QCOMPARE(answers.Seen[1].Text, QStringLiteral("Die Mapping-Datei konnte nicht geladen werden.\n\n"
                                                      "Ungültige Zeile in der Unicode-Mapping-Datei.\n") +
                                           FromUtf8(bad) + QStringLiteral(", Zeile 2"));
        QCOMPARE(answers.Seen[2].Icon, QMessageBox::Critical);
        QCOMPARE(answers.Seen[2].Text, QStringLiteral("Unbekannte Zeichenkodierung in der Unicode-Mapping-Datei!\n") +
                                           FromUtf8(noise) + QStringLiteral(", Zeile 1"));
        // The folder holds exactly the three written files, so no test run wrote a cache file for
        // any of them.
        QVERIFY(vudodu::testing::FolderNames(dir.Path()) ==
                (std::vector<std::string>{"GB2312.TXT", "LEER.TXT", "RAUSCHEN.TXT"}));  // no cache of a failure
    }

    // OK with a mapping file named anew that does not load asks first: "No"
    // leaves the window open, "Yes" stores the name.
    void okWithAFileThatDoesNotLoadAsksBeforeStoringIt() {
        TestFolder folder;
        auto mainForm = MakeMainForm(folder);
        const QString broken = folder.File(QStringLiteral("KSX1001.TXT"));
        // The KSX1001 file is empty and does not load; the GB2312 file has one valid line and
        // loads.
        folder.WriteText(QStringLiteral("KSX1001.TXT"), QByteArray());
        const QString good = folder.File(QStringLiteral("GB2312.TXT"));
        folder.WriteText(QStringLiteral("GB2312.TXT"), QByteArray("0x3021\t0x554A\n"));
        std::vector<SeenBox> asked;
        bool stillOpen = false;
        OpenSettings(*mainForm, [&](QWidget* modal) {
            auto* form = qobject_cast<TSettingsForm*>(modal);
            // answer is captured by reference, so changing it between the two OK clicks changes
            // the reply given to later boxes.
            int answer = QMessageBox::No;
            BoxAnswers answers([&answer](int) { return answer; });
            form->SetBoxRunner(answers.Runner());
            Edit(form, "KSX1001EncodingFileNameEdit")->setText(broken);
            Edit(form, "GB2312EncodingFileNameEdit")->setText(good);
            Click(form, "OkButton");
            // After "No", the window is still visible, so nothing was stored yet.
            stillOpen = form->isVisible();
            answer = QMessageBox::Yes;
            Click(form, "OkButton");
            asked = answers.Seen;
        });
        QVERIFY(stillOpen);
        QCOMPARE(asked.size(), std::size_t(2));  // the file that loads is not asked about
        QCOMPARE(asked[0].Icon, QMessageBox::Question);
        QCOMPARE(asked[0].Buttons, QMessageBox::Yes | QMessageBox::No);
        QVERIFY2(asked[0].Text.startsWith(QStringLiteral("Die Mapping-Datei „") + broken +
                                          QStringLiteral("“ lässt sich nicht laden:\n\nDie Mapping-Datei konnte nicht geladen werden.")),
                 qPrintable(asked[0].Text));
        QVERIFY(asked[0].Text.endsWith(QStringLiteral("\n\nTrotzdem speichern?")));
        // After "Yes", the main window takes both names, the one that does not load included.
        QCOMPARE(mainForm->CurrentSettings().Ksx1001EncodingFileName, ToUtf8(broken));
        QCOMPARE(mainForm->CurrentSettings().Gb2312EncodingFileName, ToUtf8(good));
    }

    void freesatFolderTestNamesTheMissingTableAndThePublishedTablesLoad() {
        vudodu::testing::TempDir dir;
        // Only the first table is written, so the test reports table 2 as missing.
        dir.Write("freesat.t1", std::string("START:1:A:\nA:1:STOP:\n"));
        dvb::TextContext context({.FreesatFolder = "/in/use"});
        TSettingsForm form({&context, dir.File("vudodu"), false});
        form.SetValues({{}, {}, {}, dir.Path(), false});
        form.show();
        // The first box answers Retry, which runs the test again; it fails again, and Ok on the
        // second box ends it.
        BoxAnswers answers([](int index) { return index == 0 ? int(QMessageBox::Retry) : int(QMessageBox::Ok); });
        form.SetBoxRunner(answers.Runner());
        Click(&form, "FreesatTablesDirTest");
        QCOMPARE(answers.Seen.size(), std::size_t(2));  // Retry tried again
        for (const SeenBox& box : answers.Seen) {
            QCOMPARE(box.Icon, QMessageBox::Warning);
            QCOMPARE(box.Text, QStringLiteral("Die BBC-Kodierung(en) \"2\" konnten nicht geladen werden."));
            QCOMPARE(box.Buttons, QMessageBox::Ok | QMessageBox::Retry);
        }
        QCOMPARE(context.Files().FreesatFolder, std::string("/in/use"));

        // The shared tables are tried after the failing part, so a missing data folder skips only
        // this second half.
        const std::string shared = vudodu::testing::SharedTestData();
        if (shared.empty()) QSKIP("../shared/testdata is absent");
        Edit(&form, "FreesatTablesDirEdit")->setText(FromUtf8(shared));
        Click(&form, "FreesatTablesDirTest");
        // The published tables load, and the third box reports success.
        QCOMPARE(answers.Seen.size(), std::size_t(3));
        QCOMPARE(answers.Seen[2].Icon, QMessageBox::Information);
        QCOMPARE(answers.Seen[2].Text, QStringLiteral("Die BBC-Kodierungen konnten erfolgreich geladen werden."));
    }

    void theIniFileChoiceMovesTheSettings() {
        TestFolder folder;
        auto mainForm = MakeMainForm(folder);
        const QString freesat = folder.File(QStringLiteral("freesat"));
        OpenSettings(*mainForm, [&](QWidget* form) {
            Edit(form, "FreesatTablesDirEdit")->setText(freesat);
            // Checking the box and pressing OK writes the settings to the INI file, under its
            // section Settings.
            form->findChild<QCheckBox*>(QStringLiteral("UseIniFileCheckBox"))->setChecked(true);
            Click(form, "OkButton");
        });
        QVERIFY(mainForm->UseIniFile());
        std::error_code error;
        const auto ini = settings::ReadIniFile(folder.Places().IniFile, error);
        QVERIFY(ini);
        QCOMPARE(ini->ReadString("Settings", "BBCEncodingFileDir"), std::optional(ToUtf8(freesat)));

        OpenSettings(*mainForm, [&](QWidget* form) {
            // The box shows as checked on the next opening.
            QCOMPARE(BoxText(form, QStringLiteral("UseIniFileCheckBox")), QStringLiteral("[x]"));
            // Unchecking and pressing OK removes the INI file and puts the value back into the
            // typed store.
            form->findChild<QCheckBox*>(QStringLiteral("UseIniFileCheckBox"))->setChecked(false);
            Click(form, "OkButton");
        });
        QVERIFY(!mainForm->UseIniFile());
        QVERIFY(!platform::IsRegularFile(folder.Places().IniFile));
        QCOMPARE(ReadStore(folder).ReadString(settings::kSettingsKey, "BBCEncodingFileDir"),
                 std::optional(ToUtf8(freesat)));
    }

    // Two windows of the program ("+1"): what one stores is not undone when
    // the other, which changed nothing of it, closes last.
    void aSecondWindowsSettingsSurviveTheFirstWindowClosing() {
        TestFolder folder;
        auto first = MakeMainForm(folder);
        auto second = MakeMainForm(folder);
        TTSInfoForm* firstZiDodo = nullptr;
        TTSInfoForm* secondZiDodo = nullptr;
        {
            // Both ZI-Dodo windows read the teletext choices before either changes them.
            const std::string stream = folder.Utf8(QStringLiteral("film.ts"));
            folder.WriteText(QStringLiteral("film.ts"), QByteArray(188, 0x47));
            first->ProcessCommandLine(std::vector<std::string>{"vudodu", stream});
            second->ProcessCommandLine(std::vector<std::string>{"vudodu", stream});
            firstZiDodo = OpenZiDodo(*first);
            secondZiDodo = OpenZiDodo(*second);
        }
        const QString gb = folder.File(QStringLiteral("GB2312.TXT"));
        const QString big5 = folder.File(QStringLiteral("BIG5.TXT"));
        // The second window stores new GB2312 and Big5 names and switches to the INI file.
        OpenSettings(*second, [&](QWidget* form) {
            BoxAnswers yes([](int) { return int(QMessageBox::Yes); });  // files that do not exist are stored all the same
            qobject_cast<TSettingsForm*>(form)->SetBoxRunner(yes.Runner());
            Edit(form, "GB2312EncodingFileNameEdit")->setText(gb);
            Edit(form, "Big5EncodingFileNameEdit")->setText(big5);
            form->findChild<QCheckBox*>(QStringLiteral("UseIniFileCheckBox"))->setChecked(true);
            Click(form, "OkButton");
        });
        // A teletext choice is changed in the second window's ZI-Dodo before it closes.
        secondZiDodo->ViewerSettings().NoBreakSpace = true;
        secondZiDodo->close();
        // A dialog place is written straight into the store while the second main window is still
        // open.
        settings::StoreDialogTemplate(folder.Places().StoreFile, settings::kRecInfoTemplate, "/aufnahmen", 2);
        second->close();

        // The first window and its ZI-Dodo close last. They changed none of these values, and all
        // of them must still be stored afterwards.
        firstZiDodo->close();
        first->close();
        const settings::LoadedSettings stored = settings::LoadSettings(folder.Places());
        QVERIFY(stored.UseIniFile);
        QCOMPARE(stored.Values.Gb2312EncodingFileName, ToUtf8(gb));
        QCOMPARE(stored.Values.Big5EncodingFileName, ToUtf8(big5));
        QVERIFY(settings::LoadTeletextSettings(folder.Places()).NoBreakSpace);
        settings::DialogPlace place;
        settings::LoadDialogTemplate(folder.Places().StoreFile, settings::kRecInfoTemplate, place);
        QCOMPARE(place.InitialDir, std::string("/aufnahmen"));
        QCOMPARE(place.FilterIndex, 2);
    }

    void theWikiButtonNeedsTheDeveloperLevel() {
        // Each round uses a fresh folder and store: level 0 leaves UserProhibitions unwritten, and
        // the developer level writes it.
        for (const std::int32_t level : {0, settings::kDeveloperLevel}) {
            TestFolder folder;
            settings::TypedStore store;
            if (level > 0) store.WriteInteger(settings::kSettingsKey, "UserProhibitions", std::uint32_t(level));
            std::error_code error;
            QVERIFY(settings::WriteTypedStore(folder.Places().StoreFile, store, error));
            auto mainForm = MakeMainForm(folder);
            // Both flags start opposite to what is expected, so the checks fail if the callback
            // never runs.
            bool wikiShown = true, tablesShown = false;
            OpenSettings(*mainForm, [&](QWidget* form) {
                wikiShown = form->findChild<QWidget*>(QStringLiteral("Button2"))->isVisible();
                tablesShown = form->findChild<QWidget*>(QStringLiteral("Button1"))->isVisible();
            });
            QCOMPARE(wikiShown, level > 0);
            QVERIFY(tablesShown);
        }
    }

    void chartsGoBesideTheProgramOrWhereTheUserSays() {
        TestFolder folder;
        dvb::TextContext context;
        // The true flag makes the form offer the chart buttons. Button1 writes the chart into a
        // Spezifikationen folder beside the program path, and one Information box names the file.
        TSettingsForm form({&context, folder.Utf8(QStringLiteral("bin/vudodu")), true});
        form.show();
        BoxAnswers answers;
        form.SetBoxRunner(answers.Runner());
        Click(&form, "Button1");
        QCOMPARE(answers.Seen.size(), std::size_t(1));
        QCOMPARE(answers.Seen[0].Icon, QMessageBox::Information);
        const QString beside = folder.File(QStringLiteral("bin/Spezifikationen/DVB-Zeichentabellen.txt"));
        QVERIFY2(answers.Seen[0].Text.contains(beside), qPrintable(answers.Seen[0].Text));
        QVERIFY(platform::IsRegularFile(ToUtf8(beside)));

        // No folder can be made beside this program: the user picks one, a new one here.
        folder.MakeFolder(QStringLiteral("elsewhere"));
        // A plain file named Spezifikationen sits where the folder would have to go, so it cannot
        // be created there.
        folder.WriteText(QStringLiteral("elsewhere/Spezifikationen"));
        TSettingsForm blocked({&context, folder.Utf8(QStringLiteral("elsewhere/vudodu")), true});
        blocked.show();
        BoxAnswers blockedAnswers;
        blocked.SetBoxRunner(blockedAnswers.Runner());
        const QString chosen = folder.File(QStringLiteral("Tabellen"));
        // Handlers nest: the folder chooser comes up first, and inside it a second handler waits
        // for the question that the typed folder does not exist, which is answered Yes.
        WhenModal([&](QWidget* modal) {
            auto* chooser = qobject_cast<FolderChooser*>(modal);
            QVERIFY(chooser);
            WhenModal([](QWidget* question) {
                QVERIFY(qobject_cast<QMessageBox*>(question)->text().contains(QStringLiteral("existiert nicht")));
                qobject_cast<QMessageBox*>(question)->button(QMessageBox::Yes)->click();
            });
            TypeFileName(chooser, chosen);
            chooser->accept();
        });
        Click(&blocked, "Button2");
        // One Warning that the folder beside the program cannot be made, then one Information box
        // once the wiki file is written.
        QCOMPARE(blockedAnswers.Seen.size(), std::size_t(2));
        QCOMPARE(blockedAnswers.Seen[0].Icon, QMessageBox::Warning);
        QCOMPARE(blockedAnswers.Seen[1].Icon, QMessageBox::Information);
        QVERIFY(platform::IsRegularFile(ToUtf8(chosen + QStringLiteral("/Videotext-Zeichentabellen.wiki"))));
    }

    void theMappingChooserTakesTheChosenFile() {
        TestFolder folder;
        folder.WriteText(QStringLiteral("BIG5.TXT"));
        dvb::TextContext context;
        TSettingsForm form({&context, folder.Utf8(QStringLiteral("vudodu")), false});
        form.show();
        QString title;
        bool nonNative = false;
        WhenModal([&](QWidget* modal) {
            // The chooser must be a QFileDialog with its own title and the non-native option set;
            // the path is typed into it before it is accepted.
            auto* dialog = qobject_cast<QFileDialog*>(modal);
            QVERIFY(dialog);
            title = dialog->windowTitle();
            nonNative = dialog->testOption(QFileDialog::DontUseNativeDialog);
            TypeFileName(dialog, folder.File(QStringLiteral("BIG5.TXT")));
            QMetaObject::invokeMethod(dialog, "accept");
        });
        Click(&form, "Big5EncodingFileNameButton");
        QCOMPARE(title, QStringLiteral("Unicode-Mapping-Datei für Big5 auswählen"));
        QVERIFY(nonNative);
        QCOMPARE(BoxText(&form, QStringLiteral("Big5EncodingFileNameEdit")), folder.File(QStringLiteral("BIG5.TXT")));
    }

    void labelsFocusTheirFields() {
        dvb::TextContext context;
        TSettingsForm form({&context, "vudodu", false});
        form.show();
        // The window must be active so the Alt key presses reach the form's labels.
        QVERIFY(QTest::qWaitForWindowActive(&form));
        const std::pair<Qt::Key, const char*> mnemonics[] = {{Qt::Key_K, "KSX1001EncodingFileNameEdit"},
                                                             {Qt::Key_G, "GB2312EncodingFileNameEdit"},
                                                             {Qt::Key_B, "Big5EncodingFileNameEdit"},
                                                             {Qt::Key_O, "FreesatTablesDirEdit"}};
        // Alt with each letter moves the focus to the field whose label carries that letter.
        for (const auto& [key, name] : mnemonics) {
            QTest::keyClick(&form, key, Qt::AltModifier);
            QCOMPARE(QApplication::focusWidget(), Edit(&form, name));
        }
    }
};

}  // namespace

int RunSettingsFormTests(int argc, char** argv) {
    SettingsFormTest test;
    // All slots run with the given arguments; the return value is qExec's result, which is 0 when
    // every test passed.
    return QTest::qExec(&test, argc, argv);
}

}  // namespace vudodu::gui::testing

#include "settings_form_test.moc"
