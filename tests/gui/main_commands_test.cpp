// The main window's preview pictures, "D&atum setzen" and "Kanallisten" as a
// user works with them.
#ifndef _WIN32
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <fcntl.h>
#include <unistd.h>
#endif

#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QProcess>
#include <QPushButton>
#include <QStatusBar>
#include <QTest>
#include <QToolButton>

#include "qt/qt_text.h"
#include "display/header_groups.h"
#include "filedates/date_setting.h"
#include "gui_test_support.h"
#include "maincommands/preview_pictures.h"
#include "platform/files.h"
#include "recinfo/recinfo_object.h"
#include "sample_epg.h"
#include "scoped_env.h"
#include "settings/typed_store.h"
#include "times/time_conversions.h"

namespace vudodu::gui::testing {
namespace {

using samplegen::MakeSample;
using samplegen::UnixTime;

// A time well before any test run; files aged to it show any later dating as a change of their
// write time.
const platform::FileTime kOldTime = times::UnixToFileTime(UnixTime(2001, 2, 3, 4, 5, 6));

// The boxes are numbered from 1, so box 3 is PixelData3.
QLabel* Picture(const TMainForm& form, int n) { return form.findChild<QLabel*>(QStringLiteral("PixelData%1").arg(n)); }

QAbstractButton* Button(const TMainForm& form, const QString& name) { return form.findChild<QAbstractButton*>(name); }

// Button names join box and kind, for example PixelData3LoadButton.
QAbstractButton* PictureButton(const TMainForm& form, int n, const char* kind) {
    return Button(form, QStringLiteral("PixelData%1%2Button").arg(n).arg(QLatin1String(kind)));
}

// Clear, load and save of one picture as "110".
QString PictureButtonStates(const TMainForm& form, int n) {
    // The order is Clear, Load, Save, with 1 for enabled: an empty box that can only load gives
    // 010.
    QString states;
    for (const char* kind : {"Clear", "Load", "Save"}) states += PictureButton(form, n, kind)->isEnabled() ? u'1' : u'0';
    return states;
}

// Answers the next file dialog with a name in a folder.
void AnswerFileDialog(const QString& folder, const QString& name) {
    // It checks no caption, so one helper serves the picture, header and channel database dialogs
    // alike; Return in the name box accepts the typed name.
    WhenModal([folder, name](QWidget* modal) {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        QVERIFY(dialog);
        dialog->setDirectory(folder);
        auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        edit->setText(name);
        QTest::keyClick(edit, Qt::Key_Return);
    });
}

void Click(QAbstractButton* button) { QTest::mouseClick(button, Qt::LeftButton); }

// A picture of four coloured quarters.
QImage Quarters(int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    QPainter painter(&image);
    painter.fillRect(0, 0, width / 2, height / 2, QColor(255, 0, 0));
    painter.fillRect(width / 2, 0, width - width / 2, height / 2, QColor(0, 255, 0));
    painter.fillRect(0, height / 2, width / 2, height - height / 2, QColor(0, 0, 255));
    painter.fillRect(width / 2, height / 2, width - width / 2, height - height / 2, QColor(255, 255, 0));
    return image;
}

// nullopt when the file's times cannot be read.
std::optional<platform::FileTime> WriteTime(const QString& path) {
    std::error_code error;
    const auto times = platform::GetFileTimes(ToUtf8(path), error);
    return times ? times->Write : std::nullopt;
}

void Age(const QStringList& files) {
    std::error_code error;
    // Each file gets kOldTime in the last two members and leaves the first one unset.
    for (const QString& file : files)
        QVERIFY(platform::SetFileTimes(ToUtf8(file), {std::nullopt, kOldTime, kOldTime}, error));
}

#ifdef _WIN32
// Windows keeps a file's times from its owner only through its access list,
// and Wine keeps no access lists on the Linux file system beneath it.
class ImmutableFile {
public:
    explicit ImmutableFile(const QString&) {}
    // Always false, so the test that needs a locked file skips here.
    bool Locked() const { return false; }
};
#else
// Marks a file immutable while it lives, so that not even its owner (nor
// root) can set its times; fails quietly where the file system cannot.
class ImmutableFile {
public:
    // The flag is written only after reading the flags worked, with the comma operator adding the
    // bit before the write; setting it needs privileges most users lack, which leaves locked_
    // false.
    explicit ImmutableFile(const QString& path) : fd_(::open(QFile::encodeName(path).constData(), O_RDONLY)) {
        int flags = 0;
        locked_ = fd_ >= 0 && ::ioctl(fd_, FS_IOC_GETFLAGS, &flags) == 0 &&
                  (flags |= FS_IMMUTABLE_FL, ::ioctl(fd_, FS_IOC_SETFLAGS, &flags) == 0);
    }
    // Clears the flag again, since an immutable file could not be removed with the temporary
    // folder; the descriptor is closed either way.
    ~ImmutableFile() {
        int flags = 0;
        if (locked_ && ::ioctl(fd_, FS_IOC_GETFLAGS, &flags) == 0) {
            flags &= ~FS_IMMUTABLE_FL;
            ::ioctl(fd_, FS_IOC_SETFLAGS, &flags);
        }
        if (fd_ >= 0) ::close(fd_);
    }
    bool Locked() const { return locked_; }

private:
    // Negative when the file could not be opened.
    int fd_;
    bool locked_ = false;
};
#endif

}  // namespace

class MainCommandsTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Two previews in the header fill boxes 1 and 2, and box 3 starts empty.
    void previewPicturesLoadSaveClearAndComeBackOnRefresh() {
        TestFolder folder;
        samplegen::SampleHeader header = MakeSample(recinfo::rkQuenWend, recinfo::tkSat);
        header.Previews.resize(2);
        const QString recording = folder.WriteRecording(QStringLiteral("film"), header);
        const auto form = MakeMainForm(folder, {"vudodu", ToUtf8(recording)});
        QVERIFY(!Picture(*form, 1)->pixmap().isNull());
        QVERIFY(!Picture(*form, 2)->pixmap().isNull());
        QVERIFY(Picture(*form, 3)->pixmap().isNull());
        QCOMPARE(PictureButtonStates(*form, 2), QStringLiteral("111"));
        QCOMPARE(PictureButtonStates(*form, 3), QStringLiteral("010"));

        // A 640 x 480 picture shows stretched in box 3.
        QVERIFY(Quarters(640, 480).save(folder.File(QStringLiteral("gross.png"))));
        AnswerFileDialog(folder.Path(), QStringLiteral("gross.png"));
        Click(PictureButton(*form, 3, "Load"));
        // The box's picture is 196 x 156 whatever the file's size.
        QCOMPARE(Picture(*form, 3)->pixmap().size(), QSize(196, 156));
        // A loaded picture enables Clear and Save as well.
        QCOMPARE(PictureButtonStates(*form, 3), QStringLiteral("111"));

        // Saved, it is a 32-bit bitmap of the picture on show; the dialog
        // adds ".bmp" and remembers its folder and file type.
        AnswerFileDialog(folder.Path(), QStringLiteral("bild3"));
        Click(PictureButton(*form, 3, "Save"));
        QFile saved(folder.File(QStringLiteral("bild3.bmp")));
        QVERIFY(saved.open(QIODevice::ReadOnly));
        const QByteArray bytes = saved.readAll();
        // BMP headers take 54 bytes and each pixel 4, so 54 + 196 × 156 × 4 = 122358; byte 28 is
        // the header's bits-per-pixel field.
        QCOMPARE(bytes.size(), 54 + 196 * 156 * 4);
        QCOMPARE(static_cast<int>(bytes[28]), 32);
        const QImage back(folder.File(QStringLiteral("bild3.bmp")));
        QCOMPARE(back.size(), QSize(196, 156));
        const QImage expected = StretchedPicture(Quarters(640, 480));
        // The centre of each quarter: 49 and 147 are a quarter and three quarters of 196, and 39
        // and 117 are the same of 156.
        QCOMPARE(back.pixel(49, 39), qRgb(255, 0, 0));
        QCOMPARE(back.pixel(147, 39), qRgb(0, 255, 0));
        QCOMPARE(back.pixel(49, 117), qRgb(0, 0, 255));
        QCOMPARE(back.pixel(147, 117), qRgb(255, 255, 0));
        // Corners and the pixels at the seam are compared with StretchedPicture itself rather than
        // with fixed colours.
        for (const QPoint at : {QPoint(0, 0), QPoint(97, 77), QPoint(98, 78), QPoint(195, 155)})
            QCOMPARE(back.pixel(at), expected.pixel(at));
        settings::TypedStore store;
        std::error_code error;
        // An unreadable store leaves an empty one, so the checks below fail instead of reading
        // through nothing.
        store = settings::ReadTypedStore(folder.Places().StoreFile, error).value_or(store);
        QVERIFY(store.ReadString(settings::kTemplatesKey, "ImageDir") == ToUtf8(folder.Path()));
        QVERIFY(store.ReadInteger(settings::kTemplatesKey, "ImageFilter") == 1u);

        // Clear empties the box and returns its buttons to 010.
        Click(PictureButton(*form, 3, "Clear"));
        QVERIFY(Picture(*form, 3)->pixmap().isNull());
        QCOMPARE(PictureButtonStates(*form, 3), QStringLiteral("010"));

        // A picture loaded over a header's image lasts until the recording is shown again.
        recinfo::TRecInfoObject object(ToUtf8(recording));
        // The header is read directly, to learn which picture box 1 shows from it.
        QVERIFY(!object.Load());
        const auto headerImage = display::PreviewImages(object).at(0).Pixels;
        AnswerFileDialog(folder.Path(), QStringLiteral("gross.png"));
        Click(PictureButton(*form, 1, "Load"));
        QVERIFY(PictureOf(Picture(*form, 1))->Pixels != headerImage);
        // Refresh shows the recording again, and box 1 returns to the header's picture.
        Click(Button(*form, QStringLiteral("NavigatorRefresh")));
        QVERIFY(PictureOf(Picture(*form, 1))->Pixels == headerImage);
    }

