#pragma once

#include "logorotation.h"
#include "preparedpicture.h"
#include "qvvisualwindow.h"
#include "scenesetup.h"

#include <QImage>
#include <QRandomGenerator>
#include <QVector>

#include <memory>

class LogoPrefetch;

// The scene of flying logos apart from any drawing: the settings, the
// shuffled logo order, the sprites' random generator, the current picture
// and the sprite pool, moved on by the scene time its owner gives. Each
// surface that shows the scene owns one; its renderer only reads it.
class QvSceneState
{
public:
    explicit QvSceneState(const SceneSetup &setup);

    SceneSettings &settings() { return m_settings; }
    const SceneSettings &settings() const { return m_settings; }

    // Picks the logo and fills the first pool for a surface `width` pixels
    // wide, at scene time 0. Once only: a surface whose context comes back
    // carries on with the same flight.
    void start(int width);
    bool isStarted() const { return m_started; }

    // Makes `row` (a catalogue row or the own picture's) the selected logo,
    // reads its picture and fills a new pool.
    void setLogo(int row, int width);

    // Moves the scene on to the frame at `frameTime` ms of scene time: every
    // sprite moves on from where the last frame showed it, dynamic mode's
    // pick of the last frame becomes current, and the pool is put in
    // painter's order. So each pick, and each logo set between frames,
    // shows from the next frame on.
    void advanceTo(double frameTime);

    double frameTime() const { return m_frameTime; }
    quint64 frameCount() const { return m_frameCount; }
    // Degrees about the view axis; 0 while tumble is off.
    double tumbleAngle() const;

    const QVector<int> &logoOrder() const { return m_logoOrder; }
    const QVector<QvVisualWindow> &sprites() const { return m_sprites; }
    const QImage &picture() const { return m_picture; }
    // The picture's mip levels, level 0 first, ready to upload.
    const QVector<QImage> &pictureLevels() const { return m_prepared.levels; }
    // What of the picture a sprite is drawn as, by the mip levels it samples
    // (pictureOutlines).
    const QVector<ConvexOutline::Polygon> &pictureOutlines() const { return m_prepared.outlines; }
    int pictureRow() const { return m_pictureRow; }

private:
    void showLogo(int row, int width);
    void finishFrame();
    void showPicture(int row);
    void prefetch(int row);
    void createSprites(int width);

    SceneSettings m_settings;
    QVector<int> m_logoOrder;
    bool m_started = false;
    bool m_frameShown = false;  // drawn at m_frameTime, not yet moved on
    double m_frameTime = 0.0;
    quint64 m_frameCount = 0;
    QRandomGenerator m_randomGenerator;
    QImage m_picture;
    PreparedPicture m_prepared;
    int m_pictureRow = -1;
    std::shared_ptr<LogoPrefetch> m_prefetch;  // the next pick of dynamic mode
    QVector<QvVisualWindow> m_sprites;
};
