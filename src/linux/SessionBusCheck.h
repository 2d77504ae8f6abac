// A guard against a session bus that accepts connections but never answers.
//
// Qt connects to the session bus, and through it to the accessibility bus, the first time
// a widget changes, and it waits for a bus's handshake without any time limit: a wedged
// bus would keep the window from ever showing. So before the application object exists,
// the program sends each bus the first line of the handshake and waits a bounded time for
// a reply; when a bus stays silent it starts without the buses and says so on stderr.
#pragma once

#include <chrono>
#include <string>
#include <string_view>

namespace session_bus {

using std::chrono::milliseconds;

// How a D-Bus address reacts to the first line of the authentication handshake.
enum class Answer {
    Answers,     // a reply line arrived in time
    Silent,      // a socket took the connection, or has a full queue, and no reply came in time
    Unreachable, // no socket in the address takes connections, or the server hung up
    Unchecked,   // the first entry that might connect is not a Unix socket (tcp:, autolaunch:...)
};

// Walks the entries of a D-Bus address in order, as libdbus does, connects to the first
// Unix socket (unix:path= or unix:abstract=) that takes the connection, sends the
// handshake's first line and waits at most `wait` for a reply line.
//
// With `accessibilityBus`, a bus that accepts us is also asked, on the same connection,
// where the accessibility bus is (org.a11y.Bus GetAddress, waiting at most `wait` again),
// without starting that service when it is not running; the address is stored there, or
// nothing when the bus does not tell.
Answer probe(std::string_view address, milliseconds wait, std::string *accessibilityBus = nullptr);

// The session bus address as libdbus finds it: DBUS_SESSION_BUS_ADDRESS when set, else the
// socket "bus" in XDG_RUNTIME_DIR when there is one of ours; empty otherwise.
std::string sessionBusAddress();

// An address that libdbus rejects at once, so that Qt goes on without a bus.
inline constexpr char noBusAddress[] = "disabled:";

// Checks the session bus and the accessibility bus Qt would use. When one is silent,
// points DBUS_SESSION_BUS_ADDRESS at noBusAddress (and drops AT_SPI_BUS_ADDRESS when that
// is the silent one) and prints one warning. Call before the QApplication is constructed.
void startWithoutSilentBuses(std::string_view programName, milliseconds wait = milliseconds(250));

} // namespace session_bus
