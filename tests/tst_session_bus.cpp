// The check of the session and accessibility buses before Qt connects to them: against
// local sockets that never answer, answer, hang up, or speak just enough of a bus.
#include "SessionBusCheck.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <string>
#include <thread>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

using namespace std::chrono_literals;
using session_bus::Answer;

namespace {

// What a test server does with each connection it is given.
enum class Server {
    None,     // no socket at all
    Silent,   // listens and never accepts
    Full,     // listens with a full queue of connections nobody accepts
    HangsUp,  // accepts and closes at once
    Answers,  // answers the handshake with OK and says no more
    Late,     // like A11yBus, after lateAnswer: a healthy bus on a loaded machine
    Rejects,  // answers the handshake with REJECTED
    A11yBus,  // a session bus whose accessibility service names an address
    NoA11y,   // a session bus without an accessibility service
    BigEndian // like A11yBus, with replies in big-endian byte order
};

} // namespace

Q_DECLARE_METATYPE(Server)
Q_DECLARE_METATYPE(Answer)

namespace {

const std::string a11yAddress = "unix:path=/run/user/1000/at-spi/bus_0";
constexpr std::chrono::milliseconds lateAnswer{300};

void appendUint32(std::string &out, std::uint32_t value, bool bigEndian)
{
    for (int i = 0; i < 4; ++i)
        out += char(value >> (bigEndian ? 24 - 8 * i : 8 * i));
}

void align(std::string &out, std::size_t to)
{
    out.resize((out.size() + to - 1) / to * to, '\0');
}

// A reply, signal or error as a bus sends it, with at most one string argument.
std::string busMessage(bool bigEndian, char type, std::uint32_t replySerial,
                       const std::string &name, const std::string &argument)
{
    std::string fields;
    auto field = [&](char code, char valueType, const std::string &value) {
        align(fields, 8);
        fields += {code, '\1', valueType, '\0'};
        if (valueType == 'g') {
            fields += char(value.size()) + value + '\0';
        } else if (valueType == 'u') {
            appendUint32(fields, replySerial, bigEndian);
        } else {
            align(fields, 4);
            appendUint32(fields, std::uint32_t(value.size()), bigEndian);
            fields += value + '\0';
        }
    };
    if (replySerial)
        field(5, 'u', {});
    if (type == 3)
        field(4, 's', name);
    if (type == 4) {
        field(1, 'o', "/org/freedesktop/DBus");
        field(2, 's', "org.freedesktop.DBus");
        field(3, 's', name);
    }
    std::string body;
    if (!argument.empty()) {
        field(8, 'g', "s");
        appendUint32(body, std::uint32_t(argument.size()), bigEndian);
        body += argument + '\0';
    }
    std::string message{bigEndian ? 'B' : 'l', type, '\0', '\1'};
    appendUint32(message, std::uint32_t(body.size()), bigEndian);
    appendUint32(message, 7, bigEndian);
    appendUint32(message, std::uint32_t(fields.size()), bigEndian);
    message += fields;
    align(message, 8);
    return message + body;
}

// Reads from a socket until `text` has arrived; false when the peer closes first.
bool readUntil(int fd, std::string &received, const std::string &text)
{
    char chunk[1024];
    while (received.find(text) == std::string::npos) {
        const ssize_t got = recv(fd, chunk, sizeof chunk, 0);
        if (got <= 0)
            return false;
        received.append(chunk, std::size_t(got));
    }
    return true;
}

void serve(int client, Server kind, const std::string &named)
{
    std::string received;
    if (!readUntil(client, received, "\r\n"))
        return;
    if (kind == Server::Late)
        std::this_thread::sleep_for(lateAnswer);
    const std::string line =
        kind == Server::Rejects ? "REJECTED EXTERNAL\r\n" : "OK 0123456789abcdef\r\n";
    send(client, line.data(), line.size(), MSG_NOSIGNAL);
    if (kind == Server::Answers || kind == Server::Rejects ||
        !readUntil(client, received, "GetAddress"))
        return;
    const bool big = kind == Server::BigEndian;
    std::string replies =
        busMessage(big, 2, 1, {}, ":1.7") + busMessage(big, 4, 0, "NameAcquired", ":1.7");
    replies += kind == Server::NoA11y
                   ? busMessage(big, 3, 2, "org.freedesktop.DBus.Error.ServiceUnknown", {})
                   : busMessage(big, 2, 2, {}, named);
    send(client, replies.data(), replies.size(), MSG_NOSIGNAL);
}

// A Unix socket server on a path or an abstract name, serving each connection in turn on a
// thread of its own until it is destroyed.
class TestServer {
public:
    TestServer(const std::string &name, bool abstract, Server kind, std::string named = a11yAddress)
        : m_kind(kind), m_named(std::move(named))
    {
        if (kind == Server::None)
            return;
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::copy(name.begin(), name.end(), address.sun_path + (abstract ? 1 : 0));
        const auto length = socklen_t(offsetof(sockaddr_un, sun_path) + name.size() + 1);
        m_fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        QVERIFY(bind(m_fd, reinterpret_cast<sockaddr *>(&address), length) == 0);
        QVERIFY(listen(m_fd, kind == Server::Full ? 0 : 8) == 0);
        if (kind == Server::Full) {
            // The queue holds one connection more than the backlog given to listen().
            m_waiting = socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
            QVERIFY(connect(m_waiting, reinterpret_cast<sockaddr *>(&address), length) == 0);
        }
        if (kind != Server::Silent && kind != Server::Full)
            m_thread = std::thread([this] { acceptEach(); });
    }
    ~TestServer()
    {
        if (m_fd >= 0)
            shutdown(m_fd, SHUT_RDWR); // wakes accept()
        if (m_thread.joinable())
            m_thread.join();
        for (const int fd : {m_fd, m_waiting})
            if (fd >= 0)
                close(fd);
    }

private:
    void acceptEach()
    {
        for (int client; (client = accept(m_fd, nullptr, nullptr)) >= 0; close(client)) {
            if (m_kind == Server::HangsUp)
                continue;
            serve(client, m_kind, m_named);
            // Lets the client finish before the next connection is taken.
            char rest[256];
            while (recv(client, rest, sizeof rest, 0) > 0) {
            }
        }
    }

