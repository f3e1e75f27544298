// Frame cost of the scene at one size: CPU and wall milliseconds per frame
// (median and 95th percentile) in fixed mode, in dynamic mode with an
// unchanged pick, and in dynamic mode with a new logo every frame; beside
// them two references: reloading the same picture every frame, and the
// same sprites drawn from one buffer with one draw call.
//
// Usage: bench_frames <width> <height> [frames]   (under an X server)
//        bench_frames --profile <width> [frames]  (fixed mode only, for callgrind)

#include "benchscene.h"
#include "mipchain.h"
#include "qtopengltexture.h"
#include "qvscenerenderer.h"
#include "qvvector3d.h"
#include "qvvisualwindow.h"

#include <QOpenGLBuffer>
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

// The lower bound for drawing the pool: every sprite's quad in one buffer,
// re-uploaded each frame as the sprites move, and one draw call.
class OneDrawCall
{
public:
    explicit OneDrawCall(BenchScene &scene) : m_scene(scene)
    {
        m_scene.makeCurrent();
        m_vertices.create();
        m_vertices.bind();
        m_vertices.allocate(scene.scene().sprites().size() * 4 * 3 * int(sizeof(GLfloat)));
        m_vertices.release();
        m_texCoords.create();
        QVector<GLfloat> texCoords;
        for (int i = 0; i < scene.scene().sprites().size(); ++i)
            texCoords << 0 << 0 << 0 << 1 << 1 << 1 << 1 << 0;
        m_texCoords.bind();
        m_texCoords.allocate(texCoords.constData(), texCoords.size() * int(sizeof(GLfloat)));
        m_texCoords.release();
    }

    void drawFrame()
    {
        m_scene.makeCurrent();
        // Floats, and storage that is only overwritten: the cheapest upload.
        QVector<GLfloat> quads;
        quads.reserve(m_scene.scene().sprites().size() * 12);
        for (const auto &sprite : m_scene.scene().sprites()) {
            const QvVector3d p = sprite.position(), s = sprite.scale();
            const GLfloat left = GLfloat(p.x() - s.x() / 2), right = GLfloat(p.x() + s.x() / 2);
            const GLfloat top = GLfloat(p.y() + s.y() / 2), bottom = GLfloat(p.y() - s.y() / 2);
            const GLfloat z = GLfloat(p.z());
            quads << left << top << z << left << bottom << z << right << bottom << z << right << top << z;
        }
        glColor3d(1, 1, 1);
        glBindTexture(GL_TEXTURE_2D, m_scene.renderer()->texture()->textureId());
        glNormal3d(0, 0, 1);
        glEnableClientState(GL_TEXTURE_COORD_ARRAY);
        glEnableClientState(GL_VERTEX_ARRAY);
        m_vertices.bind();
        m_vertices.write(0, quads.constData(), quads.size() * int(sizeof(GLfloat)));
        glVertexPointer(3, GL_FLOAT, 0, nullptr);
        m_vertices.release();
        m_texCoords.bind();
        glTexCoordPointer(2, GL_FLOAT, 0, nullptr);
        m_texCoords.release();
        glDrawArrays(GL_QUADS, 0, quads.size() / 3);
        glDisableClientState(GL_TEXTURE_COORD_ARRAY);
        glDisableClientState(GL_VERTEX_ARRAY);
        glFinish();
    }

private:
    BenchScene &m_scene;
    QOpenGLBuffer m_vertices{QOpenGLBuffer::VertexBuffer};
    QOpenGLBuffer m_texCoords{QOpenGLBuffer::VertexBuffer};
};

static void print(const Variant &variant, const Cost &fixed)
{
    const Cost cost = variant.cost();
    std::printf("%-34s %8.2f %8.2f %8.2f %8.2f %7.2f\n", variant.name, cost.cpuMedian, cost.cpuP95,
                cost.wallMedian, cost.wallP95, cost.cpuMedian / fixed.cpuMedian);
}

static int profile(int width, int frames)
{
    BenchScene scene;
    scene.setModeDynamic(false);
    if (!showInitialised(scene, QSize(width, 64)))
        return 1;
    for (int i = 0; i < frames; ++i)
        scene.drawFrame();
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
    scene.setDynamicInterval(900);  // the pick stays the same for the whole run
    if (!showInitialised(scene, size))
        return 1;
    const int rows = scene.catalogue().size();
    // Let the pool spread out over all depths, as in a running saver.
    scene.setModeDynamic(false);
    for (int i = 0; i < 600; ++i)
        scene.drawFrame();

    // What a logo change costs, made to happen on every frame.
    std::unique_ptr<QtOpenGLTexture> texture;
    int row = 0;
    auto withNewTexture = [&](int next) {
        scene.drawFrame();
        texture = std::make_unique<QtOpenGLTexture>(mipChain(scene.logoImage(next)));
        scene.context()->functions()->glFinish();
    };
    auto inMode = [&](bool dynamic) {
        scene.setModeDynamic(dynamic);
        scene.drawFrame();
    };
    OneDrawCall oneCall(scene);
    QVector<Variant> variants = {
        {"fixed mode", [&] { inMode(false); }, {}, {}},
        {"dynamic, pick unchanged", [&] { inMode(true); }, {}, {}},
        {"dynamic, new logo every frame", [&] { withNewTexture(++row % rows); }, {}, {}},
        {"reference: reload every frame", [&] { withNewTexture(scene.mode()); }, {}, {}},
        {"reference: one draw call", [&] { oneCall.drawFrame(); }, {}, {}},
    };
    scene.setModeDynamic(false);
    measure(variants, frames);

    const Cost fixed = variants.first().cost();
    std::printf("%dx%d, %d sprites, %d frames each; ms per frame\n", size.width(), size.height(),
                scene.scene().sprites().size(), frames);
    std::printf("%-34s %8s %8s %8s %8s %7s\n", "", "cpu med", "cpu p95", "wall med", "wall p95", "/fixed");
    for (const Variant &variant : variants)
        print(variant, fixed);
    std::printf("per-sprite drawing / one draw call (cpu): %.2f\n",
                fixed.cpuMedian / variants.last().cost().cpuMedian);
    return 0;
}