    void aFileThatIsNoPictureIsReportedAndTheBoxKeepsItsPicture() {
        TestFolder folder;
        samplegen::SampleHeader header = MakeSample(recinfo::rkQuenWend, recinfo::tkSat);
        header.Previews.resize(1);
        const QString recording = folder.WriteRecording(QStringLiteral("film"), header);
        // The bytes open like a bitmap, but the rest is no picture, so loading must fail.
        folder.WriteText(QStringLiteral("kaputt.bmp"), QByteArrayLiteral("BM kein Bild"));
        const auto form = MakeMainForm(folder, {"vudodu", ToUtf8(recording)});
        const auto before = PictureOf(Picture(*form, 1));
        QVERIFY(before);
        MessageBoxCatcher messages;
        AnswerFileDialog(folder.Path(), QStringLiteral("kaputt.bmp"));
        Click(PictureButton(*form, 1, "Load"));
        QTRY_COMPARE(messages.Texts().size(), 1);
        QVERIFY2(messages.Texts()[0].startsWith(QStringLiteral("Das Bild „") + folder.File(QStringLiteral("kaputt.bmp")) +
                                                QStringLiteral("“ kann nicht geladen werden:")),
                 qPrintable(messages.Texts()[0]));
        // The failed load leaves the box's earlier picture in place.
        QVERIFY(PictureOf(Picture(*form, 1))->Pixels == before->Pixels);
    }

