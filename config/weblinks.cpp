/*
 * Works out the link targets and builds the labels that show them. The credit link falls back from
 * its build setting to a README near the program, then to an empty URL, which newLinkLabel shows
 * as plain text. The other targets come straight from the build.
 */
#include "weblinks.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLabel>

QUrl creditLink()
{
    const QString configured = QStringLiteral(KELVORA_CREDIT_URL);
    if (!configured.isEmpty())
        return QUrl(configured);
    const QString readme = readmeBeside(QCoreApplication::applicationDirPath());
    return readme.isEmpty() ? QUrl() : QUrl::fromLocalFile(readme);
}

QUrl publicationLink()
{
    return QUrl(QStringLiteral(KELVORA_PUBLICATION_URL));
}

QUrl musicLink()
{
    return QUrl(QStringLiteral(KELVORA_MUSIC_URL));
}

QString readmeBeside(const QString &programFolder)
{
    const QDir folder(programFolder);
    for (const QString &candidate : {QStringLiteral("README.md"), QStringLiteral("../share/doc/kelvora/README.md")}) {
        // From /opt/k/bin the second candidate leads to /opt/k/share/doc/kelvora/README.md, and
        // the canonical path drops the `..`.
        const QFileInfo readme(folder.filePath(candidate));
        if (readme.isFile())
            return readme.canonicalFilePath();
    }
    return QString();
}

QLabel *newLinkLabel(const QString &text, const QUrl &target, QWidget *parent)
{
    // The target may be a local path: escape it for the markup.
    const QString html = target.isEmpty()
        ? text.toHtmlEscaped()
        : QStringLiteral("<a href=\"%1\">%2</a>")
              .arg(target.toString(QUrl::FullyEncoded).toHtmlEscaped(), text.toHtmlEscaped());
    // One arg() call filled both markers, so a percent code such as %20 in the address is not
    // taken for a marker.
    auto *label = new QLabel(html, parent);
    // Text without a target is escaped too, so it must be read as markup to show an ampersand
    // right.
    label->setTextFormat(Qt::RichText);
    label->setTextInteractionFlags(Qt::TextBrowserInteraction);
    label->setOpenExternalLinks(true);
    return label;
}
