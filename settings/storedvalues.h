#pragma once

#include "settingsstore.h"

#include <QHash>
#include <QList>
#include <QPair>
#include <QVariant>

// Where the settings are kept, per platform: a file on Linux, the registry
// on Windows. Only the keys asked for are read.
struct StoredValues
{
    QHash<QString, QVariant> values;  // text, or on Windows a number too
    QString location;                 // empty when there is none
    QString problem;                  // why nothing could be read
    QString note;                     // something ignored on the way
};

StoredValues readStoredValues(const QStringList &keys);

// Stores `values` (key and a bool or number) over what is kept, or says
// why not.
SettingsWriteResult writeStoredValues(const QList<QPair<QString, QVariant>> &values);
