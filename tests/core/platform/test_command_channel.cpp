// The command socket: a command reaches the listener whole, a socket left by a
// killed instance is taken over, and nothing is sent where the path is not ours.
#include "platform/command_channel.h"

#include <QtTest>

#include <future>
#include <poll.h>
#include <pwd.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

using namespace pinwell;

namespace {

// Sends from another thread: the sender waits for the answer, which the listener
// gives from this thread's event loop.
std::future<SendResult> sendLater(const QString& name, const QString& argument, QString* error) {
    // The strings are copied into the thread, but `error` is copied only as a pointer. The QString
    // behind it must outlive the call and should not be read before finish() returns.
    return std::async(std::launch::async, [=] { return sendCommand(name, argument, error); });
}

// Waits in steps of 10 ms and runs the event loop between them. Calling get() straight away would
// block the very thread in which the listener has to answer.
SendResult finish(std::future<SendResult>& sending) {
    while (sending.wait_for(std::chrono::milliseconds(10)) != std::future_status::ready)
        QCoreApplication::processEvents();
    return sending.get();
}

// A listening socket at path as a killed instance leaves it: bound, then closed.
void leaveDeadSocket(const QByteArray& path) {
    const int descriptor = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // Cuts a path that is too long for sun_path and always ends it with a zero byte.
    qstrncpy(address.sun_path, path.constData(), sizeof address.sun_path);
    QCOMPARE(bind(descriptor, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    QCOMPARE(listen(descriptor, 1), 0);
    // Closing does not remove the name, so the socket file stays with nobody behind it and a
    // connection to it is refused.
    close(descriptor);
}

} // namespace

class CommandChannelTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void commandArrivesWhole();
    void deadSocketIsTakenOver();
    void pathNotOursIsRefused_data();
    void pathNotOursIsRefused();

private:
    QTemporaryDir runtime;
};

void CommandChannelTest::init() {
    QVERIFY(QFile::setPermissions(runtime.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                      QFileDevice::ExeOwner));
    // commandSocketPath() lies in this folder, so the tests cannot meet the socket of a running
    // instance.
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));
    // The tests share one folder. A file or socket left by the test before would make a plain
    // bind() fail.
    QFile::remove(commandSocketPath());
}

void CommandChannelTest::commandArrivesWhole() {
    QCOMPARE(commandSocketPath(), runtime.path() + "/org.pinwell.Pinwell.socket");
    CommandListener listener;
    QVERIFY(listener.listen());
    struct stat info {};
    // lstat() looks at the name itself, so a link to some other file would not pass for the
    // socket.
    QCOMPARE(lstat(QFile::encodeName(commandSocketPath()).constData(), &info), 0);
    QCOMPARE(info.st_mode & 0077, 0u);

    QSignalSpy received(&listener, &CommandListener::commandReceived);
    // The 1024 Cyrillic letters take 2048 bytes in UTF-8, so characters and bytes differ in
    // number. A reader that stopped at the line break would lose the last word.
    const QString text = QString(1024, QChar(0x0442)) + "\r\nпривет";
    QString error;
    auto sending = sendLater(QStringLiteral("new-note-text"), text, &error);
    QCOMPARE(finish(sending), SendResult::Delivered);
    // One signal for one command, so the long text did not arrive in pieces.
    QCOMPARE(received.size(), 1);
    QCOMPARE(received.at(0).at(0).toString(), QStringLiteral("new-note-text"));
    QCOMPARE(received.at(0).at(1).toString(), text);
}

void CommandChannelTest::deadSocketIsTakenOver() {
    const QByteArray path = QFile::encodeName(commandSocketPath());
    leaveDeadSocket(path);
    QString error;
    // The socket file exists and belongs to this user, so the result is NoListener and not
    // Refused: nobody answers, and the caller may take over.
    QCOMPARE(sendCommand(QStringLiteral("quit"), QString(), &error), SendResult::NoListener);

    CommandListener listener;
    // A plain bind() fails while the name exists, so listen() has to clear the dead socket away
    // first.
    QVERIFY(listener.listen());
    QSignalSpy received(&listener, &CommandListener::commandReceived);
    auto sending = sendLater(QStringLiteral("show-all"), QString(), &error);
    QCOMPARE(finish(sending), SendResult::Delivered);
    QCOMPARE(received.size(), 1);
}

void CommandChannelTest::pathNotOursIsRefused_data() {
    QTest::addColumn<bool>("asNobody");
    QTest::newRow("a plain file") << false;
    QTest::newRow("another user's socket") << true;
}

void CommandChannelTest::pathNotOursIsRefused() {
    QFETCH(bool, asNobody);
    const QByteArray path = QFile::encodeName(commandSocketPath());
    int listening = -1;
    if (asNobody) {
        if (geteuid() != 0)
            QSKIP("needs root to give the socket to another user");
        // Listening, so that only the owner check can keep the command from it.
        listening = socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        qstrncpy(address.sun_path, path.constData(), sizeof address.sun_path);
        QCOMPARE(bind(listening, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
        QCOMPARE(listen(listening, 1), 0);
        const passwd* nobody = getpwnam("nobody");
        QVERIFY(nobody);
        // Done after bind(), which creates the socket in the name of the calling user. Only root
        // may give a file to somebody else.
        QCOMPARE(lchown(path.constData(), nobody->pw_uid, nobody->pw_gid), 0);
    } else {
        QFile file(commandSocketPath());
        // Opening for writing is enough to create an empty plain file at the socket's path.
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    QString error;
    QCOMPARE(sendCommand(QStringLiteral("quit"), QString(), &error), SendResult::Refused);
    QVERIFY2(error.contains(QStringLiteral("not a socket of this user")), qPrintable(error));
    if (listening >= 0) {
        pollfd pending{listening, POLLIN, 0};
        // A waiting connection would make the listening socket readable and poll() return 1. The
        // timeout of 0 asks without waiting, as sendCommand() has already returned.
        QCOMPARE(poll(&pending, 1, 0), 0); // nobody connected
        close(listening);
    }
}

QTEST_GUILESS_MAIN(CommandChannelTest)
#include "test_command_channel.moc"
