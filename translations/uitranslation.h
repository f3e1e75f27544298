#pragma once

#include <QLocale>
#include <QStringList>
#include <QTranslator>

// Kelvora's texts, and Qt's own where the system has them, in the first of
// the user's languages that Kelvora speaks; English, the source, otherwise.
// Dates and numbers then follow that language too (the default QLocale).
// Installed while the object lives; the application object must exist.
class UiTranslation
{
public:
    // `languages`: most wanted first, as QLocale::uiLanguages() gives them.
    explicit UiTranslation(const QStringList &languages);
    ~UiTranslation();
    UiTranslation(const UiTranslation &) = delete;
    UiTranslation &operator=(const UiTranslation &) = delete;

    // The language installed, as its .qm file names it ("pt_BR"); empty for English.
    QString language() const { return m_language; }

private:
    QLocale m_previousDefault;
    QTranslator m_qt;
    QTranslator m_kelvora;
    QString m_language;
};
