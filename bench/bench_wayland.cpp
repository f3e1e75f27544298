// The built saver on Wayland against X11, in one run, on one screen of each
// size: time from process start to its first frame handed to the display
// server (the first buffer swap returned: on Wayland, the first commit),
// and its CPU per frame while it draws, split by thread, with the display
// server's CPU beside it. Wayland is a headless sway (software rendering,
// as the tests run it), X11 an Xvfb; both draw with Mesa's software OpenGL,
// in fixed mode with the first logo. The saver starts afresh for every
// round, the rounds alternate between the two systems, and each figure is
// the median of the rounds with its range: one run may differ from the
// next by a third on a shared machine. Last, the time to the first frame
// on each Wayland desktop the tests run: sway, mutter and weston.
//
//   bench_wayland [seconds of drawing a round, default 8] [rounds, default 5]
#include "kelvoraprocess.h"
#include "muttersession.h"
#include "processcpu.h"
#include "swapcounter.h"
#include "swaysession.h"
#include "westonsession.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QThread>

#include <X11/Xlib.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace {

// CPU nanoseconds so far of a process's threads: the main thread, Mesa's
// drawing threads (llvmpipe-0, -1...), and the rest.
struct ThreadCpu
{
    qint64 main = 0, drawing = 0, other = 0;
    qint64 all() const { return main + drawing + other; }
};

ThreadCpu threadCpuOf(qint64 pid)
{
    ThreadCpu cpu;
    const QString mainThread = QStringLiteral("/proc/%1/task/%1").arg(pid);
    for (const QString &thread : threadFoldersOf(pid)) {
        const qint64 nanoseconds = cpuNanosecondsIn(thread);
        if (thread == mainThread)
            cpu.main += nanoseconds;
        else if (threadNameIn(thread).startsWith("llvmpipe"))
            cpu.drawing += nanoseconds;
        else
            cpu.other += nanoseconds;
    }
    return cpu;
}

// One start of the saver and what it cost.
struct Round
{
    double firstFrameMs = 0, framesPerSecond = 0;
    double msPerFrame = 0, mainMs = 0, drawingMs = 0, otherMs = 0;
    double serverPercent = 0;
};

// A display server for the saver's runs, up for all of them.
class DisplayServer
{
public:
    virtual ~DisplayServer() = default;
    virtual bool isRunning() const = 0;
    virtual QProcessEnvironment environment() const = 0;
    virtual qint64 pid() const = 0;
};

// A headless Wayland compositor of the tests'.
class Compositor : public DisplayServer
{
public:
    explicit Compositor(std::unique_ptr<CompositorSession> session)
        : m_session(std::move(session))
    {
        if (!m_session->isRunning())
            std::fprintf(stderr, "bench_wayland: %s\n", qPrintable(m_session->errorString()));
    }
    bool isRunning() const override { return m_session->isRunning(); }
    QProcessEnvironment environment() const override { return m_session->environment(); }
    qint64 pid() const override { return m_session->compositorPid(); }

private:
    std::unique_ptr<CompositorSession> m_session;
};

class Xvfb : public DisplayServer
{
public:
    explicit Xvfb(const QSize &size)
    {
        m_server.start(QStringLiteral("Xvfb"), {m_display, QStringLiteral("-screen"), QStringLiteral("0"),
                                                QStringLiteral("%1x%2x24").arg(size.width()).arg(size.height()),
                                                QStringLiteral("-nolisten"), QStringLiteral("tcp")});
        for (int tries = 0; tries < 200 && !m_connection; ++tries) {
            QThread::msleep(50);
            m_connection = XOpenDisplay(qPrintable(m_display));
        }
        if (!m_connection)
            std::fprintf(stderr, "bench_wayland: Xvfb %s did not start\n", qPrintable(m_display));
    }
    ~Xvfb() override
    {
        if (m_connection)
            XCloseDisplay(m_connection);
        m_server.terminate();
        m_server.waitForFinished(5000);
    }
    bool isRunning() const override { return m_connection; }
    QProcessEnvironment environment() const override
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        for (const char *name : {"WAYLAND_DISPLAY", "XDG_SESSION_TYPE", "QT_QPA_PLATFORM"})
            environment.remove(QLatin1String(name));
        environment.insert(QStringLiteral("DISPLAY"), m_display);
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_runtime.path());
        return environment;
    }
    qint64 pid() const override { return m_server.processId(); }