    Server m_kind;
    std::string m_named;
    int m_fd = -1;
    int m_waiting = -1;
    std::thread m_thread;
};

// A silent bus costs the whole wait, so tests keep it short; an answer ends the wait at
// once, so tests give it plenty of time, even on a loaded machine.
std::chrono::milliseconds waitFor(bool expectSilence)
{
    return expectSilence ? 100ms : 10s;
}

class Environment {
public:
    explicit Environment(const char *name) : m_name(name)
    {
        if (const char *value = std::getenv(name))
            m_saved = value;
    }
    ~Environment()
    {
        if (m_saved)
            setenv(m_name, m_saved->c_str(), 1);
        else
            unsetenv(m_name);
    }
    void set(const QString &value)
    {
        if (value.isNull())
            unsetenv(m_name);
        else
            setenv(m_name, value.toLocal8Bit().constData(), 1);
    }
    QString value() const { return QString::fromLocal8Bit(std::getenv(m_name)); }

private:
    const char *m_name;
    std::optional<std::string> m_saved;
};

} // namespace

class TestSessionBus : public QObject {
    Q_OBJECT

private slots:
    void init();
    void probe_data();
    void probe();
    void accessibilityBusAddress_data();
    void accessibilityBusAddress();
    void lateBusIsNotSilent_data();
    void lateBusIsNotSilent();
    void startWithoutSilentBuses_data();
    void startWithoutSilentBuses();

private:
    // Replaces {path} and {abstract} with the test's socket, {a11y} with a second socket
    // and {dir} with the test's directory; null stays null, for an unset variable.
    QString expand(QString address) const;

    QTemporaryDir m_dir;
    int m_row = 0;
    std::string m_socketPath;
    std::string m_abstractName;
};

void TestSessionBus::init()
{
    QVERIFY(m_dir.isValid());
    // A socket file stays after its server is gone, so every row gets a new one. A comma
    // in the name has to be escaped in an address.
    ++m_row;
    m_socketPath = m_dir.filePath(QStringLiteral("bus,%1").arg(m_row)).toStdString();
    m_abstractName = "tst_session_bus-" + std::to_string(getpid()) + "-" + std::to_string(m_row);
}

QString TestSessionBus::expand(QString address) const
{
    if (address.isNull())
        return address;
    auto escaped = [](const std::string &path) {
        return QString::fromStdString(path).replace(u',', QStringLiteral("%2c"));
    };
    return address.replace(QStringLiteral("{path}"), escaped(m_socketPath))
        .replace(QStringLiteral("{a11y}"), escaped(m_socketPath + "-a11y"))
        .replace(QStringLiteral("{abstract}"), QString::fromStdString(m_abstractName))
        .replace(QStringLiteral("{dir}"), m_dir.path());
}

