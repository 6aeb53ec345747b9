// One program per user: a second start hands its files to the first and ends.
#include <QFileInfo>
#include <QLocalSocket>
#include <QProcess>
#include <QTest>

#include "app/single_instance.h"
#include "filelist/hand_over.h"
#include "gui_test_support.h"
#include "qt/qt_text.h"

namespace vudodu::gui::testing {
namespace {

// Wraps the vector's bytes in a QByteArray of the same length, so an encoded hand-over can be
// compared with a frame built by hand.
QByteArray Bytes(const std::vector<std::uint8_t>& bytes) {
    return QByteArray(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size()));
}

// Builds a hand-over frame by hand: three 32-bit words, each written low byte first, then the
// data. The words are the value 77 (the same value the tests pass to EncodeHandOver), dwData and
// the data's length in bytes. With 10 bytes of data the frame is 12 + 10 = 22 bytes.
QByteArray Frame(std::uint32_t dwData, const QByteArray& data) {
    QByteArray frame;
    for (const std::uint32_t value : {77u, dwData, static_cast<std::uint32_t>(data.size())})
        for (int shift = 0; shift < 32; shift += 8) frame += static_cast<char>((value >> shift) & 0xFF);
    return frame + data;
}

// Takes the string's UTF-16 code units as raw bytes in the machine's byte order, two bytes per
// unit and no terminating zero, so callers add the zero unit themselves.
QByteArray Utf16Data(const QString& text) {
    return QByteArray(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
}

// Sends raw bytes to the first instance; its answer, or -1 when none came.
int SendRaw(const QByteArray& message, int waitMilliseconds = 5000) {
    // Returns -2 when no server accepts within 2 seconds, which keeps that case apart from a
    // server that answers nothing (-1).
    QLocalSocket socket;
    socket.connectToServer(SingleInstance::ServerName());
    if (!socket.waitForConnected(2000)) return -2;
    socket.write(message);
    socket.flush();
    // Waits until a full 4-byte answer is there or the server has dropped the connection,
    // whichever comes first, up to waitMilliseconds.
    static_cast<void>(QTest::qWaitFor([&] { return socket.bytesAvailable() >= 4 || socket.state() != QLocalSocket::ConnectedState; },
                    waitMilliseconds));
    const QByteArray answer = socket.readAll();
    // A dropped connection without an answer, a partial answer or extra bytes all count as no
    // answer.
    if (answer.size() != 4) return -1;
    // The answer is exactly 4 bytes here, and the optional from ReadHandOverAnswer is dereferenced
    // without a check.
    return static_cast<int>(*filelist::ReadHandOverAnswer(
        std::span(reinterpret_cast<const std::uint8_t*>(answer.constData()), 4)));
}

// The first instance of a test: listening, with a main window as receiver.
struct FirstInstance {
    // The members are built in declaration order before this body runs: the folder, then a main
    // window over it, then the instance. This means Form exists before the receiver lambda can
    // call it.
    FirstInstance() {
        const SingleInstance::StartResult start = Instance.Start(u"\"vudodu\"");
        // A stale server left by an earlier test would make this start a second instance, and
        // every later check would go wrong.
        QVERIFY(!start.InstanceFound);
        QVERIFY(Instance.IsFirst());
        // Counts every command line handed over and returns the window's verdict, which becomes
        // the answer the sender reads.
        Instance.SetReceiver([this](const std::u16string& text) {
            ++Received;
            return Form->ReceiveCommandLine(text);
        });
    }
    TestFolder Folder;
    std::unique_ptr<TMainForm> Form = MakeMainForm(Folder);
    SingleInstance Instance;
    int Received = 0;
};

// The second program inherits the test's output channels, so its messages appear in the test log,
// and it runs in folder so that relative file names resolve there.
void StartSecond(QProcess& process, const QString& folder, const QStringList& arguments) {
    process.setWorkingDirectory(folder);
    process.setProcessChannelMode(QProcess::ForwardedChannels);
    process.start(QStringLiteral(VUDODU_GUI_PROGRAM), arguments);
    QVERIFY(process.waitForStarted(10000));
}

// Asks the program to end, and kills it if it is still running after 10 seconds.
void Stop(QProcess& process) {
    process.terminate();
    if (!process.waitForFinished(10000)) process.kill();
}

}  // namespace

class SingleInstanceTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void aSecondStartWithAFileHandsItOverAndEnds() {
        FirstInstance first;
        first.Folder.WriteText(QStringLiteral("film.rec"));
        QProcess second;
        // The first instance must receive the absolute name, resolved against the second program's
        // working directory, as the comparison against Folder.File shows.
        StartSecond(second, first.Folder.Path(), {QStringLiteral("film.rec")});  // relative to its own folder
        // The second program must end by itself after handing over, with a normal exit and code 0.
        QTRY_VERIFY_WITH_TIMEOUT(second.state() == QProcess::NotRunning, 30000);
        QCOMPARE(second.exitStatus(), QProcess::NormalExit);
        QCOMPARE(second.exitCode(), 0);
        QCOMPARE(first.Received, 1);
        QCOMPARE(first.Form->Files().Count(), 1u);
        QCOMPARE(FromUtf8(first.Form->Files().Name(0)), first.Folder.File(QStringLiteral("film.rec")));
        QCOMPARE(first.Form->windowTitle(), first.Folder.File(QStringLiteral("film.rec")) + QStringLiteral(" - KV Info"));
    }

