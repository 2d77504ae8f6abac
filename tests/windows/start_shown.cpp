// Starts a program the way a shortcut with a "Run" setting does: with a show command in its
// start-up information. Waits for the program and ends with its exit code.
//
//   start_shown SHOW_COMMAND PROGRAM
//
// SHOW_COMMAND is the number Windows gives it: 1 normal, 3 maximised, 7 minimised without
// activating.
#include <windows.h>

#include <cstdlib>
#include <cwchar>
#include <string>

int wmain(int argc, wchar_t *argv[])
{
    if (argc != 3) {
        std::fputws(L"usage: start_shown SHOW_COMMAND PROGRAM\n", stderr);
        return 2;
    }
    STARTUPINFOW startup = {};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESHOWWINDOW;
    startup.wShowWindow = static_cast<WORD>(std::wcstol(argv[1], nullptr, 10));
    std::wstring commandLine = L"\"" + std::wstring(argv[2]) + L"\"";
    PROCESS_INFORMATION process = {};
    if (!CreateProcessW(argv[2], commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                        &startup, &process)) {
        std::fwprintf(stderr, L"start_shown: cannot start %ls (error %lu)\n", argv[2],
                      GetLastError());
        return 2;
    }
    WaitForSingleObject(process.hProcess, INFINITE);
    DWORD exitCode = 1;
    GetExitCodeProcess(process.hProcess, &exitCode);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return static_cast<int>(exitCode);
}
