#pragma once

#include "messagetext.h"

#include <QString>

// While it lives (around making the application object), a platform plugin
// that cannot start ends the program with one line on stderr and exit code
// 1, where Qt would print a page of advice and abort. Qt's other messages of
// that time are held and passed on when it goes.
class PlatformStartGuard
{
public:
    // `platform` as the command line or QT_QPA_PLATFORM names it, empty for Qt's default.
    explicit PlatformStartGuard(const QString &platform);

private:
    QtMessageHold m_hold;
};

// Whether a Qt plugin of `kind` (its folder, such as "platforms") whose
// file name matches `pattern` is installed where Qt looks for plugins. May
// be asked before the application object exists.
bool qtPluginInstalled(const QString &kind, const QString &pattern);

// Whether Qt's Wayland platform plugin is installed.
bool waylandPluginInstalled();