    void plusOneKeepsBothPrograms() {
        FirstInstance first;
        QProcess second;
        // "+1" asks for an instance of its own: the file still reaches the first window, yet the
        // second program keeps running and is stopped by hand.
        StartSecond(second, first.Folder.Path(), {QStringLiteral("+1"), first.Folder.File(QStringLiteral("film.rec"))});
        QTRY_COMPARE_WITH_TIMEOUT(first.Form->Files().Count(), std::size_t{1}, 30000);
        // The half-second pause lets the second program end if it were going to, before its state
        // is checked.
        QTest::qWait(500);
        QCOMPARE(second.state(), QProcess::Running);
        Stop(second);
    }

    void withoutParametersASecondWindowOpens() {
        FirstInstance first;
        QProcess second;
        StartSecond(second, first.Folder.Path(), {});
        // Without arguments the receiver is still called once, but no file is opened and the
        // second program stays running as a window of its own.
        QTRY_COMPARE_WITH_TIMEOUT(first.Received, 1, 30000);
        QTest::qWait(500);
        QCOMPARE(second.state(), QProcess::Running);
        QVERIFY(first.Form->Files().Empty());
        Stop(second);
    }

    void theSocketIsReachableByItsUserOnly() {
#ifdef Q_OS_WIN
        QSKIP("on Windows the socket is a named pipe, no file: Qt gives it an access list of the current user alone");
#endif
        FirstInstance first;
        // On Unix the server name is a socket file path, so its location and mode bits can be
        // checked like any file.
        const QFileInfo socket(SingleInstance::ServerName());
        QVERIFY(socket.exists());
        QVERIFY(socket.absoluteFilePath().startsWith(qEnvironmentVariable("XDG_RUNTIME_DIR")));
        const QFile::Permissions others = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther |
                                          QFile::WriteOther | QFile::ExeOther;
        // None of the group or other read, write or execute bits may be set; only the owner's bits
        // may remain.
        QCOMPARE(socket.permissions() & others, QFile::Permissions());
    }

    void onlyAValidMessageIsTaken() {
        FirstInstance first;
        const QString film = first.Folder.File(QStringLiteral("film.rec"));
        const QByteArray commandLine = Utf16Data(QStringLiteral("vudodu \"") + film + u'"');
        const QByteArray zero(2, '\0');
        const QByteArray valid = Frame(1, commandLine + zero);
        // The frame built by hand must equal what EncodeHandOver produces, so the malformed
        // variants below differ from a valid message in one point only.
        QCOMPARE(valid, Bytes(*filelist::EncodeHandOver(77, ToUtf16(QStringLiteral("vudodu \"") + film + u'"'))));

        // Each of these is refused with answer 0, and none of them may reach the receiver, as the
        // checks after the list confirm.
        QCOMPARE(SendRaw(Frame(2, commandLine + zero)), 0);           // not a command line
        QCOMPARE(SendRaw(Frame(1, commandLine)), 0);                  // no zero unit at the end
        QCOMPARE(SendRaw(Frame(1, zero)), 0);                         // nothing but the zero unit
        QCOMPARE(SendRaw(valid + QByteArray(1, '\0')), 0);            // bytes behind the frame
        // Keeps only the 12-byte header. Setting byte 10, the third byte of the length word, to
        // 0x7F makes the announced length at least 0x7F0000 = 8,323,072 bytes.
        QByteArray huge = valid.left(12);
        huge[10] = 0x7F;                                              // cbData beyond any command line
        QCOMPARE(SendRaw(huge), 0);
        // Twenty bytes are the 12-byte header plus 8 of the data, and the short 300 ms wait keeps
        // the test from stalling while the server waits for the rest.
        QCOMPARE(SendRaw(valid.left(20), 300), -1);  // a sender that gives up halfway gets no answer
        QVERIFY(first.Form->Files().Empty());
        QCOMPARE(first.Received, 0);

        // The same valid frame, now sent whole, is taken: answer 1, the receiver is called, and
        // the file opens.
        QCOMPARE(SendRaw(valid), 1);
        QCOMPARE(first.Form->Files().Count(), 1u);
        QCOMPARE(FromUtf8(first.Form->Files().Name(0)), film);
    }

    void withoutAMainWindowTheAnswerIsZero() {
        FirstInstance first;
        // With the receiver cleared, the instance still listens but has nothing to hand the
        // command line to.
        first.Instance.SetReceiver(nullptr);
        QCOMPARE(SendRaw(Bytes(*filelist::EncodeHandOver(77, u"vudodu film.rec"))), 0);
    }

    void aSocketLeftByACrashedProgramIsReplaced() {
#ifdef Q_OS_WIN
        QSKIP("on Windows the socket is a named pipe, which ends with its program: a crash leaves nothing behind");
#endif
        TestFolder folder;
        folder.WriteText(QStringLiteral("leftover"));
        // Puts an ordinary file where the socket would be, as a crashed program's leftover would
        // be.
        QVERIFY(QFile::copy(folder.File(QStringLiteral("leftover")), SingleInstance::ServerName()));
        SingleInstance instance;
        // Start must remove the leftover and listen itself instead of taking the file for a
        // running instance.
        QVERIFY(!instance.Start(u"vudodu").InstanceFound);
        QVERIFY(instance.IsFirst());
        // An answer of 0, rather than -1 or -2, shows that a server is listening at the name
        // again.
        QCOMPARE(SendRaw(Bytes(*filelist::EncodeHandOver(77, u"vudodu"))), 0);  // listening, no receiver yet
    }
};

// Runs every private slot of the test class and returns QTest's result, which is 0 only when all
// of them pass.
int RunSingleInstanceTests(int argc, char** argv) {
    SingleInstanceTest test;
    return QTest::qExec(&test, argc, argv);
}

}  // namespace vudodu::gui::testing

#include "single_instance_test.moc"
