#include "platform/command_channel.h"

#include "files/standard_streams.h"
#include "platform/runtime_folder.h"

#include <QFile>
#include <QSocketNotifier>
#include <QTimer>
#include <QtEndian>

#include <cerrno>
#include <cstring>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>
#include <utility>

namespace pinwell {

namespace {

// A command is its name, a zero byte and its argument in UTF-8, after the length
// of all that as four bytes, most significant first. The answer is one byte.
constexpr quint32 MaxMessageLength = 64 * 1024;
constexpr char Answer = 'k';
constexpr int AnswerWaitMs = 10000;
// How long a peer has to send its command, how many connections stay open at once,
// and how soon accepting is tried again when the program is out of descriptors.
constexpr int CommandWaitMs = 2000;
constexpr qsizetype MaxOpenConnections = 16;
constexpr int AcceptRetryMs = 200;

// Asks the kernel who is at the other end, so the answer does not depend on anything the peer
// sends. A failed query counts as a stranger.
bool peerIsOurUser(int descriptor) {
    ucred credentials{};
    socklen_t size = sizeof credentials;
    if (getsockopt(descriptor, SOL_SOCKET, SO_PEERCRED, &credentials, &size) != 0)
        return false;
    return credentials.uid == getuid();
}

// The name "new" with the argument "hi" makes a body of 3 + 1 + 2 = 6 bytes, sent as 0, 0, 0, 6
// and then the body.
QByteArray message(const QString& name, const QString& argument) {
    const QByteArray body = name.toUtf8() + '\0' + argument.toUtf8();
    QByteArray message(4, '\0');
    qToBigEndian(quint32(body.size()), message.data());
    return message + body;
}

// One send may take only part of the bytes, hence the loop. MSG_NOSIGNAL turns a peer that has
// gone away into an error return instead of a SIGPIPE that would end the process.
bool writeAll(int descriptor, const QByteArray& bytes) {
    qsizetype written = 0;
    while (written < bytes.size()) {
        const ssize_t n = send(descriptor, bytes.constData() + written,
                               size_t(bytes.size() - written), MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        written += n;
    }
    return true;
}

} // namespace

// One connection of a later start, read until its command is whole; the descriptor
// is closed when the peer goes. Plain descriptors, as for the listening socket: a
// socket class of Qt's would bring in its whole network library at every start.
class CommandPeer : public QObject {
public:
    CommandPeer(int descriptor, QObject* parent)
        : QObject(parent), descriptor(descriptor), readable(descriptor, QSocketNotifier::Read) {}
    ~CommandPeer() override { ::close(descriptor); }

    // Closes the connection now and lets the peer go once control is back in the
    // event loop, which may be telling of it right now.
    void drop() {
        readable.setEnabled(false);
        deleteLater();
    }

