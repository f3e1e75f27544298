#pragma once

#include <QString>

// A per-user folder as the XDG rules name it: the variable if it holds an
// absolute path, else the default under HOME. Taken as bytes, so a name
// that is not UTF-8 is the folder it names.
struct UserFolder
{
    QString path;     // empty when there is none
    QString problem;  // why there is none
    QString note;     // a variable that was ignored, and why
};

// $XDG_CONFIG_HOME, or ~/.config.
UserFolder userConfigFolder();
// $XDG_DATA_HOME, or ~/.local/share.
UserFolder userDataFolder();
