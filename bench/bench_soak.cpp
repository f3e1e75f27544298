// A bounded soak of the scene: dynamic mode with a new logo every second and
// a new sprite pool every 30 s, on the real event loop. Samples resident
// memory and the live OpenGL textures and buffers; fails if either grows
// after the first minute (5% allowed on memory).
//
// Usage: bench_soak [seconds, default 300]   (under an X server)

#include "benchscene.h"
#include "qtopengltexture.h"
#include "qvgeometrysquare.h"
#include "qvscenerenderer.h"

#include <QOpenGLFunctions>
#include <QTimer>
#include <cstdio>

// Counts live GL names up to the highest ever handed out; names are reused
// after deletion, so only a leak makes either count grow.
class LiveObjects
{
public:
    explicit LiveObjects(QtKelvora &scene) : m_scene(scene) {}

    void sample(int &textures, int &buffers)
    {
        m_scene.makeCurrent();
        const QvSceneRenderer *renderer = m_scene.renderer();
        m_highestTexture = std::max(m_highestTexture, renderer->texture()->textureId());
        m_highestBuffer = std::max({m_highestBuffer, renderer->square()->indexBuffer().bufferId(),
                                    renderer->square()->texCoordBuffer().bufferId(),
                                    renderer->square()->vertexBuffer().bufferId()});
        QOpenGLFunctions *gl = m_scene.context()->functions();
        textures = buffers = 0;
        for (GLuint name = 1; name <= m_highestTexture + 64; ++name)
            textures += gl->glIsTexture(name);
        for (GLuint name = 1; name <= m_highestBuffer + 64; ++name)
            buffers += gl->glIsBuffer(name);
    }

private:
    QtKelvora &m_scene;
    GLuint m_highestTexture = 0;
    GLuint m_highestBuffer = 0;
};

int main(int argc, char **argv)
{
    QTemporaryDir settings;
    useFreshSettings(settings);
    QApplication application(argc, argv);
    const int seconds = QCoreApplication::arguments().value(1, QStringLiteral("300")).toInt();

    BenchScene scene;
    scene.setModeDynamic(true);
    scene.setDynamicInterval(1);
    if (!showInitialised(scene, QSize(800, 600)))
        return 1;
    LiveObjects live(scene);

    struct Sample { int second; qint64 kib; int textures, buffers; };
    QVector<Sample> samples;
    int elapsed = 0;
    QTimer sampler;
    QObject::connect(&sampler, &QTimer::timeout, [&] {
        elapsed += 10;
        if (elapsed % 30 == 0)
            scene.setLogo(elapsed / 30 % scene.catalogue().size());
        Sample sample{elapsed, statusKiB(QStringLiteral("self"), "VmRSS:"), 0, 0};
        live.sample(sample.textures, sample.buffers);
        samples.append(sample);
        std::printf("%4d s  RSS %7lld KiB  textures %3d  buffers %5d  frames %d\n", sample.second, sample.kib,
                    sample.textures, sample.buffers, int(scene.scene().frameCount()));
        std::fflush(stdout);
        if (elapsed >= seconds)
            QCoreApplication::quit();
    });
    sampler.start(10000);
    QApplication::exec();

    // The first minute settles caches and the driver; growth after it counts.
    const Sample base = *std::find_if(samples.cbegin(), samples.cend(), [](const Sample &s) { return s.second >= 60; });
    bool grew = false;
    for (const Sample &sample : samples) {
        if (sample.second < 60)
            continue;
        grew |= sample.kib > base.kib * 105 / 100 || sample.textures > base.textures || sample.buffers > base.buffers;
    }
    std::printf("%s: RSS %lld -> %lld KiB, textures %d -> %d, buffers %d -> %d\n", grew ? "GROWTH" : "no growth",
                base.kib, samples.last().kib, base.textures, samples.last().textures, base.buffers,
                samples.last().buffers);
    return grew ? 1 : 0;
}
