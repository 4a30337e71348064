// Commands from a later start of the program to the instance that runs: a local
// socket in the private run-time folder, so that only the same user reaches it.
#pragma once

#include <QList>
#include <QObject>
#include <QString>

class QSocketNotifier;

namespace pinwell {

class CommandPeer;

// "<private run-time folder>/org.pinwell.Pinwell.socket"; empty when there is no
// private folder to put it in.
QString commandSocketPath();

// The running instance's end. Whoever connects cannot hold the program's descriptors:
// a peer gets a moment to send its command, and only the newest few connections stay
// open, so that the notes file can always be written.
class CommandListener : public QObject {
    Q_OBJECT
public:
    explicit CommandListener(QObject* parent = nullptr);
    ~CommandListener() override;

    // Only for the holder of the instance lock: whatever lies at the socket's path
    // then was left by an instance that is gone, and is replaced.
    bool listen();

signals:
    // Emitted once for each command of a peer of our own user id.
    void commandReceived(const QString& name, const QString& argument);

private:
    void acceptWaiting();
    void pauseAccepting();
    void keep(CommandPeer* peer);
    void read(CommandPeer* peer);
    void closeListening();

    QString path;
    int listening = -1;
    QSocketNotifier* incoming = nullptr;
    QList<CommandPeer*> open; // oldest first
};

// The later start's end. Delivered: the instance took the command and answered.
// NoListener: nothing listens at the path (no instance, or one still starting).
// Refused: what listens there is not ours; error says why.
enum class SendResult { Delivered, NoListener, Refused };
SendResult sendCommand(const QString& name, const QString& argument, QString* error);

} // namespace pinwell
