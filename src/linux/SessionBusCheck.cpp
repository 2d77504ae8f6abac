#include "SessionBusCheck.h"

#include <cctype>
#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <utility>
#include <vector>

#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace session_bus {
namespace {

using Clock = std::chrono::steady_clock;

// ---- Addresses: "transport:key=value,key=value;transport:..." with %-escaped values.

int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

std::optional<std::string> unescape(std::string_view text)
{
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            out += text[i];
            continue;
        }
        if (i + 2 >= text.size())
            return std::nullopt;
        const int high = hexValue(text[i + 1]);
        const int low = hexValue(text[i + 2]);
        if (high < 0 || low < 0)
            return std::nullopt;
        out += char(high * 16 + low);
        i += 2;
    }
    return out;
}

// Appends a byte as two lower-case hexadecimal digits, as addresses and the handshake
// both write bytes.
void appendHex(std::string &out, unsigned char byte)
{
    static const char digits[] = "0123456789abcdef";
    out += digits[byte >> 4];
    out += digits[byte & 15];
}

std::string escape(std::string_view text)
{
    std::string out;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (std::isalnum(byte) || (c != '\0' && std::strchr("-_/.\\*", c))) {
            out += c;
        } else {
            out += '%';
            appendHex(out, byte);
        }
    }
    return out;
}

std::vector<std::string_view> split(std::string_view text, char separator)
{
    std::vector<std::string_view> parts;
    for (std::size_t start = 0;;) {
        const std::size_t end = text.find(separator, start);
        parts.push_back(text.substr(start, end - start));
        if (end == std::string_view::npos)
            return parts;
        start = end + 1;
    }
}

// Where a unix: entry points: a file system path or a name in the abstract namespace.
struct UnixSocket {
    std::string name;
    bool abstract = false;
};

enum class EntryKind { Unix, Other, Malformed };

EntryKind parseEntry(std::string_view entry, UnixSocket &socket)
{
    const std::size_t colon = entry.find(':');
    if (colon == std::string_view::npos)
        return EntryKind::Malformed;
    if (entry.substr(0, colon) != "unix")
        return EntryKind::Other;
    bool found = false;
    for (const std::string_view pair : split(entry.substr(colon + 1), ',')) {
        const std::size_t equals = pair.find('=');
        if (equals == std::string_view::npos)
            return EntryKind::Malformed;
        const std::string_view key = pair.substr(0, equals);
        if (key != "path" && key != "abstract")
            continue;
        const std::optional<std::string> value = unescape(pair.substr(equals + 1));
        if (!value || value->empty() || found)
            return EntryKind::Malformed;
        socket = {*value, key == "abstract"};
        found = true;
    }
    // unix:tmpdir=, dir= and runtime= only make sense for a server.
    return found ? EntryKind::Unix : EntryKind::Malformed;
}

// ---- A non-blocking connection whose every wait ends at a deadline.

class Connection {
public:
    enum class Opened { Connected, Full, Unreachable, Unchecked };
    enum class Read { Arrived, TimedOut, Closed };

    Connection() = default;
    Connection(const Connection &) = delete;
    Connection &operator=(const Connection &) = delete;
    ~Connection()
    {
        if (m_fd >= 0)
            close(m_fd);
    }

    void waitAtMost(milliseconds wait) { m_deadline = Clock::now() + wait; }

