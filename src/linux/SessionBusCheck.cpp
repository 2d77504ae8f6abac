#include "SessionBusCheck.h"

#include <dbus/dbus.h>

#include <cerrno>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <future>
#include <memory>
#include <optional>
#include <vector>

#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace session_bus {
namespace {

using Clock = std::chrono::steady_clock;

struct MessageUnref {
    void operator()(DBusMessage *message) const { dbus_message_unref(message); }
};
using Message = std::unique_ptr<DBusMessage, MessageUnref>;

// More than any reply to GetAddress; a peer announcing a larger message is not a bus.
constexpr int largestReply = 1 << 20;

struct SocketAddress {
    sockaddr_un address{};
    socklen_t length = 0;
};

// The socket a unix: entry connects to. unix:tmpdir=, dir= and runtime= only make sense for
// a server, so libdbus skips those entries as we do.
std::optional<SocketAddress> unixSocket(DBusAddressEntry *entry)
{
    const char *path = dbus_address_entry_get_value(entry, "path");
    const char *abstract = dbus_address_entry_get_value(entry, "abstract");
    const char *name = path ? path : abstract;
    if (!name || (path && abstract))
        return std::nullopt;
    SocketAddress socket;
    socket.address.sun_family = AF_UNIX;
    // A path ends with a NUL byte; a name in the abstract namespace starts with one instead.
    const std::size_t size = std::strlen(name);
    if (size == 0 || size + 1 > sizeof socket.address.sun_path)
        return std::nullopt;
    std::memcpy(socket.address.sun_path + (abstract ? 1 : 0), name, size);
    socket.length = socklen_t(offsetof(sockaddr_un, sun_path) + size + 1);
    return socket;
}

// A non-blocking connection whose every wait ends at one deadline.
class Connection {
public:
    enum class Read { Arrived, TimedOut, Closed };

    explicit Connection(Clock::time_point deadline) : m_deadline(deadline) {}
    Connection(const Connection &) = delete;
    Connection &operator=(const Connection &) = delete;
    ~Connection()
    {
        if (m_fd >= 0)
            close(m_fd);
    }

    // Tries the address's entries in order until a Unix socket takes the connection.
    // Nothing then; otherwise what the address already tells.
    std::optional<Answer> open(std::string_view address)
    {
        DBusAddressEntry **entries = nullptr;
        int count = 0;
        if (!dbus_parse_address(std::string(address).c_str(), &entries, &count, nullptr))
            return Answer::Unreachable;
        std::optional<Answer> opened = Answer::Unreachable;
        for (int i = 0; i < count && opened == Answer::Unreachable; ++i) {
            if (std::strcmp(dbus_address_entry_get_method(entries[i]), "unix") != 0)
                opened = Answer::Unchecked;
            else if (const std::optional<SocketAddress> socket = unixSocket(entries[i]))
                opened = connectTo(*socket);
        }
        dbus_address_entries_free(entries);
        return opened;
    }