    void setFileTimeAsksFirstAndThenDatesEveryListedRecording() {
        // Header start times are read as local time in this zone: a summer start at 20:15 (CEST,
        // +2) is dated 18:15 UTC, and the winter one at 20:15 (CET, +1) 19:15 UTC.
        const vudodu::testing::ScopedEnv tz("TZ", "CET-1CEST,M3.5.0,M10.5.0/3");
        TestFolder folder;
        QStringList files;
        QStringList names;
        const std::uint32_t starts[] = {UnixTime(2020, 7, 1, 20, 15), UnixTime(2020, 1, 15, 20, 15),
                                        UnixTime(2020, 7, 2, 6, 0)};
        for (std::uint32_t start : starts) {
            samplegen::SampleHeader header = MakeSample(recinfo::rkQuenWend, recinfo::tkSat);
            header.Start = start;
            const QString base = QStringLiteral("film%1").arg(names.size() + 1);
            names << folder.WriteRecording(base, header);
            files << folder.File(base + QStringLiteral(".rec")) << folder.File(base + QStringLiteral(".rec.inf"));
        }
        // Aged first, so any file the command dates shows a new write time.
        Age(files);
        std::vector<std::string> arguments = {"vudodu"};
        for (const QString& name : names) arguments.push_back(ToUtf8(name));
        // Two that are skipped: a header without start time and an Enigma 2 event file.
        samplegen::SampleHeader noStart = MakeSample(recinfo::rkQuenWend, recinfo::tkSat);
        noStart.Start = 0;
        arguments.push_back(ToUtf8(folder.WriteRecording(QStringLiteral("ohne"), noStart)));
        // The event file's one event lies at the first start, yet the file is counted among the
        // skipped, not the dated.
        const samplegen::Bytes eit = samplegen::EnigmaEventFile(samplegen::GuideEvent(7, starts[0], 90, "Film", "", ""));
        folder.WriteText(QStringLiteral("enigma.eit"), QByteArray(reinterpret_cast<const char*>(eit.data()),
                                                                  static_cast<qsizetype>(eit.size())));
        arguments.push_back(folder.Utf8(QStringLiteral("enigma.eit")));
        const auto form = MakeMainForm(folder, arguments);
        QAbstractButton* setDates = Button(*form, QStringLiteral("SetFileTimeButton"));
        // The list holds recordings, so the button is enabled.
        QVERIFY(setDates->isEnabled());

        QString title, text;
        WhenModal([&title, &text](QWidget* modal) {
            title = modal->windowTitle();
            text = modal->findChild<QLabel*>(QStringLiteral("TextLabel"))->text();
            // The question keeps a fixed size of 401 x 161.
            QCOMPARE(modal->size(), QSize(401, 161));
            Click(modal->findChild<QPushButton*>(QStringLiteral("CancelButton")));
        });
        // Cancel dates nothing, so every file keeps kOldTime.
        Click(setDates);
        QCOMPARE(title, QStringLiteral("Dateidatum setzen"));
        // The count covers all five listed recordings, including the two that are skipped later.
        QCOMPARE(text, QStringLiteral("Die Dateien der 5 Aufnahmen der Liste erhalten die Startzeit ihrer Aufnahme als "
                                      "Änderungsdatum."));
        for (const QString& file : files) QCOMPARE(WriteTime(file), kOldTime);

        MessageBoxCatcher messages;
        // This time OK is pressed, and the three recordings with start times are dated.
        WhenModal([](QWidget* modal) { Click(modal->findChild<QPushButton*>(QStringLiteral("OkButton"))); });
        Click(setDates);
        const std::uint32_t utc[] = {UnixTime(2020, 7, 1, 18, 15), UnixTime(2020, 1, 15, 19, 15),
                                     UnixTime(2020, 7, 2, 4, 0)};
        for (int i = 0; i < files.size(); ++i)
            QCOMPARE(WriteTime(files[i]), times::UnixToFileTime(utc[i / 2]));
        // Success shows no message box, only the summary on the status line.
        QVERIFY(messages.Texts().isEmpty());
        QCOMPARE(form->findChild<QStatusBar*>(QStringLiteral("StatusLine"))->currentMessage(),
                 QStringLiteral("Dateidatum: 3 Aufnahmen datiert, 2 übersprungen (1 ohne Startzeit, "
                                "1 Enigma-2-Ereignisdatei)."));
    }

