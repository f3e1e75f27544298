#include "qtmain.h"

#include <QCoreApplication>
#include <QCursor>

// The first moves are tolerated: a desk bump or a settling mouse should not
// end the saver.
static constexpr int toleratedMouseMoves = 11;

QtMain::QtMain(QWidget *parent)
    : QtKelvora(parent)
{
    setCursor(QCursor(Qt::BlankCursor));
    setMouseTracking(true);
}

void QtMain::mousePressEvent(QMouseEvent *event)
{
    QtKelvora::mousePressEvent(event);
    if (!manualClose())
        close();
}

void QtMain::mouseMoveEvent(QMouseEvent *event)
{
    QtKelvora::mouseMoveEvent(event);
    const int previousCount = m_mouseMoveCount++;
    if (previousCount >= toleratedMouseMoves && !manualClose())
        close();
}

void QtMain::keyPressEvent(QKeyEvent *event)
{
    QtKelvora::keyPressEvent(event);
    if (!manualClose())
        close();
}

void QtMain::closeEvent(QCloseEvent *event)
{
    QtKelvora::closeEvent(event);
    QCoreApplication::quit();
}
