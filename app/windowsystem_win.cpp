#include "windowsystem.h"

#include <windows.h>

#include <cstdio>

// Windows always has its window system.
std::string windowSystemUnreachableReason(const WindowSystemChoice &)
{
    return {};
}

void useStartingConsoleForOutput()
{
    // Output redirected to a file or a pipe stays there.
    if (GetFileType(GetStdHandle(STD_OUTPUT_HANDLE)) != FILE_TYPE_UNKNOWN)
        return;
    // Started by Windows or from Explorer there is no one to read it.
    if (!AttachConsole(ATTACH_PARENT_PROCESS))
        return;
    std::freopen("CONOUT$", "w", stdout);
}
