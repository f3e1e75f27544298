#pragma once

#include "logoentry.h"

#include <QElapsedTimer>
#include <QImage>
#include <QOpenGLFunctions>
#include <QOpenGLWidget>
#include <QPixmap>
#include <QRandomGenerator>
#include <QSharedPointer>
#include <QVector>

#include <memory>

class QtOpenGLTexture;
class QvVisualWindow;

// The scene of flying logos, shared by the saver, the preview and the
// settings dialog's live preview.
class QtKelvora : public QOpenGLWidget, protected QOpenGLFunctions
{
    Q_OBJECT

public:
    explicit QtKelvora(QWidget *parent = nullptr);
    ~QtKelvora() override;

    bool manualClose() const { return m_manualClose; }
    bool lighting() const { return m_lighting; }
    bool modeDynamic() const { return m_modeDynamic; }
    bool tumble() const { return m_tumble; }
    int dynamicInterval() const { return m_dynamicInterval; }
    int mode() const { return m_mode; }

    void setManualClose(bool on) { m_manualClose = on; }
    void setLighting(bool on);
    void setModeDynamic(bool on) { m_modeDynamic = on; }
    void setTumble(bool on) { m_tumble = on; }
    void setDynamicInterval(int seconds) { m_dynamicInterval = seconds; }
    void setLogo(int index);

    // Read by the sprites while they move.
    double frameTime() const { return m_frameTime; }
    QRandomGenerator *randomGenerator() { return m_randomGenerator.get(); }
    const QImage *picture() const { return m_picture.get(); }

    QVector<LogoEntry> catalogue() const;
    QImage logoImage(int index) const;
    QPixmap logoPixmap(int index) const;

    void readSettings();
    void writeSettings() const;

    // The scene's state, for inspection.
    const QVector<int> &logoOrder() const { return m_logoOrder; }
    const QVector<QSharedPointer<QvVisualWindow>> &sprites() const { return m_sprites; }
    const QtOpenGLTexture *texture() const { return m_texture.get(); }
    int frameCount() const { return m_frameCount; }

    QSize minimumSizeHint() const override;
    QSize sizeHint() const override;

protected:
    void setupProjection();

    void initializeGL() override;
    void resizeGL(int w, int h) override;
    void paintGL() override;
    void timerEvent(QTimerEvent *event) override;

private:
    void showPicture(int row);
    void createSprites();
    void sortSpritesByDepth();
    void renderSprites();

    // Declared in the order that makes destruction release the sprites
    // first and the texture next, while the widget and its context live.
    QVector<int> m_logoOrder;
    bool m_lighting = false;
    bool m_modeDynamic = true;
    bool m_tumble = false;
    double m_frameTime = 0.0;
    int m_dynamicInterval = 60;
    int m_mode = 0;
    int m_frameCount = 0;
    int m_pictureRow = -1;  // row whose picture and texture are current
    std::unique_ptr<QElapsedTimer> m_elapsedTimer;
    std::unique_ptr<QImage> m_picture;
    std::unique_ptr<QRandomGenerator> m_randomGenerator;
    std::unique_ptr<QtOpenGLTexture> m_texture;
    QVector<QSharedPointer<QvVisualWindow>> m_sprites;
    bool m_manualClose = false;
};