    void aRecordingWhoseFilesKeepTheirDatesIsNamedAfterwards() {
        TestFolder folder;
        samplegen::SampleHeader header = MakeSample(recinfo::rkQuenWend, recinfo::tkSat);
        const QString locked = folder.WriteRecording(QStringLiteral("gesperrt"), header);
        const QString free = folder.WriteRecording(QStringLiteral("frei"), header);
        const QString lockedHeader = folder.File(QStringLiteral("gesperrt.rec.inf"));
        // free is the list name WriteRecording returned, aged along with both files of the locked
        // recording.
        Age({lockedHeader, folder.File(QStringLiteral("gesperrt.rec")), free});
        // Declared after folder, so it is destroyed first and clears the flag before the temporary
        // folder is removed.
        const ImmutableFile immutable(lockedHeader);
        if (!immutable.Locked())
            QSKIP("this user or file system cannot lock a file against new times (on Windows only an access list "
                  "can, which these tests do not set)");
        const auto form = MakeMainForm(folder, {"vudodu", ToUtf8(locked), ToUtf8(free)});

        MessageBoxCatcher messages;
        WhenModal([](QWidget* modal) { Click(modal->findChild<QPushButton*>(QStringLiteral("OkButton"))); });
        Click(Button(*form, QStringLiteral("SetFileTimeButton")));
        // The one box names the locked recording and the file that failed, and nothing of the free
        // one.
        QTRY_COMPARE(messages.Texts().size(), 1);
        const QString text = messages.Texts()[0];
        QVERIFY2(text.contains(locked) && text.contains(QStringLiteral("gesperrt.rec.inf: ")), qPrintable(text));
        QVERIFY2(!text.contains(free), qPrintable(text));
        QCOMPARE(WriteTime(lockedHeader), kOldTime);
        // The other file of the same recording is still dated, and only the locked header keeps
        // its time.
        QVERIFY(WriteTime(folder.File(QStringLiteral("gesperrt.rec"))) != kOldTime);
        QVERIFY(WriteTime(free) != kOldTime);
    }

