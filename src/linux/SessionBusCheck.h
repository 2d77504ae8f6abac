// A guard against a session bus that accepts connections but never answers.
//
// Qt connects to the session bus, and through it to the accessibility bus, the first time
// a widget changes, and it waits for a bus's handshake without any time limit: a wedged
// bus would keep the window from ever showing. So before the application object exists,
// the program sends each bus the first line of the handshake and waits a bounded time for
// a reply; Qt is kept off each bus that stays silent, and stderr says so.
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
// With `accessibilityBus`, a bus that accepts us is also asked, on the same connection and
// within the same wait, where the accessibility bus is (org.a11y.Bus GetAddress), without
// starting that service when it is not running; the address is stored there, or nothing
// when the bus does not tell.
Answer probe(std::string_view address, milliseconds wait, std::string *accessibilityBus = nullptr);

// The session bus address as libdbus finds it: DBUS_SESSION_BUS_ADDRESS when set, else the
// socket "bus" in XDG_RUNTIME_DIR when there is one of ours; empty otherwise.
std::string sessionBusAddress();

// An address that libdbus rejects at once, so that Qt goes on without that bus.
inline constexpr char noBusAddress[] = "disabled:";

// A healthy bus on a loaded machine can take a few hundred milliseconds to answer; one that
// has not answered in this time is taken for silent. The whole check, both buses, waits at
// most this long.
inline constexpr milliseconds defaultWait{750};

// Checks the session bus and the accessibility bus Qt would use. Points the variable Qt
// reads for each silent one (DBUS_SESSION_BUS_ADDRESS, AT_SPI_BUS_ADDRESS) at noBusAddress
// and prints one warning. Call before the QApplication is constructed.
void startWithoutSilentBuses(std::string_view programName, milliseconds wait = defaultWait);

// Whether startWithoutSilentBuses changed the environment, and has not put it back since.
bool environmentChanged();

// Puts the variables startWithoutSilentBuses changed back as the user set them, for the
// programs this one starts. Only once Qt holds its bus connections: it reads the addresses
// when it first connects.
void restoreUserEnvironment();

} // namespace session_bus
