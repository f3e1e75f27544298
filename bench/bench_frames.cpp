// Frame cost of the scene at one size: CPU and wall milliseconds per frame
// (median and 95th percentile) in fixed mode, in dynamic mode with an
// unchanged pick, and in dynamic mode with a new logo every frame; beside
// them reloading the same picture every frame for reference. Then the time
// the painter's-order sort takes per frame on the running pool.
//
// Usage: bench_frames <width> <height> [frames]   (under an X server)
//        bench_frames --profile <width> [frames]  (fixed mode only, for callgrind)

#include "benchscene.h"
#include "logoentry.h"
#include "logopicture.h"
#include "mipchain.h"
#include "paintersorder.h"
#include "qtopengltexture.h"
#include "qvscenerenderer.h"
#include "scenepacer.h"

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>

struct Cost
{
    double cpuMedian, cpuP95, wallMedian, wallP95;
};

static double percentile(QVector<double> values, double fraction)
{
    std::sort(values.begin(), values.end());
    return values.at(std::min(int(values.size() * fraction), values.size() - 1));
}

// One way of drawing a frame, timed frame by frame.
struct Variant
{
    const char *name;
    std::function<void()> frame;
    QVector<double> cpu, wall;

    void run(int frames)
    {
        for (int i = 0; i < frames; ++i) {
            const double cpuStart = processCpuMs(), wallStart = wallMs();
            frame();
            cpu.append(processCpuMs() - cpuStart);
            wall.append(wallMs() - wallStart);
        }
    }
    Cost cost() const
    {
        return {percentile(cpu, 0.5), percentile(cpu, 0.95), percentile(wall, 0.5), percentile(wall, 0.95)};
    }
};

// Short turns in rotation, so that load from elsewhere on a shared machine
// falls on every variant alike.
static void measure(QVector<Variant> &variants, int frames)
{
    const int turns = 10;
    for (int turn = 0; turn < turns; ++turn)
        for (Variant &variant : variants)
            variant.run(std::max(1, frames / turns));
}

// Microseconds per frame that putting the pool in painter's order takes
// (median, 95th percentile, most), the pool moving as in the running saver.
static void measureSort(QvSceneState &scene, int frames)
{
    QVector<double> micros;
    for (int i = 0; i < frames; ++i) {
        QVector<QvVisualWindow> pool = scene.sprites();
        pool.detach();
        const double start = wallMs();
        sortFarthestFirst(pool);
        micros.append((wallMs() - start) * 1000);
        scene.advanceTo(scene.frameTime() + ScenePacer::framePeriodMs);
    }
    std::printf("painter's order sort, %d sprites: %.1f / %.1f / %.1f us per frame (median / p95 / most)\n",
                scene.sprites().size(), percentile(micros, 0.5), percentile(micros, 0.95),
                percentile(micros, 1.0));
}

static void print(const Variant &variant, const Cost &fixed)
{
    const Cost cost = variant.cost();
    std::printf("%-34s %8.2f %8.2f %8.2f %8.2f %7.2f\n", variant.name, cost.cpuMedian, cost.cpuP95,
                cost.wallMedian, cost.wallP95, cost.cpuMedian / fixed.cpuMedian);
}

static int profile(int width, int frames)
{
    BenchScene scene;
    scene.scene().settings().modeDynamic = false;
    if (!showInitialised(scene, QSize(width, 64)))
        return 1;
    for (int i = 0; i < frames; ++i)
        scene.drawFinishedFrame();
    std::printf("%d sprites, %d frames\n", scene.scene().sprites().size(), frames);
    return 0;
}

int main(int argc, char **argv)
{
    QTemporaryDir settings;
    useFreshSettings(settings);
    QApplication application(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.value(1) == QLatin1String("--profile"))
        return profile(arguments.value(2).toInt(), arguments.value(3, QStringLiteral("30")).toInt());

    const QSize size(arguments.value(1, QStringLiteral("1024")).toInt(), arguments.value(2, QStringLiteral("768")).toInt());
    const int frames = arguments.value(3, QStringLiteral("200")).toInt();
    BenchScene scene;
    SceneSettings &sceneSettings = scene.scene().settings();
    sceneSettings.dynamicInterval = 900;  // the pick stays the same for the whole run
    if (!showInitialised(scene, size))
        return 1;
    const int rows = logoCatalogue.size();
    // Let the pool spread out over all depths, as in a running saver.
    sceneSettings.modeDynamic = false;
    for (int i = 0; i < 600; ++i)
        scene.drawFinishedFrame();

    // What a logo change costs, made to happen on every frame.
    std::unique_ptr<QtOpenGLTexture> texture;
    int row = 0;
    auto withNewTexture = [&](int next) {
        scene.drawFinishedFrame();
        texture = std::make_unique<QtOpenGLTexture>(mipChain(loadLogoPicture(next)), scene.renderer()->capabilities());
        glFinish();
    };
    auto inMode = [&](bool dynamic) {
        sceneSettings.modeDynamic = dynamic;
        scene.drawFinishedFrame();
    };
    QVector<Variant> variants = {
        {"fixed mode", [&] { inMode(false); }, {}, {}},
        {"dynamic, pick unchanged", [&] { inMode(true); }, {}, {}},
        {"dynamic, new logo every frame", [&] { withNewTexture(++row % rows); }, {}, {}},
        {"reference: reload every frame", [&] { withNewTexture(sceneSettings.mode); }, {}, {}},
    };
    sceneSettings.modeDynamic = false;
    measure(variants, frames);

    const Cost fixed = variants.first().cost();
    std::printf("%dx%d, %d sprites, %d frames each; ms per frame\n", size.width(), size.height(),
                scene.scene().sprites().size(), frames);
    std::printf("%-34s %8s %8s %8s %8s %7s\n", "", "cpu med", "cpu p95", "wall med", "wall p95", "/fixed");
    for (const Variant &variant : variants)
        print(variant, fixed);
    measureSort(scene.scene(), 2000);
    return 0;
}
