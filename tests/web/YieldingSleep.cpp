// Built into every test page. QtTest's waits (QTRY_*, qWaitFor, qWaitForWindowExposed) look,
// process the events there are, sleep a little and look again. A page has one thread, which it
// shares with the browser: what the browser delivers (the animation frames that expose and draw
// windows, timers, input) comes only when the page hands the browser its turn. A sleep here does
// that, as a desktop's sleep lets its window system work: the pages are linked with asyncify,
// which lets the program pause and go on later where it was.
#include <emscripten.h>

#include <ctime>

extern "C" int nanosleep(const timespec *duration, timespec *remaining)
{
    emscripten_sleep(
        static_cast<unsigned>(duration->tv_sec * 1000 + duration->tv_nsec / 1'000'000));
    if (remaining)
        *remaining = {};
    return 0;
}
