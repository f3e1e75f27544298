#pragma once

#include "qvscenerenderer.h"
#include "qvscenestate.h"

#include <QOpenGLContext>
#include <QPlatformSurfaceEvent>
#include <QTimerEvent>
#include <QWidget>
#include <QWindow>

#include <memory>

// What a surface showing the scene adds to Qt's GL widget or GL window: a
// scene, a renderer for the surface's context, and a frame every 25 ms.
// The surface stays a thin host: every GL call is the renderer's.
template <class GLSurface>
class SceneSurface : public GLSurface
{
public:
    static constexpr int framePeriodMs = 25;

    template <class... SurfaceArguments>
    explicit SceneSurface(quint32 spriteSeed, SurfaceArguments &&...arguments)
        : GLSurface(std::forward<SurfaceArguments>(arguments)...)
        , m_scene(spriteSeed)
    {
    }
    ~SceneSurface() override
    {
        releaseGL();
        // The base class destroys the context after this object is gone.
        if (this->context())
            QObject::disconnect(this->context(), nullptr, this, nullptr);
    }

    QvSceneState &scene() { return m_scene; }
    const QvSceneState &scene() const { return m_scene; }
    const QvSceneRenderer *renderer() const { return m_renderer.get(); }

protected:
    void initializeGL() override
    {
        QObject::connect(this->context(), &QOpenGLContext::aboutToBeDestroyed, this,
                         &SceneSurface::releaseGL, Qt::UniqueConnection);
        currentRenderer();
        if (!m_frameTimer)
            m_frameTimer = this->startTimer(framePeriodMs, Qt::CoarseTimer);
    }
    // A window may call this without its context current, and before its
    // first paint: a renderer made later takes the size then.
    void resizeGL(int w, int h) override
    {
        if (!m_renderer)
            return;
        this->makeCurrent();
        resizeRenderer(*m_renderer, w, h);
    }
    void paintGL() override { currentRenderer().render(m_scene); }
    void timerEvent(QTimerEvent *event) override
    {
        GLSurface::timerEvent(event);
        this->update();
    }
    bool event(QEvent *event) override
    {
        // A native window that goes takes its drawable with it: release
        // while the context can still be made current on it.
        if (event->type() == QEvent::PlatformSurface
            && static_cast<QPlatformSurfaceEvent *>(event)->surfaceEventType()
                   == QPlatformSurfaceEvent::SurfaceAboutToBeDestroyed)
            releaseGL();
        return GLSurface::event(event);
    }

    // Runs `work` with the surface's context current, if the renderer lives.
    template <class Work>
    void withRenderer(Work work)
    {
        if (!m_renderer)
            return;
        this->makeCurrent();
        work(*m_renderer);
        this->doneCurrent();
    }

private:
    static qreal pixelRatio(const QWidget &widget) { return widget.devicePixelRatioF(); }
    static qreal pixelRatio(const QWindow &window) { return window.devicePixelRatio(); }

    // Called with the context current. A context made anew gets a new
    // renderer, which uploads the texture and the square again.
    QvSceneRenderer &currentRenderer()
    {
        if (!m_renderer) {
            m_scene.start(this->width());
            m_renderer = std::make_unique<QvSceneRenderer>(m_scene.settings().lighting);
            resizeRenderer(*m_renderer, this->width(), this->height());
        }
        return *m_renderer;
    }

    void resizeRenderer(QvSceneRenderer &renderer, int w, int h)
    {
        const qreal ratio = pixelRatio(*this);
        renderer.resize(qRound(w * ratio), qRound(h * ratio));
    }

    // Everything the context holds for the scene goes in one place, with
    // the context current, whether the context or the surface goes first.
    void releaseGL()
    {
        if (!m_renderer)
            return;
        this->makeCurrent();
        m_renderer.reset();
        this->doneCurrent();
    }

    QvSceneState m_scene;
    std::unique_ptr<QvSceneRenderer> m_renderer;
    int m_frameTimer = 0;
};
