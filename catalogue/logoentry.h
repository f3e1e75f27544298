#pragma once

#include <QString>
#include <QVector>

// One row of the logo table. A logo is identified everywhere by its row
// index, which is also what the stored Mode setting holds.
struct LogoEntry
{
    QString key;          // base name of the picture under :/image
    QString displayName;  // shown to the user
};

// Built from literals during static initialisation; never changes after.
extern const QVector<LogoEntry> logoCatalogue;