private:
    const QString m_display = QStringLiteral(":%1").arg(300 + QCoreApplication::applicationPid() % 300);
    QProcess m_server;
    Display *m_connection = nullptr;
    QTemporaryDir m_runtime;
};

// With no seconds, only the time to the first frame.
Round measure(const DisplayServer &server, int seconds)
{
    Round round;
    QProcessEnvironment environment = server.environment();
    const SwapCounter counter;
    counter.addTo(environment);
    KelvoraProcess saver(environment);
    QFile settings(saver.configFile());
    if (settings.open(QIODevice::WriteOnly))
        settings.write("[General]\nModeDynamic=false\nMode=0\n");
    settings.close();
    QElapsedTimer clock;
    clock.start();
    if (!saver.startWith({QStringLiteral("/s")}))
        return round;
    const auto end = qScopeGuard([&saver] {
        saver.terminate();
        if (!saver.waitForFinished(5000))
            saver.kill();
    });
    while (counter.swaps() == 0 && clock.elapsed() < 30000)
        QThread::usleep(500);
    round.firstFrameMs = clock.elapsed();
    if (seconds == 0)
        return round;
    QThread::sleep(2);  // past start-up
    const qint64 pid = saver.processId();
    const quint64 swapsBefore = counter.swaps();
    const ThreadCpu before = threadCpuOf(pid);
    const qint64 serverBefore = cpuNanosecondsOf(server.pid());
    QElapsedTimer span;
    span.start();
    QThread::sleep(unsigned(seconds));
    const ThreadCpu after = threadCpuOf(pid);
    const qint64 serverAfter = cpuNanosecondsOf(server.pid());
    const double wallMs = span.elapsed();
    const double frames = double(counter.swaps() - swapsBefore);
    if (frames <= 0)
        return round;
    const auto perFrame = [frames](qint64 nanoseconds) { return nanoseconds / 1e6 / frames; };
    round.framesPerSecond = 1000.0 * frames / wallMs;
    round.msPerFrame = perFrame(after.all() - before.all());
    round.mainMs = perFrame(after.main - before.main);
    round.drawingMs = perFrame(after.drawing - before.drawing);
    round.otherMs = perFrame(after.other - before.other);
    round.serverPercent = 100.0 * (serverAfter - serverBefore) / 1e6 / wallMs;
    return round;
}

double median(QVector<double> values)
{
    std::sort(values.begin(), values.end());
    const int n = values.size();
    return n % 2 ? values.at(n / 2) : (values.at(n / 2 - 1) + values.at(n / 2)) / 2;
}

// "median (least-most)" of one figure over the rounds.
QByteArray spread(const QVector<Round> &rounds, const std::function<double(const Round &)> &figure)
{
    QVector<double> values;
    for (const Round &round : rounds)
        values.append(figure(round));
    const auto [least, most] = std::minmax_element(values.begin(), values.end());
    return QByteArray::number(median(values), 'f', 2) + " (" + QByteArray::number(*least, 'f', 2) + "-"
        + QByteArray::number(*most, 'f', 2) + ")";
}