    bool send(std::string_view bytes)
    {
        while (!bytes.empty()) {
            const ssize_t sent = ::send(m_fd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
            if (sent > 0)
                bytes.remove_prefix(std::size_t(sent));
            else if (sent < 0 && errno != EAGAIN && errno != EINTR)
                return false;
            else if (waitFor(POLLOUT) != Read::Arrived)
                return false;
        }
        return true;
    }

    // Appends what has arrived to received(), waiting for at least one byte.
    Read receive()
    {
        for (;;) {
            char chunk[4096];
            const ssize_t got = ::recv(m_fd, chunk, sizeof chunk, 0);
            if (got > 0) {
                m_received.append(chunk, std::size_t(got));
                return Read::Arrived;
            }
            if (got == 0 || (errno != EAGAIN && errno != EINTR))
                return Read::Closed;
            if (const Read ready = waitFor(POLLIN); ready != Read::Arrived)
                return ready;
        }
    }

    // Waits until a whole line of the handshake has arrived and takes it off the front.
    Read receiveLine(std::string &line)
    {
        for (;;) {
            if (const std::size_t end = m_received.find("\r\n"); end != std::string::npos) {
                line = m_received.substr(0, end);
                m_received.erase(0, end + 2);
                return Read::Arrived;
            }
            if (const Read read = receive(); read != Read::Arrived)
                return read;
        }
    }

    std::string &received() { return m_received; }

private:
    std::optional<Answer> connectTo(const SocketAddress &socket)
    {
        if (m_fd >= 0)
            close(m_fd);
        m_fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
        if (m_fd < 0)
            return Answer::Unreachable;
        if (::connect(m_fd, reinterpret_cast<const sockaddr *>(&socket.address), socket.length) ==
            0)
            return std::nullopt;
        // A full queue of connections waiting to be accepted: nobody has taken a connection
        // off it for a while, so it is as good as silent.
        return errno == EAGAIN ? Answer::Silent : Answer::Unreachable;
    }

    Read waitFor(short events)
    {
        pollfd fd{m_fd, events, 0};
        for (;;) {
            const auto left = std::chrono::ceil<milliseconds>(m_deadline - Clock::now());
            if (left.count() <= 0)
                return Read::TimedOut;
            const int ready = poll(&fd, 1, int(left.count()));
            if (ready > 0)
                return Read::Arrived;
            if (ready < 0 && errno != EINTR)
                return Read::Closed;
        }
    }

    int m_fd = -1;
    Clock::time_point m_deadline;
    std::string m_received;
};

// The client's first words: a NUL byte, then EXTERNAL authentication as our user, whose
// id goes as the hexadecimal codes of its decimal digits.
std::string authenticationLine()
{
    std::string line("\0AUTH EXTERNAL ", 15);
    for (const char digit : std::to_string(getuid())) {
        char hex[3];
        std::snprintf(hex, sizeof hex, "%02x", unsigned(digit));
        line += hex;
    }
    return line + "\r\n";
}

// A call without arguments, as its bytes on the wire.
std::string methodCall(dbus_uint32_t serial, const char *destination, const char *path,
                       const char *interface, const char *member, bool autoStart)
{
    const Message message(dbus_message_new_method_call(destination, path, interface, member));
    if (!message)
        return {};
    dbus_message_set_serial(message.get(), serial);
    dbus_message_set_auto_start(message.get(), autoStart);
    char *bytes = nullptr;
    int length = 0;
    if (!dbus_message_marshal(message.get(), &bytes, &length))
        return {};
    std::string wire(bytes, std::size_t(length));
    dbus_free(bytes);
    return wire;
}

// Reads messages until the reply to call `serial`; its string argument, if it has one.
std::string receiveStringReply(Connection &connection, dbus_uint32_t serial)
{
    std::string &buffer = connection.received();
    for (;;) {
        const int size = dbus_message_demarshal_bytes_needed(buffer.data(), int(buffer.size()));
        if (size < 0 || size > largestReply)
            return {};
        if (size == 0 || buffer.size() < std::size_t(size)) {
            if (connection.receive() != Connection::Read::Arrived)
                return {};
            continue;
        }
        const Message message(dbus_message_demarshal(buffer.data(), size, nullptr));
        buffer.erase(0, std::size_t(size));
        if (!message)
            return {};
        if (dbus_message_get_reply_serial(message.get()) != serial)
            continue; // the reply to Hello, or a signal
        const char *text = nullptr;
        const bool named =
            dbus_message_get_type(message.get()) == DBUS_MESSAGE_TYPE_METHOD_RETURN &&
            dbus_message_get_args(message.get(), nullptr, DBUS_TYPE_STRING, &text,
                                  DBUS_TYPE_INVALID);
        return named ? text : "";
    }
}

// Once the bus has accepted us, asks it where the accessibility bus is. A bus takes no
// call before Hello. Without auto-start the bus answers at once, with an error, when the
// accessibility service is not running, rather than starting it.
std::string askForAccessibilityBus(Connection &connection)
{
    constexpr dbus_uint32_t getAddressSerial = 2;
    const std::string calls =
        "BEGIN\r\n" +
        methodCall(1, DBUS_SERVICE_DBUS, DBUS_PATH_DBUS, DBUS_INTERFACE_DBUS, "Hello", true) +
        methodCall(getAddressSerial, "org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus", "GetAddress",
                   false);
    if (!connection.send(calls))
        return {};
    return receiveStringReply(connection, getAddressSerial);
}

Answer probeUntil(std::string_view address, Clock::time_point deadline,
                  std::string *accessibilityBus)
{
    if (accessibilityBus)
        accessibilityBus->clear();
    Connection connection(deadline);
    if (const std::optional<Answer> known = connection.open(address))
        return *known;
    if (!connection.send(authenticationLine()))
        return Answer::Unreachable;
    std::string line;
    switch (connection.receiveLine(line)) {
    case Connection::Read::TimedOut:
        return Answer::Silent;
    case Connection::Read::Closed:
        return Answer::Unreachable;
    case Connection::Read::Arrived:
        break;
    }
    if (accessibilityBus && line.starts_with("OK "))
        *accessibilityBus = askForAccessibilityBus(connection);
    return Answer::Answers;
}

std::optional<std::string> environment(const char *name)
{
    const char *value = std::getenv(name);
    return value ? std::optional<std::string>(value) : std::nullopt;
}

// The variables the check pointed at noBusAddress, with the values the user gave them.
struct ChangedVariable {
    const char *name;
    std::optional<std::string> userValue;
};
std::vector<ChangedVariable> changedVariables;

void keepQtOff(const char *variable)
{
    changedVariables.push_back({variable, environment(variable)});
    setenv(variable, noBusAddress, 1);
}

} // namespace

Answer probe(std::string_view address, milliseconds wait, std::string *accessibilityBus)
{
    return probeUntil(address, Clock::now() + wait, accessibilityBus);
}

std::string sessionBusAddress()
{
    if (const std::optional<std::string> address = environment("DBUS_SESSION_BUS_ADDRESS"))
        return *address;
    const std::optional<std::string> runtimeDirectory = environment("XDG_RUNTIME_DIR");
    if (!runtimeDirectory || runtimeDirectory->empty())
        return {};
    const std::string path = *runtimeDirectory + "/bus";
    struct stat status {};
    if (stat(path.c_str(), &status) != 0 || !S_ISSOCK(status.st_mode) || status.st_uid != getuid())
        return {};
    char *escaped = dbus_address_escape_value(path.c_str());
    const std::string address = std::string("unix:path=") + (escaped ? escaped : "");
    dbus_free(escaped);
    return address;
}

void startWithoutSilentBuses(std::string_view programName, milliseconds wait)
{
    const Clock::time_point deadline = Clock::now() + wait;
    const auto isSilent = [deadline](const std::string &address, std::string *accessibilityBus) {
        return !address.empty() &&
               probeUntil(address, deadline, accessibilityBus) == Answer::Silent;
    };
    changedVariables.clear();
    // Qt takes the accessibility bus from AT_SPI_BUS_ADDRESS when it is set, and then the two
    // buses are checked side by side; else Qt asks the session bus where it is.
    std::string accessibility = environment("AT_SPI_BUS_ADDRESS").value_or("");
    const bool accessibilityFromSession = accessibility.empty();
    std::future<bool> accessibilityCheck;
    if (!accessibilityFromSession)
        accessibilityCheck = std::async(std::launch::async, isSilent, accessibility, nullptr);
    const std::string session = sessionBusAddress();
    const bool sessionSilent =
        isSilent(session, accessibilityFromSession ? &accessibility : nullptr);
    const bool accessibilitySilent =
        accessibilityFromSession ? isSilent(accessibility, nullptr) : accessibilityCheck.get();

    if (sessionSilent)
        keepQtOff("DBUS_SESSION_BUS_ADDRESS");
    // Set, AT_SPI_BUS_ADDRESS also keeps Qt from asking the session bus for another one.
    if (accessibilitySilent)
        keepQtOff("AT_SPI_BUS_ADDRESS");
    if (!sessionSilent && !accessibilitySilent)
        return;

    // Without a session bus Qt has no way to the accessibility bus but AT_SPI_BUS_ADDRESS.
    const bool accessible = !accessibilitySilent && !accessibilityFromSession;
    const std::string &silent = sessionSilent ? session : accessibility;
    programName.remove_prefix(programName.rfind('/') + 1);
    std::fprintf(stderr, "%.*s: the %s bus at %s does not answer; starting without it%s\n",
                 int(programName.size()), programName.data(),
                 sessionSilent ? "session" : "accessibility", silent.c_str(),
                 accessible ? "" : ", so screen readers cannot reach this program");
}

bool environmentChanged()
{
    return !changedVariables.empty();
}

void restoreUserEnvironment()
{
    for (const ChangedVariable &variable : changedVariables) {
        if (variable.userValue)
            setenv(variable.name, variable.userValue->c_str(), 1);
        else
            unsetenv(variable.name);
    }
    changedVariables.clear();
}

} // namespace session_bus
