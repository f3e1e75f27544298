#pragma once

#include "scenesurface.h"

#include <QOpenGLWindow>

// The scene drawn straight into a native window: no offscreen buffer, no
// multisampling, one swap per frame. The saver's monitors and the preview
// are such windows.
class QtSceneWindow : public SceneSurface<QOpenGLWindow>
{
    Q_OBJECT

public:
    explicit QtSceneWindow(quint32 spriteSeed = QvSceneState::clockSeed(), QWindow *parent = nullptr);
};
