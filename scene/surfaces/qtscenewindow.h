#pragma once

#include "qvscenerenderer.h"
#include "qvsceneflight.h"
#include "scenecanvas.h"

#include <QBackingStore>
#include <QWindow>

#include <memory>

// A flight drawn straight into a native window with a context of its own:
// no offscreen buffer, no multisampling, no depth buffer, one swap per
// frame. The window neither steps the flight nor times its frames: its
// pacer does both and asks for a frame with requestFrame(). The saver's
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
    // Whether it has a context to draw with: from its first frame until its
    // native window goes.
    bool hasContext() const { return m_canvas != nullptr; }
    // Why the window shows black instead of the scene; empty while it can draw.
    QString openGLProblem() const { return m_openGLProblem; }

    // The window shows the part `part` of a view `view` (both in pixels, in
    // one coordinate system) instead of a whole view of its own size.
    void setViewPart(const QRect &view, const QRect &part);
    // The view's width, which sizes the flight's pool.
    int viewWidth() const;
    // Makes the window's context current, if it has one.
    bool makeCurrent();
    // A frame of the flight as it stands: at once, or where the compositor
    // paces frames, when it asks for one.
    void requestFrame();
    // One frame of the flight as it stands, shown at once; black once
    // OpenGL has failed. Only while the window is exposed.
    virtual void drawFrame();
    // Frames drawn and shown so far.
    quint64 framesShown() const { return m_framesShown; }
    // Draws the flight as it stands and returns it as read back, before it is shown.
    QImage grabFramebuffer();
    // Whether what it draws could reach anyone's eyes, its monitor's power
    // aside: exposed, and whatever else the window knows.
    virtual bool canBeSeen() const { return isExposed(); }

signals:
    // Before the first frame a renderer draws: the flight must have started.
    void drawingStarted();
    // Once, when the window finds it cannot draw the scene.
    void openGLUnavailable(const QString &reason);
    // Whenever canBeSeen() may have changed.
    void sightChanged();

protected:
    // Frames go to the window system over the toolkit's own connection: a
    // window that holds the X server on it while it draws needs that.
    void drawThroughToolkitConnection() { m_connection = SceneCanvas::Connection::Toolkit; }
    void exposeEvent(QExposeEvent *event) override;
    bool event(QEvent *event) override;

private:
    bool readyToDraw();
    FrustumBounds frustum() const;
    void giveUpOpenGL(const QString &reason);
    void paintBlack();
    void releaseGL();

    const std::shared_ptr<const QvSceneFlight> m_flight;
    QRect m_view, m_part;  // empty: the whole view, the window's own size
    SceneCanvas::Connection m_connection = SceneCanvas::Connection::Cheapest;
    std::unique_ptr<SceneCanvas> m_canvas;
    std::unique_ptr<QvSceneRenderer> m_renderer;
    QSize m_rendererSize;
    QString m_openGLProblem;
    quint64 m_framesShown = 0;
    std::unique_ptr<QBackingStore> m_blackStore;
};
