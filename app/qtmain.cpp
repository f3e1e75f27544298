#include "qtmain.h"

#include <QCoreApplication>
#include <QCursor>

// The first moves are tolerated: a desk bump or a settling mouse should not
// end the saver.
static constexpr int toleratedMouseMoves = 11;

QtMain::QtMain(std::shared_ptr<const QvSceneFlight> flight, QWindow *parent)
    : QtSceneWindow(std::move(flight), parent)
{
    setCursor(QCursor(Qt::BlankCursor));
}

void QtMain::mousePressEvent(QMouseEvent *event)
{
    QtSceneWindow::mousePressEvent(event);
    if (!manualClose())
        endOnInput();
}

void QtMain::mouseMoveEvent(QMouseEvent *event)
{
    QtSceneWindow::mouseMoveEvent(event);
    const int previousCount = m_mouseMoveCount++;
    if (previousCount >= toleratedMouseMoves && !manualClose())
        endOnInput();
}

void QtMain::keyPressEvent(QKeyEvent *event)
{
    QtSceneWindow::keyPressEvent(event);
    if (!manualClose())
        endOnInput();
}

void QtMain::endOnInput()
{
    m_endingOnInput = true;
    close();
}

// Every accepted close, from input or from the system (Alt+F4, the window
// manager's close request), ends the program on every screen; an overlay's
// only from input.
bool QtMain::event(QEvent *event)
{
    if (event->type() == QEvent::Close && m_overlay && !m_endingOnInput) {
        event->ignore();
        return true;
    }
    const bool handled = QtSceneWindow::event(event);
    if (event->type() == QEvent::Close && event->isAccepted())
        QCoreApplication::quit();
    return handled;
}
