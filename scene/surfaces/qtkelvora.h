#pragma once

#include "scenesetup.h"

#include <QWidget>

class QtSceneWindow;
class QStackedLayout;
class ScenePacer;

// The scene as a widget, for the settings dialog's live preview: the same
// native window the saver draws into, held in a window container, so the
// dialog around it stays a plain widget that is not composed through OpenGL
// on every frame. Without OpenGL a short text takes the scene's place.
class QtKelvora : public QWidget
{
    Q_OBJECT

public:
    explicit QtKelvora(const SceneSetup &setup, QWidget *parent = nullptr);
    ~QtKelvora() override;

    // The settings the preview shows, which the dialog stores.
    SceneSettings settings() const;
    // Shows `settings` from the next frame on, a newly selected logo too.
    void setSettings(const SceneSettings &settings);
    // Shows `row`, a catalogue row or ownPictureRow(), read anew.
    void setLogo(int row);

    QSize minimumSizeHint() const override;
    QSize sizeHint() const override;

    QtSceneWindow *sceneWindow() const { return m_window; }

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void showWithoutOpenGL();

    ScenePacer *m_pacer;      // a child
    QtSceneWindow *m_window;  // owned by its container
    QStackedLayout *m_layout;
};
