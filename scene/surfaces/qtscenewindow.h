#pragma once

#include "qvscenerenderer.h"
#include "qvsceneflight.h"

#include <QBackingStore>
#include <QOpenGLContext>
#include <QWindow>

#include <memory>

// The scene drawn straight into a native window with a context of its own:
// no offscreen buffer, no multisampling, no depth buffer, one swap per frame
// every 25 ms. The saver's monitors, the preview and the dialog's live
// preview are such windows. Where no OpenGL context can be made, or made
// current, the window shows plain black instead and says so once.
class QtSceneWindow : public QWindow
{
    Q_OBJECT

public:
    static constexpr int framePeriodMs = 25;

    // A window with a flight of its own, stepped on its own frame timer.
    explicit QtSceneWindow(const SceneSetup &setup, QWindow *parent = nullptr);
    // One of several windows showing `flight`, whose owner steps it and asks
    // every window for its frame.
    explicit QtSceneWindow(std::shared_ptr<QvSceneFlight> flight, QWindow *parent = nullptr);
    ~QtSceneWindow() override;

    QvSceneState &scene() { return m_flight->scene(); }
    const QvSceneState &scene() const { return m_flight->scene(); }
    const QvSceneRenderer *renderer() const { return m_renderer.get(); }
    QOpenGLContext *context() const { return m_context.get(); }
    // Why the window shows black instead of the scene; empty while it can draw.
    QString openGLProblem() const { return m_openGLProblem; }

    void setLighting(bool on);
    // The window shows the part `part` of a view `view` (both in pixels, in
    // one coordinate system) instead of a whole view of its own size; the
    // view's width sizes the pool.
    void setViewPart(const QRect &view, const QRect &part);
    // Makes the window's context current, if it has one.
    bool makeCurrent();
    // Draws the next frame and returns it as read back, before it is shown.
    QImage grabFramebuffer();

signals:
    // Once, when the window finds it cannot draw the scene.
    void openGLUnavailable(const QString &reason);

protected:
    void exposeEvent(QExposeEvent *event) override;
    void timerEvent(QTimerEvent *event) override;
    bool event(QEvent *event) override;
    // One frame of the scene, shown at once; black once OpenGL has failed.
    void drawFrame();

private:
    QtSceneWindow(std::shared_ptr<QvSceneFlight> flight, bool ownFlight, QWindow *parent);
    bool readyToDraw();
    int viewWidth() const;
    FrustumBounds frustum() const;
    // Moves a flight of its own on to now, and draws the scene.
    void renderFrame();
    void giveUpOpenGL(const QString &reason);
    void paintBlack();
    void releaseGL();

    const std::shared_ptr<QvSceneFlight> m_flight;
    const bool m_ownFlight;  // stepped here, before each frame
    QRect m_view, m_part;    // empty: the whole view, the window's own size
    std::unique_ptr<QOpenGLContext> m_context;
    std::unique_ptr<QvSceneRenderer> m_renderer;
    QSize m_rendererSize;
    int m_frameTimer = 0;
    QString m_openGLProblem;
    std::unique_ptr<QBackingStore> m_blackStore;
};
