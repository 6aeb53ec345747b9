/*
 * Keeps one instance per user by way of a local socket and a lock file beside it. Start holds the
 * lock while it tries to connect; if a server answers, the command line goes over as one frame and
 * the four-byte answer comes back in StartResult, otherwise this process removes any stale socket
 * and listens. As first instance, each connection is served separately: its bytes build up until a
 * frame is complete or rejected, receiver_ decides, and the answer goes back before the connection
 * closes. Stop clears the receiver before closing the server, so nothing arrives after the main
 * window is gone.
 */
#include "app/single_instance.h"

#include <QCoreApplication>
#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QPointer>
#include <QStandardPaths>
#include <QTimer>

#include <vector>

#include "filelist/hand_over.h"

namespace vudodu::gui {
namespace {

using filelist::FrameStatus;

constexpr int kConnectMilliseconds = 2000;
// tryLock gives up after this long; Start then still tries to connect, but without the lock it
// never listens.
constexpr int kLockMilliseconds = 10000;
// A first instance answers once it has added the files; a large folder walk
// takes its time.
constexpr int kAnswerMilliseconds = 60000;
// A sender that stops writing in the middle of a message is dropped.
constexpr int kMessageMilliseconds = 10000;

// Falls back to the temp folder when the platform reports no runtime folder.
QString RuntimeFolder() {
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    return folder.isEmpty() ? QDir::tempPath() : folder;
}

// A view of the array's own storage, not a copy: it is valid only while data lives and is not
// changed.
std::span<const std::uint8_t> Bytes(const QByteArray& data) {
    return {reinterpret_cast<const std::uint8_t*>(data.constData()), static_cast<std::size_t>(data.size())};
}

QByteArray ToByteArray(std::span<const std::uint8_t> bytes) {
    return QByteArray(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size()));
}

// Waits for the answer of the first instance: four bytes, then the end.
std::uint32_t ReadAnswer(QLocalSocket& socket) {
    // The loop ends once four bytes are in, or after a wait of kAnswerMilliseconds with no data;
    // an answer that cannot be read counts as 0.
    QByteArray answer;
    while (answer.size() < 4 && socket.waitForReadyRead(kAnswerMilliseconds)) answer += socket.readAll();
    answer += socket.readAll();
    return filelist::ReadHandOverAnswer(Bytes(answer)).value_or(0);
}

}  // namespace

SingleInstance::SingleInstance(QObject* parent) : QObject(parent) {}

SingleInstance::~SingleInstance() { Stop(); }

QString SingleInstance::ServerName() { return RuntimeFolder() + u'/' + QLatin1String(kInstanceGuid); }

SingleInstance::StartResult SingleInstance::Start(const std::u16string& commandLine) {
    StartResult result;
    // The lock is released when this object leaves scope at the end of Start, so it covers both
    // the connection attempt and the listen.
    QLockFile lock(ServerName() + QLatin1String(".lock"));
    const bool locked = lock.tryLock(kLockMilliseconds);

    QLocalSocket socket;
    socket.connectToServer(ServerName());
    if (socket.waitForConnected(kConnectMilliseconds)) {
        result.InstanceFound = true;
        // An empty command line, or one EncodeHandOver returns no frame for, is not sent; Answer
        // then stays 0.
        const auto frame = commandLine.empty() ? std::nullopt
                                               : filelist::EncodeHandOver(
                                                     static_cast<std::uint32_t>(QCoreApplication::applicationPid()),
                                                     commandLine);
        if (frame) {
            socket.write(ToByteArray(*frame));
            // waitForBytesWritten returns false when nothing is left to write, so an empty write
            // queue also counts as sent.
            if (socket.waitForBytesWritten(kConnectMilliseconds) || socket.bytesToWrite() == 0)
                result.Answer = ReadAnswer(socket);
        }
        socket.disconnectFromServer();
        return result;
    }
    if (!locked) return result;  // another program is starting: stay a further instance

    // Nobody listens: a socket file left by a program that crashed goes.
    QLocalServer::removeServer(ServerName());
    server_ = std::make_unique<QLocalServer>();
    // Only the current user may connect.
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    // If listening fails, server_ stays null and IsFirst is false: the program runs on without
    // receiving hand-overs.
    if (!server_->listen(ServerName())) {
        server_.reset();
        return result;
    }
    connect(server_.get(), &QLocalServer::newConnection, this, &SingleInstance::AcceptConnections);
    return result;
}

bool SingleInstance::IsFirst() const { return server_ != nullptr; }

void SingleInstance::SetReceiver(Receiver receiver) { receiver_ = std::move(receiver); }

void SingleInstance::Stop() {
    receiver_ = nullptr;
    if (!server_) return;
    server_->close();
    server_.reset();
}

// One newConnection signal can stand for several pending connections, so all are taken.
void SingleInstance::AcceptConnections() {
    while (QLocalSocket* socket = server_->nextPendingConnection()) Serve(socket);
}

void SingleInstance::Serve(QLocalSocket* socket) {
    auto received = std::make_shared<QByteArray>();
    auto* timeout = new QTimer(socket);
    timeout->setSingleShot(true);
    // The timer is started once and not restarted on readyRead, so the whole message must arrive
    // within kMessageMilliseconds.
    connect(timeout, &QTimer::timeout, socket, &QLocalSocket::abort);
    // The socket deletes itself once disconnected, after an abort or after the answer; the timer
    // goes with it as its child.
    connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
    connect(socket, &QLocalSocket::readyRead, this, [this, socket, received, timeout] {
        *received += socket->readAll();
        const filelist::HandOverFrame frame = filelist::ReadHandOverFrame(Bytes(*received));
        if (frame.Status == FrameStatus::Incomplete) return;
        timeout->stop();
        // Drops this lambda's connection, so later bytes on the socket are ignored.
        socket->disconnect(this);  // one message per connection
        // A rejected frame, a missing receiver or a message CommandLineOf refuses is answered 0.
        std::uint32_t answer = 0;
        if (frame.Status == FrameStatus::Complete && receiver_) {
            if (const auto commandLine = filelist::CommandLineOf(frame.Message)) {
                // The receiver may show messages and so run the event loop;
                // the socket must outlive that.
                QPointer<QLocalSocket> guard(socket);
                answer = receiver_(*commandLine) ? 1 : 0;
                // The socket was deleted while the receiver ran, so no answer can be written.
                if (!guard) return;
            }
        }
        socket->write(ToByteArray(filelist::EncodeHandOverAnswer(answer)));
        socket->flush();
        socket->disconnectFromServer();
    });
    timeout->start(kMessageMilliseconds);
}

}  // namespace vudodu::gui