void report(const QSize &size, const QVector<Round> &wayland, const QVector<Round> &x11)
{
    const QString screen = QStringLiteral("%1x%2").arg(size.width()).arg(size.height());
    for (const auto &[system, rounds] : {std::pair{"Wayland", wayland}, std::pair{"X11", x11}}) {
        std::printf("%s %s\n", qPrintable(screen), system);
        std::printf("  first frame %s ms, %s frames/s, server %s%% of a core\n",
                    spread(rounds, [](const Round &r) { return r.firstFrameMs; }).constData(),
                    spread(rounds, [](const Round &r) { return r.framesPerSecond; }).constData(),
                    spread(rounds, [](const Round &r) { return r.serverPercent; }).constData());
        std::printf("  CPU per frame %s ms: main thread %s, drawing threads %s, other threads %s\n",
                    spread(rounds, [](const Round &r) { return r.msPerFrame; }).constData(),
                    spread(rounds, [](const Round &r) { return r.mainMs; }).constData(),
                    spread(rounds, [](const Round &r) { return r.drawingMs; }).constData(),
                    spread(rounds, [](const Round &r) { return r.otherMs; }).constData());
    }
    // Each round's Wayland run beside the X11 run that followed it.
    QVector<double> firstFrame, cpu, outsideDrawing;
    for (int i = 0; i < std::min(wayland.size(), x11.size()); ++i) {
        firstFrame.append(wayland[i].firstFrameMs / x11[i].firstFrameMs);
        cpu.append(wayland[i].msPerFrame / x11[i].msPerFrame);
        outsideDrawing.append((wayland[i].msPerFrame - wayland[i].drawingMs)
                              / (x11[i].msPerFrame - x11[i].drawingMs));
    }
    std::printf("%s Wayland / X11, median of the rounds' ratios: first frame %.2f, CPU per frame %.2f, "
                "outside the drawing threads %.2f\n",
                qPrintable(screen), median(firstFrame), median(cpu), median(outsideDrawing));
}

// The other Wayland desktops the tests run on, which offer no layer shell:
// there the saver is a full-screen window, set up differently.
void firstFramesOnEachDesktop(int rounds)
{
    const QSize size(1024, 768);
    std::vector<std::pair<const char *, std::unique_ptr<Compositor>>> desktops;
    desktops.emplace_back("sway", std::make_unique<Compositor>(std::make_unique<SwaySession>(QList<QSize>{size})));
    if (MutterSession::unavailableReason().isEmpty())
        desktops.emplace_back("mutter",
                              std::make_unique<Compositor>(std::make_unique<MutterSession>(QList<QSize>{size})));
    if (WestonSession::unavailableReason().isEmpty())
        desktops.emplace_back("weston", std::make_unique<Compositor>(std::make_unique<WestonSession>(size)));
    std::vector<QVector<Round>> starts(desktops.size());
    for (int round = 0; round < rounds; ++round)
        for (size_t i = 0; i < desktops.size(); ++i)
            if (desktops[i].second->isRunning())
                starts[i].append(measure(*desktops[i].second, 0));
    std::printf("first frame at 1024x768, each desktop:");
    for (size_t i = 0; i < desktops.size(); ++i)
        if (!starts[i].isEmpty())
            std::printf(" %s %s ms;", desktops[i].first,
                        spread(starts[i], [](const Round &r) { return r.firstFrameMs; }).constData());
    std::printf("\n");
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    const int seconds = argc > 1 ? std::max(1, atoi(argv[1])) : 8;
    const int rounds = argc > 2 ? std::max(1, atoi(argv[2])) : 5;
    if (const QString why = SwaySession::unavailableReason(); !why.isEmpty()) {
        std::printf("bench_wayland: skipped, sway %s\n", qPrintable(why));
        return 0;
    }
    std::printf("(median of %d rounds and the range; each round a start, then %d s of drawing)\n", rounds,
                seconds);
    for (const QSize &size : {QSize(1024, 768), QSize(1920, 1080)}) {
        const Compositor sway(std::make_unique<SwaySession>(QList<QSize>{size}));
        const Xvfb xvfb(size);
        if (!sway.isRunning() || !xvfb.isRunning())
            return 1;
        QVector<Round> wayland, x11;
        for (int round = 0; round < rounds; ++round) {
            wayland.append(measure(sway, seconds));
            x11.append(measure(xvfb, seconds));
        }
        report(size, wayland, x11);
    }
    firstFramesOnEachDesktop(rounds);
    return 0;
}