    void aPictureIsNeverSavedOverAFileOfTheRecordingOnShow() {
        TestFolder folder;
        samplegen::SampleHeader header = MakeSample(recinfo::rkQuenWend, recinfo::tkSat);
        header.Previews.resize(1);
        const QString recording = folder.WriteRecording(QStringLiteral("film"), header);
        const auto form = MakeMainForm(folder, {"vudodu", ToUtf8(recording)});
        QFile headerFile(recording + QStringLiteral(".inf"));
        QVERIFY(headerFile.open(QIODevice::ReadOnly));
        const QByteArray before = headerFile.readAll();
        headerFile.close();

        // Yes answers the replace question, so the refusal must come from the save itself.
        MessageBoxCatcher messages(QMessageBox::Yes);  // yes, replace it
        AnswerFileDialog(folder.Path(), QStringLiteral("film.rec.inf"));
        Click(PictureButton(*form, 1, "Save"));
        QTRY_VERIFY(!messages.Texts().isEmpty());
        // The last box refuses the header file, whose bytes then stay as they were.
        QCOMPARE(messages.Texts().back(), recording + QStringLiteral(".inf ist eine Datei der Aufnahme ") + recording +
                                              QStringLiteral(", einer Eingabe dieses Vorgangs, und wird nicht überschrieben."));
        QVERIFY(headerFile.open(QIODevice::ReadOnly));
        QCOMPARE(headerFile.readAll(), before);
    }

