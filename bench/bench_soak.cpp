// A bounded soak of the scene: dynamic mode with a new logo every second and
// a new sprite pool every 30 s, on the real event loop. Samples resident
// memory and the live OpenGL textures; fails if either grows after the
// first minute (5% allowed on memory).
//
// Usage: bench_soak [seconds, default 300]   (under an X server)

#include "benchscene.h"
#include "logoentry.h"
#include "qtopengltexture.h"
#include "qvscenerenderer.h"

#include <QTimer>
#include <cstdio>

// Counts live texture names up to the highest ever handed out; names are
// reused after deletion, so only a leak makes the count grow.
class LiveTextures
{
public:
    explicit LiveTextures(BenchScene &scene) : m_scene(scene) {}

    int count()
    {
        m_scene.makeCurrent();
        m_highest = std::max(m_highest, m_scene.renderer()->texture()->textureId());
        int textures = 0;
        for (GLuint name = 1; name <= m_highest + 64; ++name)
            textures += glIsTexture(name);
        return textures;
    }

private:
    BenchScene &m_scene;
    GLuint m_highest = 0;
};

int main(int argc, char **argv)
{
    QTemporaryDir settings;
    useFreshSettings(settings);
    QApplication application(argc, argv);
    const int seconds = QCoreApplication::arguments().value(1, QStringLiteral("300")).toInt();

    BenchScene scene;
    scene.scene().settings().modeDynamic = true;
    scene.scene().settings().dynamicInterval = 1;
    if (!showInitialised(scene, QSize(800, 600)))
        return 1;
    LiveTextures live(scene);

    struct Sample { int second; qint64 kib; int textures; };
    QVector<Sample> samples;
    int elapsed = 0;
    QTimer sampler;
    QObject::connect(&sampler, &QTimer::timeout, [&] {
        elapsed += 10;
        if (elapsed % 30 == 0)
            scene.scene().setLogo(elapsed / 30 % logoCatalogue.size(), scene.width());
        const Sample sample{elapsed, statusKiB(QStringLiteral("self"), "VmRSS:"), live.count()};
        samples.append(sample);
        std::printf("%4d s  RSS %7lld KiB  textures %3d  frames %d\n", sample.second, sample.kib, sample.textures,
                    int(scene.scene().frameCount()));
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
        grew |= sample.kib > base.kib * 105 / 100 || sample.textures > base.textures;
    }
    std::printf("%s: RSS %lld -> %lld KiB, textures %d -> %d\n", grew ? "GROWTH" : "no growth", base.kib,
                samples.last().kib, base.textures, samples.last().textures);
    return grew ? 1 : 0;
}
