#pragma once

#include "hostwindow.h"
#include "qtscenewindow.h"

#include <QBasicTimer>

// The host's handle as the screen-saver host writes it: unsigned 32-bit
// decimal text. Anything else gives 0, which names no window.
NativeWindow hostWindowFromText(const QString &handleText);

// A host that is still being set up gets a few seconds to appear; false if
// it has not by then.
bool waitForWindow(NativeWindow window);

// The scene drawn inside another program's window, as a true child window
// of it; ends the program once that window is gone. It takes no input.
// Without OpenGL it ends at once with 1, so the host can say so itself.
class QtPreview : public QtSceneWindow
{
    Q_OBJECT

public:
    // `host` is the toolkit's stand-in for `hostWindow`: the preview fills
    // its client area as it is now.
    QtPreview(std::shared_ptr<const QvSceneFlight> flight, NativeWindow hostWindow, QWindow *host);

    // The host went, and our native window with it.
    bool hostGone() const { return m_hostGone; }

protected:
    void timerEvent(QTimerEvent *event) override;
    void showEvent(QShowEvent *event) override;
    bool event(QEvent *event) override;

private:
    void endWithHost();
    void endWithoutOpenGL(const QString &reason);

    const NativeWindow m_hostWindow;
    QBasicTimer m_hostCheck;
    bool m_hostGone = false;
};
