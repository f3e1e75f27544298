#include "qtscenewindow.h"

QtSceneWindow::QtSceneWindow(quint32 spriteSeed, QWindow *parent)
    : SceneSurface(spriteSeed, QOpenGLWindow::NoPartialUpdate, parent)
{
    // The depth test needs a depth buffer. The pictures' transparent
    // margins keep the edges smooth without a multisample buffer.
    QSurfaceFormat surfaceFormat = format();
    surfaceFormat.setDepthBufferSize(24);
    surfaceFormat.setSamples(0);
    setFormat(surfaceFormat);
}
