#pragma once

// What the program asks of its system before the toolkit starts. No Qt
// here: the Windows implementation is compile-checked with a cross compiler
// that has no Qt.

#include "commandline.h"

#include <string>

// Asked before the toolkit starts, which aborts the program when it cannot
// reach its window system: why the window system chosen cannot be reached;
// empty when it can, or when only the toolkit can tell.
std::string windowSystemUnreachableReason(const WindowSystemChoice &windowSystem);

// Windows gives a program with windows no console: standard output, unless
// redirected, goes to the console of the program that started this one, if
// it has one. Elsewhere nothing to do.
void useStartingConsoleForOutput();

#ifndef _WIN32
// Why each cannot be reached, empty when it can.
std::string waylandUnreachableReason(const std::string &display);
#endif
