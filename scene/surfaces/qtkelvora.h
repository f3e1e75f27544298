#pragma once

#include "logoentry.h"
#include "scenesurface.h"

#include <QImage>
#include <QOpenGLWidget>
#include <QPixmap>

// The scene as a widget, for the settings dialog's live preview. The
// full-screen saver and the preview draw straight into their own windows
// instead (QtSceneWindow).
class QtKelvora : public SceneSurface<QOpenGLWidget>
{
    Q_OBJECT

public:
    explicit QtKelvora(QWidget *parent = nullptr);

    bool manualClose() const { return scene().settings().manualClose; }
    bool lighting() const { return scene().settings().lighting; }
    bool modeDynamic() const { return scene().settings().modeDynamic; }
    bool tumble() const { return scene().settings().tumble; }
    int dynamicInterval() const { return scene().settings().dynamicInterval; }
    int mode() const { return scene().settings().mode; }
    bool ownPicture() const { return scene().settings().ownPicture; }

    void setManualClose(bool on) { scene().settings().manualClose = on; }
    void setLighting(bool on);
    void setModeDynamic(bool on) { scene().settings().modeDynamic = on; }
    void setTumble(bool on) { scene().settings().tumble = on; }
    void setDynamicInterval(int seconds) { scene().settings().dynamicInterval = seconds; }
    // A catalogue row, or ownPictureRow() for the user's own picture.
    void setLogo(int index);

    QVector<LogoEntry> catalogue() const;
    QImage logoImage(int index) const;
    QPixmap logoPixmap(int index) const;

    void readSettings();
    void writeSettings() const;

    QSize minimumSizeHint() const override;
    QSize sizeHint() const override;
};