void TestSessionBus::probe_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<Server>("server");
    QTest::addColumn<Answer>("expected");

    QTest::newRow("silent") << "unix:path={path}" << Server::Silent << Answer::Silent;
    QTest::newRow("silent, abstract")
        << "unix:abstract={abstract}" << Server::Silent << Answer::Silent;
    QTest::newRow("queue full") << "unix:path={path}" << Server::Full << Answer::Silent;
    QTest::newRow("answers") << "unix:path={path},guid=0123456789abcdef" << Server::Answers
                             << Answer::Answers;
    QTest::newRow("answers, abstract")
        << "unix:abstract={abstract}" << Server::Answers << Answer::Answers;
    QTest::newRow("rejects") << "unix:path={path}" << Server::Rejects << Answer::Answers;
    QTest::newRow("hangs up") << "unix:path={path}" << Server::HangsUp << Answer::Unreachable;
    QTest::newRow("missing socket")
        << "unix:path={dir}/none" << Server::None << Answer::Unreachable;
    QTest::newRow("missing, then silent")
        << "unix:path={dir}/none;unix:path={path}" << Server::Silent << Answer::Silent;
    QTest::newRow("silent, then tcp")
        << "unix:path={path};tcp:host=127.0.0.1,port=9" << Server::Silent << Answer::Silent;
    QTest::newRow("missing, then tcp")
        << "unix:path={dir}/none;tcp:host=127.0.0.1,port=9" << Server::None << Answer::Unchecked;
    QTest::newRow("autolaunch") << "autolaunch:" << Server::None << Answer::Unchecked;
    QTest::newRow("the program's fallback")
        << QString::fromLatin1(session_bus::noBusAddress) << Server::None << Answer::Unchecked;
    QTest::newRow("server-only form") << "unix:tmpdir=/tmp" << Server::None << Answer::Unreachable;
    QTest::newRow("bad escape") << "unix:path=/tmp/bus%zz" << Server::None << Answer::Unreachable;
    QTest::newRow("no transport") << "/tmp/bus" << Server::None << Answer::Unreachable;
    QTest::newRow("empty") << "" << Server::None << Answer::Unreachable;
}

void TestSessionBus::probe()
{
    QFETCH(QString, address);
    QFETCH(Server, server);
    QFETCH(Answer, expected);
    const bool abstract = address.contains(QStringLiteral("{abstract}"));
    TestServer running(abstract ? m_abstractName : m_socketPath, abstract, server);

    const std::string expanded = expand(address).toStdString();
    QCOMPARE(session_bus::probe(expanded, waitFor(expected == Answer::Silent)), expected);
}

void TestSessionBus::accessibilityBusAddress_data()
{
    QTest::addColumn<Server>("server");
    QTest::addColumn<Answer>("answer");
    QTest::addColumn<QString>("expected"); // empty: none

    const QString named = QString::fromStdString(a11yAddress);
    QTest::newRow("names it") << Server::A11yBus << Answer::Answers << named;
    QTest::newRow("names it, big-endian") << Server::BigEndian << Answer::Answers << named;
    QTest::newRow("no service") << Server::NoA11y << Answer::Answers << QString();
    QTest::newRow("bus only authenticates") << Server::Answers << Answer::Answers << QString();
    QTest::newRow("bus rejects us") << Server::Rejects << Answer::Answers << QString();
    QTest::newRow("silent bus") << Server::Silent << Answer::Silent << QString();
}

void TestSessionBus::accessibilityBusAddress()
{
    QFETCH(Server, server);
    QFETCH(Answer, answer);
    QFETCH(QString, expected);
    TestServer running(m_socketPath, false, server);

    std::string address = "left over";
    QCOMPARE(session_bus::probe(expand(QStringLiteral("unix:path={path}")).toStdString(),
                                waitFor(expected.isEmpty()), &address),
             answer);
    QCOMPARE(QString::fromStdString(address), expected);
}

void TestSessionBus::lateBusIsNotSilent_data()
{
    QTest::addColumn<Server>("server");
    QTest::addColumn<Answer>("expected");

    QTest::newRow("answers at once") << Server::Answers << Answer::Answers;
    QTest::newRow("answers after 300 ms") << Server::Late << Answer::Answers;
    QTest::newRow("never answers") << Server::Silent << Answer::Silent;
}

// With the program's own wait, a bus that takes its time is told from one that never answers.
void TestSessionBus::lateBusIsNotSilent()
{
    QFETCH(Server, server);
    QFETCH(Answer, expected);
    TestServer running(m_socketPath, false, server);

    std::string address;
    QCOMPARE(session_bus::probe(expand(QStringLiteral("unix:path={path}")).toStdString(),
                                session_bus::defaultWait, &address),
             expected);
    QCOMPARE(QString::fromStdString(address),
             server == Server::Late ? QString::fromStdString(a11yAddress) : QString());
}