    // A database that was not read to its end writes nothing, and a bouquet
    // with more services is replaced only when the user says so.
    void channelListsKeepABouquetThatWouldBecomePoorer() {
        TestFolder folder;
        const QByteArray bouquet = "#NAME Favoriten (TV)\r\n#SERVICE 1:0:19:2B66:3F3:1:C00000:0:0:0:\r\n"
                                   "#SERVICE 1:0:2:2B6A:3F3:1:C00000:0:0:0:\r\n";
        folder.WriteText(QStringLiteral("userbouquet.favourites.tv"), bouquet);
        // Ends inside the services section, with no closing end line.
        const QByteArray head = "eDVB services /4/\ntransponders\nend\nservices\n2b66:00c00000:03f3:0001:25:0\nDas Erste HD\np:ARD\n";
        const auto form = MakeMainForm(folder);
        const auto bouquetText = [&] {
            QFile file(folder.File(QStringLiteral("userbouquet.favourites.tv")));
            return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
        };
        {
            // The catcher lives only for this block, so it has stopped before the loop's catchers
            // start.
            folder.WriteText(QStringLiteral("lamedb"), head);  // no "end" of the services
            MessageBoxCatcher messages;
            AnswerFileDialog(folder.Path(), QStringLiteral("lamedb"));
            Click(Button(*form, QStringLiteral("Button1")));
            QTRY_COMPARE(messages.Texts().size(), 1);
            QVERIFY(messages.Texts().front().contains(QStringLiteral("Die Senderdatenbank ist unvollständig")));
            QCOMPARE(bouquetText(), bouquet);
        }
        // Now the services section ends, and the database is complete.
        folder.WriteText(QStringLiteral("lamedb"), head + "end\n");
        // No first, then Yes, each run with a catcher of its own that gives that answer to the
        // question.
        for (const auto answer : {QMessageBox::No, QMessageBox::Yes}) {
            MessageBoxCatcher messages(answer);
            AnswerFileDialog(folder.Path(), QStringLiteral("lamedb"));
            Click(Button(*form, QStringLiteral("Button1")));
            // Each run shows two boxes, the question and then the result.
            QTRY_COMPARE(messages.Texts().size(), 2);
            QCOMPARE(messages.Texts().front(), QStringLiteral("„") + folder.File(QStringLiteral("userbouquet.favourites.tv")) +
                                                   QStringLiteral("“ enthält 2 Sender, die neue Liste nur 1.\nSoll die "
                                                                  "Datei trotzdem ersetzt werden?"));
            if (answer == QMessageBox::No) {
                QVERIFY(messages.Texts().back().endsWith(QStringLiteral("Die Datei wurde nicht ersetzt.")));
                QCOMPARE(bouquetText(), bouquet);
            } else {
                QCOMPARE(messages.Texts().back(), QStringLiteral("Abgleich beendet."));
                // Only the service found in lamedb, 2b66, stays, while 2B6A is not listed there
                // and is dropped.
                QCOMPARE(bouquetText(), QByteArray("#NAME Favoriten (TV)\r\n#SERVICE 1:0:19:2B66:3F3:1:C00000:0:0:0:\r\n"));
            }
        }
    }

