// Stand-ins for the end-to-end tests: a bus that has stopped answering, which listens on a
// Unix socket and never takes a connection off it, like a stopped or wedged bus daemon; a
// bus that answers late, like a healthy one on a loaded machine; and the desktop portal's
// link opener.
//
//   stand_in_bus SOCKET               the silent socket alone
//   stand_in_bus --a11y SOCKET        also registers org.a11y.Bus on the session bus, naming
//                                     the silent socket as the accessibility bus
//   stand_in_bus --late MS SOCKET BUS relays each connection on SOCKET to the bus listening
//                                     on the socket file BUS, holding back the bus's first
//                                     answer MS milliseconds
//   stand_in_bus --portal FILE        registers the desktop portal on the session bus; each
//                                     link it is asked to open goes on a line of FILE
//
// Prints "ready" on stdout once everything is in place, then runs until it is ended.
#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusObjectPath>
#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <QObject>
#include <QString>
#include <QTimer>
#include <QVariantMap>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <utility>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

// The accessibility bus launcher's one method a toolkit calls.
class AccessibilityBusLauncher : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.a11y.Bus")

public:
    explicit AccessibilityBusLauncher(QString address) : m_address(std::move(address)) {}

public slots:
    QString GetAddress() const { return m_address; }

private:
    QString m_address;
};

// The portal's link opener, which sandboxed programs use instead of starting a browser.
class OpenUriPortal : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.OpenURI")

public:
    explicit OpenUriPortal(const QString &record) : m_record(record) {}

public slots:
    QDBusObjectPath OpenURI(const QString &parentWindow, const QString &uri,
                            const QVariantMap &options)
    {
        Q_UNUSED(parentWindow);
        Q_UNUSED(options);
        if (m_record.isOpen() || m_record.open(QIODevice::Append | QIODevice::Text)) {
            m_record.write(uri.toUtf8() + '\n');
            m_record.flush();
        }
        return QDBusObjectPath(QStringLiteral("/org/freedesktop/portal/desktop/request/1/t"));
    }

private:
    QFile m_record;
};

// Relays every connection to the real bus; the bus's answers reach the client only once
// the delay is over.
class LateBus : public QObject {
public:
    LateBus(QString busSocket, int delayMs) : m_busSocket(std::move(busSocket)), m_delayMs(delayMs)
    {
        connect(&m_server, &QLocalServer::newConnection, this, &LateBus::relayNewConnections);
    }
    bool listen(const QString &socket) { return m_server.listen(socket); }

private:
    void relayNewConnections()
    {
        while (QLocalSocket *client = m_server.nextPendingConnection()) {
            auto *bus = new QLocalSocket(client);
            auto *held = new QTimer(client);
            held->setSingleShot(true);
            const auto toClient = [client, bus, held] {
                if (!held->isActive())
                    client->write(bus->readAll());
            };
            connect(held, &QTimer::timeout, client, toClient);
            connect(bus, &QLocalSocket::readyRead, client, toClient);
            connect(client, &QLocalSocket::readyRead, bus,
                    [client, bus] { bus->write(client->readAll()); });
            connect(bus, &QLocalSocket::disconnected, client, &QLocalSocket::disconnectFromServer);
            connect(client, &QLocalSocket::disconnected, client, &QObject::deleteLater);
            held->start(m_delayMs);
            bus->connectToServer(m_busSocket);
            bus->write(client->readAll());
        }
    }

    QLocalServer m_server;
    QString m_busSocket;
    int m_delayMs;
};

bool serve(QObject *object, const QString &path, const QString &service)
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (bus.registerObject(path, object, QDBusConnection::ExportAllSlots) &&
        bus.registerService(service))
        return true;
    std::fprintf(stderr, "stand_in_bus: cannot register %s\n", qPrintable(service));
    return false;
}

bool listenSilently(const char *path)
{
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (std::strlen(path) >= sizeof address.sun_path)
        return false;
    std::strcpy(address.sun_path, path);
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    return fd >= 0 && bind(fd, reinterpret_cast<sockaddr *>(&address), sizeof address) == 0 &&
           listen(fd, 64) == 0;
}

void ready()
{
    std::puts("ready");
    std::fflush(stdout);
}

} // namespace

int main(int argc, char *argv[])
{
    const bool a11y = argc == 3 && std::strcmp(argv[1], "--a11y") == 0;
    const bool portal = argc == 3 && std::strcmp(argv[1], "--portal") == 0;
    const bool late = argc == 5 && std::strcmp(argv[1], "--late") == 0;
    if (argc != 2 && !a11y && !portal && !late) {
        std::fprintf(stderr, "usage: stand_in_bus [--a11y] SOCKET | --late MS SOCKET BUS | "
                             "--portal FILE\n");
        return 2;
    }
    if (late) {
        QCoreApplication app(argc, argv);
        LateBus relay(QString::fromLocal8Bit(argv[4]), std::atoi(argv[2]));
        if (!relay.listen(QString::fromLocal8Bit(argv[3]))) {
            std::fprintf(stderr, "stand_in_bus: cannot listen on %s\n", argv[3]);
            return 1;
        }
        ready();
        return app.exec();
    }
    if (portal) {
        QCoreApplication app(argc, argv);
        OpenUriPortal opener(QString::fromLocal8Bit(argv[2]));
        if (!serve(&opener, QStringLiteral("/org/freedesktop/portal/desktop"),
                   QStringLiteral("org.freedesktop.portal.Desktop")))
            return 1;
        ready();
        return app.exec();
    }
    const char *socketPath = argv[argc - 1];
    if (!listenSilently(socketPath)) {
        std::perror("stand_in_bus: cannot listen");
        return 1;
    }
    if (!a11y) {
        ready();
        for (;;)
            pause();
    }

    QCoreApplication app(argc, argv);
    AccessibilityBusLauncher launcher(QStringLiteral("unix:path=") +
                                      QString::fromLocal8Bit(socketPath));
    if (!serve(&launcher, QStringLiteral("/org/a11y/bus"), QStringLiteral("org.a11y.Bus")))
        return 1;
    ready();
    return app.exec();
}

#include "stand_in_bus.moc"
