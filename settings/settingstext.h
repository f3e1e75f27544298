#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>

// Kelvora.conf in Qt's INI format, as QSettings writes it, read and written
// without QSettings. QSettings decodes every value in a section when it
// reads one, serialized data ("@Variant(...)") too, and such a value can
// ask for more memory than there is or nest deep enough to end the
// program; here a value is only ever text, or a list of texts, as Qt reads
// it before decoding.
struct SettingsText
{
    // [General]'s values (keys outside a section belong to it), the last
    // of a key that repeats.
    QHash<QString, QVariant> values;
    // Every line but those of the keys a save writes is kept as it was:
    // the keys of [General], and every other section.
    QList<QPair<QString, QByteArray>> generalLines;
    QByteArray otherSections;
    // What makes it no settings file; empty when it is one.
    QString problem;
};

SettingsText parseSettingsText(const QByteArray &text);

// The file with `values` (key and a bool or number, in the order QSettings sorts them)
// as [General]'s, and every other line of `kept` as it was.
QByteArray composeSettingsText(const QList<QPair<QString, QVariant>> &values, const SettingsText &kept);