    void channelListsWriteTheFavouritesAsTheCommandLineDoesAndTheTextList() {
        TestFolder folder;
        folder.MakeFolder(QStringLiteral("fenster"));
        folder.MakeFolder(QStringLiteral("befehl"));
        // Both services are in the database, on one transponder.
        const QByteArray database =
            "eDVB services /4/\ntransponders\n00c00000:03f3:0001\n\ts 11361750:22000000:0:2:192:2:0:1:2:0:2\n/\nend\n"
            "services\n2b66:00c00000:03f3:0001:25:0\nDas Erste HD\np:ARD\n2b6a:00c00000:03f3:0001:2:0\nBayern 3\np:BR\n"
            "end\nHave a lot of bugs!\n";
        // The master list puts 2B6A first, so the written favourites start with its service line.
        const QByteArray master = "1: Bayern 3 {00C0000103F32B6A} BR\r\n2: Das Erste HD {00C0000103F32B66} ARD\r\n";
        // The same inputs go into two folders, one for the window and one for the command line, so
        // neither run sees the other's output.
        for (const char* sub : {"fenster", "befehl"}) {
            folder.WriteText(QLatin1String(sub) + QStringLiteral("/lamedb"), database);
            folder.WriteText(QLatin1String(sub) + QStringLiteral("/ChannelList_TV.Master.txt"), master);
        }
        // A text list beside a master list in the same columns.
        folder.MakeFolder(QStringLiteral("text"));
        // The text list holds the master's two names in the other order, marked x and y.
        folder.WriteText(QStringLiteral("text/ChannelList_TV.Master.txt"), QByteArrayLiteral("     1Bayern 3\r\n     2Das Erste HD\r\n"));
        folder.WriteText(QStringLiteral("text/ChannelList_TV.txt"), QByteArrayLiteral("     xDas Erste HD\r\n     yBayern 3\r\n"));
        const auto form = MakeMainForm(folder);
        QAbstractButton* channelLists = Button(*form, QStringLiteral("Button1"));
        // The button needs no list of recordings and is enabled from the start.
        QVERIFY(channelLists->isEnabled());

        MessageBoxCatcher messages;
        AnswerFileDialog(folder.File(QStringLiteral("fenster")), QStringLiteral("lamedb"));
        Click(channelLists);
        // The one box reports the end of the run.
        QTRY_COMPARE(messages.Texts(), QStringList{QStringLiteral("Abgleich beendet.")});
        QProcess cli;
        // The command line gets the same database in its own folder, and the two bouquets must be
        // equal byte for byte.
        cli.start(QStringLiteral(VUDODU_CLI_PROGRAM), {QStringLiteral("channels"), folder.File(QStringLiteral("befehl/lamedb"))});
        QVERIFY(cli.waitForFinished());
        QCOMPARE(cli.exitCode(), 0);
        QFile window(folder.File(QStringLiteral("fenster/userbouquet.favourites.tv")));
        QFile command(folder.File(QStringLiteral("befehl/userbouquet.favourites.tv")));
        QVERIFY(window.open(QIODevice::ReadOnly) && command.open(QIODevice::ReadOnly));
        const QByteArray written = window.readAll();
        QCOMPARE(written, command.readAll());
        QVERIFY(written.startsWith("#NAME Favoriten (TV)\r\n#SERVICE 1:0:2:2B6A:"));

        AnswerFileDialog(folder.File(QStringLiteral("text")), QStringLiteral("ChannelList_TV.txt"));
        Click(channelLists);
        // The second run adds one more box.
        QTRY_COMPARE(messages.Texts().size(), 2);
        QFile reordered(folder.File(QStringLiteral("text/ChannelList_TV.txt2")));
        QVERIFY(reordered.open(QIODevice::ReadOnly));
        // ChannelList_TV.txt2 holds the text list in the master's order, the y line before the x
        // line, each line unchanged.
        QCOMPARE(reordered.readAll(), QByteArrayLiteral("     yBayern 3\r\n     xDas Erste HD\r\n"));
        settings::TypedStore store;
        std::error_code error;
        store = settings::ReadTypedStore(folder.Places().StoreFile, error).value_or(store);
        // The dialog's folder is stored as RecInfoDir.
        QVERIFY(store.ReadString(settings::kTemplatesKey, "RecInfoDir") == ToUtf8(folder.File(QStringLiteral("text"))));
    }
};

// Runs the test class through QTest and returns qExec's result to main.
int RunMainCommandsTests(int argc, char** argv) {
    MainCommandsTest test;
    return QTest::qExec(&test, argc, argv);
}

}  // namespace vudodu::gui::testing

#include "main_commands_test.moc"
