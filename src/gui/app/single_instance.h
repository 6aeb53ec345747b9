#pragma once
// One program per user: the first instance listens on a local socket named
// after the program's fixed GUID in the user's runtime folder; a later one
// hands its command line over (see filelist/hand_over.h) and usually ends.
// Looking for the first instance and becoming it happen under a lock file,
// so two programs started at the same moment do not both become the first.

#include <QObject>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

class QLocalServer;
class QLocalSocket;

namespace vudodu::gui {

inline constexpr char kInstanceGuid[] = "{6D2C3F0A-8E4B-4F6B-9B1E-5A7C2D9E4F13}";

class SingleInstance : public QObject {
    Q_OBJECT

public:
    // Takes a handed-over command line; returns whether it was taken.
    using Receiver = std::function<bool(const std::u16string& commandLine)>;

    struct StartResult {
        bool InstanceFound = false;  // a first instance was running
        std::uint32_t Answer = 0;    // its answer to the hand-over; 0 when none came
    };

    explicit SingleInstance(QObject* parent = nullptr);
    ~SingleInstance() override;

    // The socket's full name: the GUID in the user's runtime folder.
    static QString ServerName();

    // Hands commandLine to a running first instance, or becomes the first
    // instance when none runs. A command line that cannot be handed over
    // (empty: it could not be written) is not sent; the answer is then 0.
    StartResult Start(const std::u16string& commandLine);

    // Whether this process listens as the first instance.
    bool IsFirst() const;
    // The receiver of hand-overs while the main window exists; without one
    // every hand-over is answered 0.
    void SetReceiver(Receiver receiver);
    // Stops listening and removes the socket.
    void Stop();

private:
    void AcceptConnections();
    void Serve(QLocalSocket* socket);

    std::unique_ptr<QLocalServer> server_;
    Receiver receiver_;
};

}  // namespace vudodu::gui