void TestSessionBus::startWithoutSilentBuses_data()
{
    // The environment before (null for unset) and after the check.
    QTest::addColumn<QString>("session");
    QTest::addColumn<QString>("runtimeDir");
    QTest::addColumn<QString>("a11y");
    QTest::addColumn<Server>("server");     // on {path}
    QTest::addColumn<Server>("a11yServer"); // on {a11y}, which an A11yBus server names
    QTest::addColumn<QString>("sessionAfter");
    QTest::addColumn<QString>("a11yAfter");

    const QString off = QString::fromLatin1(session_bus::noBusAddress);
    const QString unset;
    QTest::newRow("session bus answers, no accessibility service")
        << "unix:path={path}" << unset << unset << Server::NoA11y << Server::None
        << "unix:path={path}" << unset;
    QTest::newRow("session bus names an answering accessibility bus")
        << "unix:path={path}" << unset << unset << Server::A11yBus << Server::Answers
        << "unix:path={path}" << unset;
    QTest::newRow("late session bus names a late accessibility bus")
        << "unix:path={path}" << unset << unset << Server::Late << Server::Late
        << "unix:path={path}" << unset;
    QTest::newRow("session bus names a silent accessibility bus")
        << "unix:path={path}" << unset << unset << Server::A11yBus << Server::Silent
        << "unix:path={path}" << off;
    QTest::newRow("silent session bus")
        << "unix:path={path}" << unset << unset << Server::Silent << Server::None << off << unset;
    QTest::newRow("silent session bus in the runtime directory")
        << unset << "a directory of its own" << unset << Server::Silent << Server::None << off
        << unset;
    QTest::newRow("silent session bus, accessibility bus set and missing")
        << "unix:path={path}" << unset << "unix:path={dir}/none" << Server::Silent << Server::None
        << off << "unix:path={dir}/none";
    QTest::newRow("silent session bus, accessibility bus set and silent")
        << "unix:path={path}" << unset << "unix:path={a11y}" << Server::Silent << Server::Silent
        << off << off;
    QTest::newRow("silent session bus, accessibility bus set and answering")
        << "unix:path={path}" << unset << "unix:path={a11y}" << Server::Silent << Server::Answers
        << off << "unix:path={a11y}";
    QTest::newRow("no session bus, accessibility bus set and silent")
        << "unix:path={dir}/none" << unset << "unix:path={a11y}" << Server::None << Server::Silent
        << "unix:path={dir}/none" << off;
    QTest::newRow("no session bus, accessibility bus set and answering")
        << "unix:path={dir}/none" << unset << "unix:path={a11y}" << Server::None << Server::Answers
        << "unix:path={dir}/none"
        << "unix:path={a11y}";
    QTest::newRow("started by a program that fell back")
        << off << unset << off << Server::None << Server::None << off << off;
}

void TestSessionBus::startWithoutSilentBuses()
{
    QFETCH(QString, session);
    QFETCH(QString, runtimeDir);
    QFETCH(QString, a11y);
    QFETCH(Server, server);
    QFETCH(Server, a11yServer);
    QFETCH(QString, sessionAfter);
    QFETCH(QString, a11yAfter);
    if (!runtimeDir.isNull()) {
        QVERIFY(QDir(m_dir.path()).mkdir(QString::number(m_row)));
        runtimeDir = m_dir.filePath(QString::number(m_row));
        m_socketPath = (runtimeDir + QStringLiteral("/bus")).toStdString();
    }
    TestServer runningA11y(m_socketPath + "-a11y", false, a11yServer);
    TestServer running(m_socketPath, false, server,
                       expand(QStringLiteral("unix:path={a11y}")).toStdString());
    Environment sessionVariable("DBUS_SESSION_BUS_ADDRESS");
    Environment runtimeVariable("XDG_RUNTIME_DIR");
    Environment a11yVariable("AT_SPI_BUS_ADDRESS");
    sessionVariable.set(expand(session));
    runtimeVariable.set(runtimeDir);
    a11yVariable.set(expand(a11y));

    // The environment changes only when a bus is silent, with the program's own wait.
    session_bus::startWithoutSilentBuses("tst_session_bus");
    QCOMPARE(session_bus::environmentChanged(), sessionAfter != session || a11yAfter != a11y);
    QCOMPARE(sessionVariable.value(), expand(sessionAfter));
    QCOMPARE(a11yVariable.value(), expand(a11yAfter));

    // What the program starts later gets the user's own addresses.
    session_bus::restoreUserEnvironment();
    QVERIFY(!session_bus::environmentChanged());
    QCOMPARE(sessionVariable.value(), expand(session));
    QCOMPARE(a11yVariable.value(), expand(a11y));
}

QTEST_APPLESS_MAIN(TestSessionBus)
#include "tst_session_bus.moc"
