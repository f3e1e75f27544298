#include "uitranslation.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLibraryInfo>

// Outside any namespace, as Qt's macro needs.
static void registerTranslations()
{
    Q_INIT_RESOURCE(kelvora_translations);
}

// The standard buttons' texts come from Qt. Where Qt's own translations are
// not installed (always so for the Windows build), Kelvora's carry them.
[[maybe_unused]] static const char *const qtButtonTexts[] = {
    QT_TRANSLATE_NOOP("QPlatformTheme", "Close"),
    QT_TRANSLATE_NOOP("QPlatformTheme", "OK"),
};

UiTranslation::UiTranslation(const QStringList &languages)
{
    static const bool registered = [] {
        registerTranslations();
        return true;
    }();
    Q_UNUSED(registered);
    for (const QString &language : languages) {
        const QLocale locale(language);
        // English wanted before any language Kelvora has: the source texts.
        if (locale.language() == QLocale::English)
            return;
        // The locale names its territory's usual script and country, so "pt"
        // finds pt_BR and "zh" zh_CN, while "zh-TW" finds no Simplified Chinese.
        if (!m_kelvora.load(locale, QStringLiteral("kelvora"), QStringLiteral("_"), QStringLiteral(":/translations")))
            continue;
        m_language = QFileInfo(m_kelvora.filePath()).completeBaseName().mid(int(qstrlen("kelvora_")));
        if (m_qt.load(locale, QStringLiteral("qtbase"), QStringLiteral("_"),
                      QLibraryInfo::location(QLibraryInfo::TranslationsPath)))
            QCoreApplication::installTranslator(&m_qt);
        // Installed last, asked first: Kelvora's own texts for Qt's buttons win.
        QCoreApplication::installTranslator(&m_kelvora);
        QLocale::setDefault(locale);
        return;
    }
}

UiTranslation::~UiTranslation()
{
    QCoreApplication::removeTranslator(&m_kelvora);
    QCoreApplication::removeTranslator(&m_qt);
    QLocale::setDefault(m_previousDefault);
}
