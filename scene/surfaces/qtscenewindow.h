#pragma once

#include "qvscenerenderer.h"
#include "qvsceneflight.h"

#include <QBackingStore>
#include <QOpenGLContext>
#include <QWindow>

#include <memory>

// A flight drawn straight into a native window with a context of its own:
// no offscreen buffer, no multisampling, no depth buffer, one swap per
// frame. The window neither steps the flight nor times its frames: its
// pacer does both and asks for a frame with requestUpdate(). The saver's
// monitors, the preview and the dialog's live preview are such windows.
// Where no OpenGL context can be made, or made current, the window shows
// plain black instead and says so once.
class QtSceneWindow : public QWindow
{
    Q_OBJECT

public:
    explicit QtSceneWindow(std::shared_ptr<const QvSceneFlight> flight, QWindow *parent = nullptr);
    ~QtSceneWindow() override;

    const std::shared_ptr<const QvSceneFlight> &flight() const { return m_flight; }
    const QvSceneState &scene() const { return m_flight->scene(); }
    const QvSceneRenderer *renderer() const { return m_renderer.get(); }
    QOpenGLContext *context() const { return m_context.get(); }
    // Why the window shows black instead of the scene; empty while it can draw.
    QString openGLProblem() const { return m_openGLProblem; }

    // The window shows the part `part` of a view `view` (both in pixels, in
    // one coordinate system) instead of a whole view of its own size.
    void setViewPart(const QRect &view, const QRect &part);
    // The view's width, which sizes the flight's pool.
    int viewWidth() const;
    // Makes the window's context current, if it has one.
    bool makeCurrent();
    // One frame of the flight as it stands, shown at once; black once
    // OpenGL has failed. Only while the window is exposed.
    void drawFrame();
    // Draws the flight as it stands and returns it as read back, before it is shown.
    QImage grabFramebuffer();

signals:
    // Before the first frame a renderer draws: the flight must have started.
    void drawingStarted();
    // Once, when the window finds it cannot draw the scene.
    void openGLUnavailable(const QString &reason);

protected:
    void exposeEvent(QExposeEvent *event) override;
    bool event(QEvent *event) override;

private:
    bool readyToDraw();
    bool makeContext();
    FrustumBounds frustum() const;
    void giveUpOpenGL(const QString &reason);
    void paintBlack();
    void releaseGL();

    const std::shared_ptr<const QvSceneFlight> m_flight;
    QRect m_view, m_part;  // empty: the whole view, the window's own size
    std::unique_ptr<QOpenGLContext> m_context;
    std::unique_ptr<QvSceneRenderer> m_renderer;
    QSize m_rendererSize;
    QString m_openGLProblem;
    std::unique_ptr<QBackingStore> m_blackStore;
};
