#pragma once

#include "logoentry.h"
#include "scenesetup.h"

#include <QImage>
#include <QPixmap>
#include <QWidget>

class QtSceneWindow;
class QvSceneState;
class QStackedLayout;

// The scene as a widget, for the settings dialog's live preview: the same
// native window the saver draws into, held in a window container, so the
// dialog around it stays a plain widget that is not composed through OpenGL
// on every frame. Without OpenGL a short text takes the scene's place.
class QtKelvora : public QWidget
{
    Q_OBJECT

public:
    explicit QtKelvora(const SceneSetup &setup, QWidget *parent = nullptr);

    bool manualClose() const;
    bool lighting() const;
    bool modeDynamic() const;
    bool tumble() const;
    int dynamicInterval() const;
    int mode() const;
    bool ownPicture() const;
    bool span() const;

    void setManualClose(bool on);
    void setLighting(bool on);
    void setModeDynamic(bool on);
    void setTumble(bool on);
    void setDynamicInterval(int seconds);
    // Stored for the saver; this one window shows the whole view either way.
    void setSpan(bool on);
    // A catalogue row, or ownPictureRow() for the user's own picture.
    void setLogo(int index);

    QVector<LogoEntry> catalogue() const;
    QImage logoImage(int index) const;
    QPixmap logoPixmap(int index) const;

    SettingsWriteResult writeSettings() const;

    QSize minimumSizeHint() const override;
    QSize sizeHint() const override;

    QtSceneWindow *sceneWindow() const { return m_window; }

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QvSceneState &scene();
    const QvSceneState &scene() const;
    void showWithoutOpenGL();

    QtSceneWindow *m_window;  // owned by its container
    QStackedLayout *m_layout;
};
