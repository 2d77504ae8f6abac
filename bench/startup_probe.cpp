// Starts a program and waits for its window to be mapped on the X display, then reports
// how long that took and the program's resident memory, and ends the program.
//
//   startup_probe TITLE SETTLE_MS PROGRAM [ARGUMENTS...]
//
// Prints one line: milliseconds from just before the exec to the MapNotify of the
// top-level window titled TITLE, VmRSS in KiB at that moment, VmRSS again SETTLE_MS
// later, once the window has painted, and the CPU time in milliseconds the program had
// used (all its threads) when its window was mapped. The clock starts before the exec, the watcher
// is listening before the program exists, and it wakes only on map events, so it costs the program
// under test nothing.
#include <xcb/xcb.h>

#include <dirent.h>

#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <poll.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

extern char **environ;

namespace {

double nowMs()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

long residentKiB(pid_t pid)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0)
            return std::atol(line.c_str() + 6);
    return -1;
}

// CPU time used so far by all the threads of a process, in milliseconds.
double cpuMs(pid_t pid)
{
    const std::string tasks = "/proc/" + std::to_string(pid) + "/task";
    double total = 0;
    if (DIR *directory = opendir(tasks.c_str())) {
        while (const dirent *entry = readdir(directory)) {
            if (entry->d_name[0] == '.')
                continue;
            std::ifstream schedstat(tasks + '/' + entry->d_name + "/schedstat");
            double onCpuNs = 0;
            if (schedstat >> onCpuNs)
                total += onCpuNs / 1e6;
        }
        closedir(directory);
    }
    return total;
}

std::string windowTitle(xcb_connection_t *connection, xcb_window_t window)
{
    const auto cookie = xcb_get_property(connection, 0, window, XCB_ATOM_WM_NAME,
                                         XCB_GET_PROPERTY_TYPE_ANY, 0, 1024);
    xcb_get_property_reply_t *reply = xcb_get_property_reply(connection, cookie, nullptr);
    if (!reply)
        return {};
    const std::string title(static_cast<const char *>(xcb_get_property_value(reply)),
                            std::size_t(xcb_get_property_value_length(reply)));
    std::free(reply);
    return title;
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc < 4) {
        std::fprintf(stderr, "usage: %s TITLE SETTLE_MS PROGRAM [ARGUMENTS...]\n", argv[0]);
        return 2;
    }
    const std::string title = argv[1];
    const int settleMs = std::atoi(argv[2]);

    xcb_connection_t *connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection)) {
        std::fprintf(stderr, "startup_probe: cannot open the display\n");
        return 2;
    }
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    const std::uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_void_cookie_t selected =
        xcb_change_window_attributes_checked(connection, root, XCB_CW_EVENT_MASK, &mask);
    if (xcb_generic_error_t *error = xcb_request_check(connection, selected)) {
        std::fprintf(stderr, "startup_probe: cannot watch the root window\n");
        std::free(error);
        return 2;
    }

    pid_t pid = 0;
    const double start = nowMs();
    if (posix_spawn(&pid, argv[3], nullptr, nullptr, argv + 3, environ) != 0) {
        std::perror("startup_probe: cannot start the program");
        return 2;
    }

    // Waits for the map event, but not for ever: the program may fail to start.
    double mappedMs = -1;
    bool ended = false;
    pollfd display{xcb_get_file_descriptor(connection), POLLIN, 0};
    while (mappedMs < 0 && !ended && nowMs() - start < 30'000) {
        xcb_generic_event_t *event = xcb_poll_for_event(connection);
        if (!event) {
            if (xcb_connection_has_error(connection))
                break;
            poll(&display, 1, 100);
            ended = waitpid(pid, nullptr, WNOHANG) == pid;
            continue;
        }
        const bool mapped = (event->response_type & 0x7f) == XCB_MAP_NOTIFY;
        const xcb_window_t window =
            mapped ? reinterpret_cast<xcb_map_notify_event_t *>(event)->window : 0;
        const double at = nowMs();
        std::free(event);
        if (mapped && windowTitle(connection, window) == title)
            mappedMs = at - start;
    }
    const long mappedKiB = residentKiB(pid);
    const double mappedCpuMs = cpuMs(pid);
    usleep(useconds_t(settleMs) * 1000);
    const long settledKiB = residentKiB(pid);

    if (!ended) {
        kill(pid, SIGTERM);
        waitpid(pid, nullptr, 0);
    }
    xcb_disconnect(connection);
    if (mappedMs < 0) {
        std::fprintf(stderr, "startup_probe: no window titled %s was mapped\n", title.c_str());
        return 1;
    }
    std::printf("%.2f %ld %ld %.2f\n", mappedMs, mappedKiB, settledKiB, mappedCpuMs);
    return 0;
}
