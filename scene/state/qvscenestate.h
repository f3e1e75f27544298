#pragma once

#include "qvvisualwindow.h"
#include "settingsstore.h"

#include <QElapsedTimer>
#include <QImage>
#include <QRandomGenerator>
#include <QVector>

#include <memory>

class LogoPrefetch;

// The scene of flying logos apart from any drawing: the settings, the
// shuffled logo order, the clock, the sprites' random generator, the current
// picture and the sprite pool. Each surface that shows the scene owns one;
// its renderer draws it.
class QvSceneState
{
public:
    // Scenes given the same seed fly alike: the saver gives one to every monitor.
    explicit QvSceneState(quint32 spriteSeed = clockSeed());

    // The wall clock's milliseconds since midnight.
    static quint32 clockSeed();

    SceneSettings &settings() { return m_settings; }
    const SceneSettings &settings() const { return m_settings; }

    // Picks the logo and fills the first pool for a surface `width` pixels
    // wide, then starts the clock. Once only: a surface whose context comes
    // back carries on with the same flight.
    void start(int width);
    bool isStarted() const { return m_clock.isValid(); }

    // Makes `row` (a catalogue row or the own picture's) the selected logo,
    // reads its picture and fills a new pool.
    void setLogo(int row, int width);

    // A frame is drawn between these two: the first reads the clock and puts
    // the pool in painter's order, the second moves every sprite and, in
    // dynamic mode, makes the logo due now current.
    void beginFrame();
    void endFrame();

    double frameTime() const { return m_frameTime; }
    quint64 frameCount() const { return m_frameCount; }
    // Degrees about the view axis; 0 while tumble is off.
    double tumbleAngle() const;

    const QVector<int> &logoOrder() const { return m_logoOrder; }
    const QVector<QvVisualWindow> &sprites() const { return m_sprites; }
    QRandomGenerator &randomGenerator() { return m_randomGenerator; }
    const QImage &picture() const { return m_picture; }
    // The picture's mip levels, level 0 first, ready to upload.
    const QVector<QImage> &pictureLevels() const { return m_pictureLevels; }
    int pictureRow() const { return m_pictureRow; }

private:
    static int logoCount();
    void showLogo(int row, int width);
    void showPicture(int row);
    void prefetch(int row);
    void createSprites(int width);

    SceneSettings m_settings;
    QVector<int> m_logoOrder;
    QElapsedTimer m_clock;
    double m_frameTime = 0.0;
    quint64 m_frameCount = 0;
    QRandomGenerator m_randomGenerator;
    QImage m_picture;
    QVector<QImage> m_pictureLevels;
    int m_pictureRow = -1;
    std::shared_ptr<LogoPrefetch> m_prefetch;  // the next pick of dynamic mode
    QVector<QvVisualWindow> m_sprites;
};