    // Tries the address's entries in order until a Unix socket takes the connection.
    Opened open(std::string_view address)
    {
        for (const std::string_view entry : split(address, ';')) {
            if (entry.empty())
                continue;
            UnixSocket socket;
            switch (parseEntry(entry, socket)) {
            case EntryKind::Other:
                return Opened::Unchecked;
            case EntryKind::Malformed:
                continue;
            case EntryKind::Unix:
                break;
            }
            const Opened opened = connectTo(socket);
            if (opened != Opened::Unreachable)
                return opened;
        }
        return Opened::Unreachable;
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

    std::string &received() { return m_received; }

private:
    Opened connectTo(const UnixSocket &socket)
    {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        const std::size_t offset = socket.abstract ? 1 : 0;
        if (offset + socket.name.size() >= sizeof address.sun_path)
            return Opened::Unreachable;
        std::memcpy(address.sun_path + offset, socket.name.data(), socket.name.size());
        const auto length = socklen_t(offsetof(sockaddr_un, sun_path) + offset +
                                      socket.name.size() + (socket.abstract ? 0 : 1));

        if (m_fd >= 0)
            close(m_fd);
        m_fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
        if (m_fd < 0)
            return Opened::Unreachable;
        if (::connect(m_fd, reinterpret_cast<const sockaddr *>(&address), length) == 0)
            return Opened::Connected;
        // A Unix socket whose queue of connections waiting to be accepted is full: nobody
        // has taken a connection off it for a while, so it is as good as silent.
        if (errno == EAGAIN)
            return Opened::Full;
        return Opened::Unreachable;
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
    Clock::time_point m_deadline = Clock::now();
    std::string m_received;
};

// The client's first words: a NUL byte, then EXTERNAL authentication as our user, whose
// id goes as the hexadecimal codes of its decimal digits.
std::string authenticationLine()
{
    std::string line("\0AUTH EXTERNAL ", 15);
    for (const char c : std::to_string(getuid()))
        appendHex(line, static_cast<unsigned char>(c));
    return line + "\r\n";
}

// Waits until a whole line has arrived and takes it off the front.
Connection::Read receiveLine(Connection &connection, std::string &line)
{
    for (;;) {
        const std::size_t end = connection.received().find("\r\n");
        if (end != std::string::npos) {
            line = connection.received().substr(0, end);
            connection.received().erase(0, end + 2);
            return Connection::Read::Arrived;
        }
        if (const auto read = connection.receive(); read != Connection::Read::Arrived)
            return read;
    }
}

// ---- The two messages we send and the one reply we read, in the D-Bus wire format.

enum HeaderField : std::uint8_t {
    PathField = 1,
    InterfaceField = 2,
    MemberField = 3,
    ReplySerialField = 5,
    DestinationField = 6,
    SignatureField = 8,
};
enum MessageType : std::uint8_t { MethodCall = 1, MethodReturn = 2 };
constexpr std::uint8_t noAutoStart = 0x2;
constexpr std::size_t fixedHeaderSize = 16;
constexpr std::size_t largestReply = 1 << 20;

std::size_t alignedTo(std::size_t position, std::size_t alignment)
{
    return (position + alignment - 1) / alignment * alignment;
}

void appendUint32(std::string &out, std::uint32_t value)
{
    for (int shift = 0; shift < 32; shift += 8)
        out += char((value >> shift) & 0xff);
}

void appendStringField(std::string &out, HeaderField code, char type, std::string_view value)
{
    out.resize(alignedTo(out.size(), 8), '\0');
    out += char(code);
    out += '\1';
    out += type;
    out += '\0';
    appendUint32(out, std::uint32_t(value.size()));
    out += value;
    out += '\0';
}

// A method call without arguments, in little-endian byte order.
std::string methodCall(std::uint32_t serial, std::uint8_t flags, std::string_view destination,
                       std::string_view path, std::string_view interface, std::string_view member)
{
    std::string message{'l', char(MethodCall), char(flags), '\1'};
    appendUint32(message, 0); // no body
    appendUint32(message, serial);
    appendUint32(message, 0); // the length of the header fields, filled in below
    appendStringField(message, PathField, 'o', path);
    appendStringField(message, InterfaceField, 's', interface);
    appendStringField(message, MemberField, 's', member);
    appendStringField(message, DestinationField, 's', destination);
    const auto fieldsLength = std::uint32_t(message.size() - fixedHeaderSize);
    std::string length;
    appendUint32(length, fieldsLength);
    message.replace(12, 4, length);
    message.resize(alignedTo(message.size(), 8), '\0');
    return message;
}

// Reads wire data in either byte order; reading past the end sets `failed` and yields
// zeros and empty strings.
struct WireReader {
    std::string_view data;
    bool bigEndian = false;
    std::size_t position = 0;
    bool failed = false;

    void seek(std::size_t to)
    {
        position = to;
        failed = failed || position > data.size();
    }
    std::string_view take(std::size_t count)
    {
        if (failed || count > data.size() - position) {
            failed = true;
            return {};
        }
        const std::string_view bytes = data.substr(position, count);
        position += count;
        return bytes;
    }
    std::uint8_t byte()
    {
        const std::string_view bytes = take(1);
        return bytes.empty() ? 0 : std::uint8_t(bytes[0]);
    }
    std::uint32_t uint32()
    {
        seek(alignedTo(position, 4));
        const std::string_view bytes = take(4);
        std::uint32_t value = 0;
        for (std::size_t i = 0; i < bytes.size(); ++i)
            value |= std::uint32_t(std::uint8_t(bytes[bigEndian ? 3 - i : i])) << (8 * i);
        return value;
    }
    std::string_view string() // also an object path
    {
        const std::string_view text = take(uint32());
        take(1);
        return text;
    }
    std::string_view signature()
    {
        const std::string_view text = take(byte());
        take(1);
        return text;
    }
};

// The size of the first message in `buffer`: 0 while it has not fully arrived, nothing
// when the data cannot be a message we would read.
std::optional<std::size_t> messageSize(std::string_view buffer)
{
    if (buffer.size() < fixedHeaderSize)
        return 0;
    if (buffer[0] != 'l' && buffer[0] != 'B')
        return std::nullopt;
    WireReader header{buffer.substr(0, fixedHeaderSize), buffer[0] == 'B'};
    header.seek(4);
    const std::uint32_t bodyLength = header.uint32();
    header.seek(12);
    const std::uint32_t fieldsLength = header.uint32();
    const std::size_t size = alignedTo(fixedHeaderSize + fieldsLength, 8) + bodyLength;
    if (size > largestReply)
        return std::nullopt;
    return buffer.size() < size ? 0 : size;
}

// What we need from a whole message: its type, the call it answers, and its body.
struct Reply {
    std::uint8_t type = 0;
    std::uint32_t replySerial = 0;
    std::string_view signature;
    WireReader body;
};

std::optional<Reply> parseMessage(std::string_view message)
{
    WireReader reader{message, message[0] == 'B'};
    Reply reply;
    reader.seek(1);
    reply.type = reader.byte();
    reader.seek(12);
    const std::size_t fieldsEnd = fixedHeaderSize + reader.uint32();
    while (!reader.failed && alignedTo(reader.position, 8) < fieldsEnd) {
        reader.seek(alignedTo(reader.position, 8));
        const std::uint8_t code = reader.byte();
        const std::string_view type = reader.signature();
        if (type == "u") {
            const std::uint32_t value = reader.uint32();
            if (code == ReplySerialField)
                reply.replySerial = value;
        } else if (type == "s" || type == "o") {
            reader.string();
        } else if (type == "g") {
            const std::string_view signature = reader.signature();
            if (code == SignatureField)
                reply.signature = signature;
        } else {
            return std::nullopt;
        }
    }
    reader.seek(alignedTo(fieldsEnd, 8));
    if (reader.failed)
        return std::nullopt;
    reply.body = WireReader{message.substr(reader.position), reader.bigEndian};
    return reply;
}

// Reads messages until the reply to call `serial`; its string argument, if it has one.
std::optional<std::string> receiveStringReply(Connection &connection, std::uint32_t serial)
{
    for (;;) {
        const std::optional<std::size_t> size = messageSize(connection.received());
        if (!size)
            return std::nullopt;
        if (*size == 0) {
            if (connection.receive() != Connection::Read::Arrived)
                return std::nullopt;
            continue;
        }
        const std::string message = connection.received().substr(0, *size);
        connection.received().erase(0, *size);
        std::optional<Reply> reply = parseMessage(message);
        if (!reply)
            return std::nullopt;
        if (reply->replySerial != serial)
            continue; // the reply to Hello, or a signal
        if (reply->type != MethodReturn || reply->signature != "s")
            return std::nullopt;
        const std::string_view text = reply->body.string();
        if (reply->body.failed)
            return std::nullopt;
        return std::string(text);
    }
}

// Once the bus has accepted us, asks it where the accessibility bus is. A bus takes no
// call before Hello. Without auto-start the bus answers at once, with an error, when the
// accessibility service is not running, rather than starting it.
std::optional<std::string> askForAccessibilityBus(Connection &connection, milliseconds wait)
{
    constexpr std::uint32_t getAddressSerial = 2;
    connection.waitAtMost(wait);
    if (!connection.send("BEGIN\r\n" +
                         methodCall(1, 0, "org.freedesktop.DBus", "/org/freedesktop/DBus",
                                    "org.freedesktop.DBus", "Hello") +
                         methodCall(getAddressSerial, noAutoStart, "org.a11y.Bus", "/org/a11y/bus",
                                    "org.a11y.Bus", "GetAddress")))
        return std::nullopt;
    return receiveStringReply(connection, getAddressSerial);
}

bool isSilent(const std::string &address, milliseconds wait)
{
    return !address.empty() && probe(address, wait) == Answer::Silent;
}

std::string environment(const char *name)
{
    const char *value = std::getenv(name);
    return value ? value : "";
}

} // namespace

Answer probe(std::string_view address, milliseconds wait, std::string *accessibilityBus)
{
    if (accessibilityBus)
        accessibilityBus->clear();
    Connection connection;
    connection.waitAtMost(wait);
    switch (connection.open(address)) {
    case Connection::Opened::Connected:
        break;
    case Connection::Opened::Full:
        return Answer::Silent;
    case Connection::Opened::Unreachable:
        return Answer::Unreachable;
    case Connection::Opened::Unchecked:
        return Answer::Unchecked;
    }
    if (!connection.send(authenticationLine()))
        return Answer::Unreachable;
    std::string line;
    switch (receiveLine(connection, line)) {
    case Connection::Read::Arrived:
        if (accessibilityBus && line.rfind("OK ", 0) == 0)
            *accessibilityBus = askForAccessibilityBus(connection, wait).value_or("");
        return Answer::Answers;
    case Connection::Read::TimedOut:
        return Answer::Silent;
    case Connection::Read::Closed:
        break;
    }
    return Answer::Unreachable;
}

std::string sessionBusAddress()
{
    if (const char *address = std::getenv("DBUS_SESSION_BUS_ADDRESS"))
        return address;
    const std::string runtimeDirectory = environment("XDG_RUNTIME_DIR");
    if (runtimeDirectory.empty())
        return {};
    const std::string path = runtimeDirectory + "/bus";
    struct stat status {};
    if (stat(path.c_str(), &status) != 0 || !S_ISSOCK(status.st_mode) || status.st_uid != getuid())
        return {};
    return "unix:path=" + escape(path);
}

void startWithoutSilentBuses(std::string_view programName, milliseconds wait)
{
    // Qt takes the accessibility bus from AT_SPI_BUS_ADDRESS when it is set, else it asks
    // the session bus.
    std::string accessibility = environment("AT_SPI_BUS_ADDRESS");
    const bool accessibilityFromSession = accessibility.empty();
    const std::string session = sessionBusAddress();
    const bool sessionSilent =
        !session.empty() &&
        probe(session, wait, accessibilityFromSession ? &accessibility : nullptr) == Answer::Silent;
    const bool accessibilitySilent = isSilent(accessibility, wait);
    if (!sessionSilent && !accessibilitySilent)
        return;

    // Without a session bus Qt has no way to the accessibility bus but AT_SPI_BUS_ADDRESS.
    setenv("DBUS_SESSION_BUS_ADDRESS", noBusAddress, 1);
    if (accessibilitySilent && !accessibilityFromSession)
        unsetenv("AT_SPI_BUS_ADDRESS");
    const bool accessible = !accessibilitySilent && !accessibilityFromSession;
    const std::string &silent = sessionSilent ? session : accessibility;
    programName.remove_prefix(programName.rfind('/') + 1);
    std::fprintf(
        stderr, "%.*s: the %s bus at %s does not answer; starting without the session bus%s\n",
        int(programName.size()), programName.data(), sessionSilent ? "session" : "accessibility",
        silent.c_str(), accessible ? "" : ", so screen readers cannot reach this program");
}

} // namespace session_bus