    const int descriptor;
    QSocketNotifier readable;
    QByteArray received;
};

QString commandSocketPath() {
    const QString folder = privateRuntimeFolder();
    if (folder.isEmpty())
        return {};
    return folder + QStringLiteral("/org.pinwell.Pinwell.socket");
}

CommandListener::CommandListener(QObject* parent) : QObject(parent) {}

CommandListener::~CommandListener() {
    for (CommandPeer* peer : std::exchange(open, {})) {
        peer->disconnect(this);
        delete peer;
    }
    if (listening >= 0)
        ::unlink(QFile::encodeName(path).constData());
    closeListening();
}

bool CommandListener::listen() {
    // Also called again after a socket failure, so whatever was open before is dropped first.
    closeListening();
    path = commandSocketPath();
    if (path.isEmpty())
        return false;
    const QByteArray encoded = QFile::encodeName(path);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const auto refuse = [&](const QString& reason) {
        printWarning(QStringLiteral("cannot listen for commands at %1: %2").arg(path, reason));
        closeListening();
        return false;
    };
    // Strictly shorter, because the zeroed remainder of sun_path has to supply the terminating
    // zero.
    if (size_t(encoded.size()) >= sizeof address.sun_path)
        return refuse(QStringLiteral("the path is too long for a socket"));
    std::memcpy(address.sun_path, encoded.constData(), size_t(encoded.size()));
    ::unlink(encoded.constData());
    listening = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    // A socket file left at the path would make bind fail, hence the unlink above. The mode is set
    // before ::listen, as connections are refused until then.
    if (listening < 0 ||
        ::bind(listening, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::chmod(encoded.constData(), 0700) != 0 || ::listen(listening, SOMAXCONN) != 0)
        return refuse(QString::fromLocal8Bit(strerror(errno)));
    incoming = new QSocketNotifier(listening, QSocketNotifier::Read, this);
    connect(incoming, &QSocketNotifier::activated, this, &CommandListener::acceptWaiting);
    return true;
}

void CommandListener::closeListening() {
    if (incoming) {
        incoming->setEnabled(false);
        incoming->deleteLater(); // it may be telling of a connection right now
        incoming = nullptr;
    }
    if (listening >= 0)
        ::close(listening);
    listening = -1;
}

void CommandListener::acceptWaiting() {
    for (;;) {
        const int descriptor = ::accept4(listening, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
        if (descriptor < 0) {
            if (errno == EINTR || errno == ECONNABORTED)
                continue;
            if (errno == EAGAIN || errno == EWOULDBLOCK)
                return;
            if (errno == EMFILE || errno == ENFILE || errno == ENOBUFS || errno == ENOMEM) {
                // Out of descriptors for now: the peers wait in the queue meanwhile.
                pauseAccepting();
                return;
            }
            printWarning(QStringLiteral("the command socket failed (%1); listening anew")
                             .arg(QString::fromLocal8Bit(strerror(errno))));
            listen();
            return;
        }
        if (!peerIsOurUser(descriptor)) {
            printWarning(QStringLiteral("refused a command from another user"));
            ::close(descriptor);
            continue;
        }
        auto* peer = new CommandPeer(descriptor, this);
        keep(peer);
        read(peer);
    }
}

void CommandListener::pauseAccepting() {
    // Connections still queued keep the descriptor readable, so an enabled notifier would fire
    // without pause until a descriptor came free.
    incoming->setEnabled(false);
    QTimer::singleShot(AcceptRetryMs, this, [this] {
        // Listening may have been closed during the wait.
        if (!incoming)
            return;
        incoming->setEnabled(true);
        acceptWaiting();
    });
}

void CommandListener::keep(CommandPeer* peer) {
    open.append(peer);
    connect(&peer->readable, &QSocketNotifier::activated, this, [this, peer] { read(peer); });
    connect(peer, &QObject::destroyed, this, [this, peer] { open.removeOne(peer); });
    // A peer that sends nothing does not keep its connection.
    QTimer::singleShot(CommandWaitMs, peer, [peer] { peer->drop(); });
    while (open.size() > MaxOpenConnections)
        open.takeFirst()->drop();
}

void CommandListener::read(CommandPeer* peer) {
    QByteArray& received = peer->received;
    for (;;) {
        char chunk[4096];
        const ssize_t n = ::recv(peer->descriptor, chunk, sizeof chunk, 0);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
            break;
        if (n <= 0 || received.size() + n > qsizetype(4 + MaxMessageLength)) {
            peer->drop(); // gone before its command was whole, or sending too much
            return;
        }
        received.append(chunk, n);
    }
    if (received.size() < 4)
        return;
    const quint32 length = qFromBigEndian<quint32>(received.constData());
    if (length > MaxMessageLength) {
        peer->drop();
        return;
    }
    if (received.size() < 4 + qsizetype(length))
        return;
    const QByteArray body = received.mid(4, length);
    const qsizetype zero = body.indexOf('\0');
    if (zero < 0) {
        peer->drop();
        return;
    }
    // Answer first: the command may end the program, and the sender waits only to
    // know that it arrived. One byte always fits in the socket's empty buffer.
    ::send(peer->descriptor, &Answer, 1, MSG_NOSIGNAL);
    peer->drop();
    emit commandReceived(QString::fromUtf8(body.left(zero)), QString::fromUtf8(body.mid(zero + 1)));
}

// Each Refused result sets *error, so error must not be null; NoListener leaves it untouched.
// NoListener also covers a peer that accepts the connection but gives no valid answer in time.
SendResult sendCommand(const QString& name, const QString& argument, QString* error) {
    const QString path = commandSocketPath();
    if (path.isEmpty()) {
        *error = QStringLiteral("no private run-time folder for the command socket");
        return SendResult::Refused;
    }
    const QByteArray encoded = QFile::encodeName(path);
    struct stat info {};
    // lstat does not follow a symbolic link, so a link at this path is refused below as not being
    // a socket.
    if (lstat(encoded.constData(), &info) != 0)
        return SendResult::NoListener;
    if (!S_ISSOCK(info.st_mode) || info.st_uid != getuid()) {
        *error = path + QStringLiteral(" is not a socket of this user; nothing was sent");
        return SendResult::Refused;
    }
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (size_t(encoded.size()) >= sizeof address.sun_path) {
        *error = path + QStringLiteral(": the path is too long for a socket");
        return SendResult::Refused;
    }
    std::memcpy(address.sun_path, encoded.constData(), size_t(encoded.size()));
    const int descriptor = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (descriptor < 0) {
        *error = QString::fromLocal8Bit(strerror(errno));
        return SendResult::Refused;
    }
    SendResult result = SendResult::NoListener;
    // Fails when the socket file has outlived its listener, which leaves the result at NoListener.
    if (connect(descriptor, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0) {
        // The file's owner was checked above; this checks the process actually serving it, before
        // the command is written.
        if (!peerIsOurUser(descriptor)) {
            *error = path + QStringLiteral(" is served by another user; nothing was sent");
            result = SendResult::Refused;
        } else if (writeAll(descriptor, message(name, argument))) {
            pollfd wait{descriptor, POLLIN, 0};
            char answer = 0;
            // poll also wakes when the peer closes without answering; read then returns 0 and the
            // command does not count as delivered.
            if (poll(&wait, 1, AnswerWaitMs) == 1 && read(descriptor, &answer, 1) == 1 &&
                answer == Answer)
                result = SendResult::Delivered;
        }
    }
    close(descriptor);
    return result;
}

} // namespace pinwell
