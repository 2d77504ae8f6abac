# shellcheck shell=bash
# Qt for Windows takes longer to build the first time than anything else a run does. A script
# that has other long work first starts it here, in the background, on what that work leaves
# of the processors, and waits for it where the Windows build needs it. Where Qt is already
# built, this takes a second. Source it from the top of the repository.

windows_qt_pid=

# Installs what the Windows build needs, fetches and configures Qt (the part that needs the
# network, whose errors should show here), then builds it in the background; with
# --elsewhere, then also the second Qt that tests/windows/check_reproducible.sh builds the
# program with (scripts/windows-qt.sh --elsewhere), which the Windows tests need last. The
# caller stops it on exit with windows_qt_stop.
windows_qt_start_background()
{
    local second=:
    [ "${1:-}" = --elsewhere ] && second='scripts/windows-qt.sh --elsewhere'
    scripts/setup.sh windows
    scripts/windows-qt.sh --prepare
    # In a session of its own, so that it can be stopped as a whole; a new session is also a
    # new scheduling group, whose own priority must be lowered too.
    setsid sh -c 'echo 19 >/proc/self/autogroup
                  exec nice -n 19 ionice -c 3 sh -c "scripts/windows-qt.sh; $0"' "$second" \
        >/dev/null 2>&1 &
    windows_qt_pid=$!
}

windows_qt_stop()
{
    [ -z "$windows_qt_pid" ] || kill -- "-$windows_qt_pid" 2>/dev/null || true
}

# Waits for the background build of the first Qt: scripts/windows-qt.sh holds a lock on it
# while it builds, which this one waits for; one that failed is taken up again here, where its
# error shows. The second Qt's build goes on.
windows_qt_wait()
{
    [ -z "$windows_qt_pid" ] || scripts/windows-qt.sh >/dev/null
}
