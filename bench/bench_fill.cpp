// Fragments one frame writes (GL_SAMPLES_PASSED) at one size, fixed mode,
// logo 0, the pool spread over all depths as in a running saver: each sprite
// drawn as its whole square, as the outline of what its picture shows, and
// the least any drawing can write, the fragments whose texel has alpha
// above zero (the squares with an alpha test). Mean of 20 frames.
//
// Usage: bench_fill <width> <height>   (under an X server)

#include "benchscene.h"
#include "qvscenerenderer.h"
#include "scenepacer.h"
#include "qvscenestate.h"

#include <QOpenGLExtraFunctions>
#include <cstdio>
#include <functional>

int main(int argc, char **argv)
{
    QTemporaryDir settings;
    useFreshSettings(settings);
    QApplication application(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    const QSize size(arguments.value(1, QStringLiteral("1920")).toInt(), arguments.value(2, QStringLiteral("1080")).toInt());
    OffscreenGL gl(size);
    if (!gl.isValid())
        return 1;
    SceneSetup setup;
    setup.settings.modeDynamic = false;
    QvSceneState scene(setup);
    scene.start(size.width());
    QvSceneRenderer renderer;
    renderer.resize(size.width(), size.height());
    QOpenGLExtraFunctions *gl3 = QOpenGLContext::currentContext()->extraFunctions();
    GLuint query = 0;
    gl3->glGenQueries(1, &query);

    const auto fragments = [&](const std::function<void()> &draw) {
        gl3->glClear(GL_COLOR_BUFFER_BIT);
        gl3->glBeginQuery(GL_SAMPLES_PASSED, query);
        draw();
        gl3->glEndQuery(GL_SAMPLES_PASSED);
        GLuint count = 0;
        gl3->glGetQueryObjectuiv(query, GL_QUERY_RESULT, &count);
        return double(count);
    };
    const auto asSquares = [&] {
        renderer.showPicture(scene.pictureLevels());
        renderer.setOutlines({});
        renderer.drawSprites(scene.sprites());
    };
    double squares = 0, outlines = 0, shown = 0;
    const int frames = 20;
    double time = 0;
    for (int i = 0; i < 600 + frames * 20; ++i) {
        time += ScenePacer::framePeriodMs;
        scene.advanceTo(time);
        if (i < 600 || i % 20)
            continue;  // spread out over all depths, then a frame every half second
        squares += fragments(asSquares);
        outlines += fragments([&] { renderer.render(scene); });
        glEnable(GL_ALPHA_TEST);
        glAlphaFunc(GL_GREATER, 0.0f);
        shown += fragments(asSquares);
        glDisable(GL_ALPHA_TEST);
    }
    std::printf("fragments per frame %dx%d, %d sprites: squares %.0f, outlines %.0f (%.2f of squares), "
                "texels with alpha above zero %.0f (%.2f of squares); screen %d\n",
                size.width(), size.height(), scene.sprites().size(), squares / frames, outlines / frames,
                outlines / squares, shown / frames, shown / squares, size.width() * size.height());
    gl3->glDeleteQueries(1, &query);
    return 0;
}
