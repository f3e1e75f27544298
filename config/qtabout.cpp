/*
 * Builds the whole about box in its constructor: a titled group with the linked credit, the linked
 * specification, a line and a quotation, then a row with the Qt button and OK. The widgets have
 * parents, so Qt deletes them with the dialog.
 */
#include "qtabout.h"

#include "qtframeseparator.h"
#include "weblinks.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QStyle>

QtAbout::QtAbout(QWidget *parent)
    : QDialog(parent, Qt::WindowTitleHint | Qt::WindowSystemMenuHint)
{
    setWindowTitle(tr("About"));
    auto *group = new QGroupBox(QStringLiteral(" %1 ").arg(QCoreApplication::applicationName()), this);

    QLabel *credit = newLinkLabel(tr("Written by the Kelvora contributors"), creditLink(), group);
    credit->setAlignment(Qt::AlignCenter);
    // The label's font can only be read in place, so a copy is changed and set back; family and
    // size stay as they were.
    QFont bold = credit->font();
    bold.setWeight(QFont::Bold);
    credit->setFont(bold);

    // The scene is drawn with exactly what this describes.
    QLabel *publication = newLinkLabel(QStringLiteral("The OpenGL Graphics System: A Specification"),
                                       publicationLink(), group);
    publication->setAlignment(Qt::AlignCenter);

    auto *separator = new QtFrameSeparator(group);

    auto *quotation = new QLabel(tr("\"Simplicity is prerequisite for reliability. (Edsger W. Dijkstra)\""), group);
    quotation->setAlignment(Qt::AlignCenter);
    QFont italic = quotation->font();
    italic.setStyle(QFont::StyleItalic);
    quotation->setFont(italic);

    auto *groupLayout = new QFormLayout(group);
    groupLayout->addRow(credit);
    groupLayout->addRow(publication);
    groupLayout->addRow(separator);
    groupLayout->addRow(quotation);

    auto *buttons = new QDialogButtonBox(Qt::Horizontal, this);
    auto *qtButton = new QPushButton(buttons);
    qtButton->setIcon(QIcon(QStringLiteral(":/qt.png")));
    // A picture only: say what it does to those who cannot see it.
    qtButton->setAccessibleName(tr("About Qt"));
    qtButton->setToolTip(tr("About Qt"));
    // The action role neither accepts nor rejects, so the box stays open behind Qt's own.
    buttons->addButton(qtButton, QDialogButtonBox::ActionRole);
    QPushButton *ok = buttons->addButton(QDialogButtonBox::Ok);
    ok->setIcon(style()->standardIcon(QStyle::SP_DialogOkButton));
    connect(qtButton, &QPushButton::clicked, this, [] { QApplication::aboutQt(); });
    // The button box's accepted() signal is not connected, so this connection is what makes OK
    // work. Closing a dialog counts as rejecting it, so exec() returns Rejected even after OK.
    connect(ok, &QPushButton::clicked, this, &QWidget::close);

    auto *layout = new QFormLayout(this);
    layout->addRow(group);
    layout->addRow(buttons);

    // Comes last, once both layouts are filled: the size that fits them is taken, then frozen.
    // Rows added later would have to squeeze into it.
    adjustSize();
    setFixedSize(size());
}
