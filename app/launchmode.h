#pragma once

#include <QStringList>

enum class LaunchMode { Settings, Preview, Saver };

// The screen-saver host's convention: only the second character of the
// first argument counts, in either case ("/s", "-S", "/p 1234", "/c:99").
LaunchMode launchModeFor(const QStringList &arguments);
