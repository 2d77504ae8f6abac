// A bus that has stopped answering, for the end-to-end tests: listens on a Unix socket and
// never takes a connection off it, like a stopped or wedged bus daemon.
//
//   stand_in_bus SOCKET           the silent socket alone
//   stand_in_bus --a11y SOCKET    also registers org.a11y.Bus on the session bus, naming the
//                                 silent socket as the accessibility bus
//
// Prints "ready" on stdout once everything is in place, then runs until it is ended.
#include <QCoreApplication>
#include <QDBusConnection>
#include <QObject>
#include <QString>

#include <cstdio>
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
    if (argc != 2 && !a11y) {
        std::fprintf(stderr, "usage: stand_in_bus [--a11y] SOCKET\n");
        return 2;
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
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.registerObject(QStringLiteral("/org/a11y/bus"), &launcher,
                            QDBusConnection::ExportAllSlots) ||
        !bus.registerService(QStringLiteral("org.a11y.Bus"))) {
        std::fprintf(stderr, "stand_in_bus: cannot register org.a11y.Bus\n");
        return 1;
    }
    ready();
    return app.exec();
}

#include "stand_in_bus.moc"
