#include "kelvoratest.h"
#include "pacedwindow.h"
#include "qtkelvora.h"
#include "qtpreview.h"
#include "qtscenewindow.h"
#include "scenefixture.h"
#include "scenepacer.h"
#include "settingsfixture.h"
#include "sightwatch.h"
#include "x11probe.h"

#include <QElapsedTimer>
#include <QVBoxLayout>

#include <X11/Xlib.h>

#include <memory>

Q_DECLARE_METATYPE(MonitorPower)

// What the system would say, as the test says it.
class TestWatch : public SightWatch
{
public:
    MonitorPower powerOf(const QScreen *) const override { return m_power; }
    bool sessionPresent() const override { return m_sessionPresent; }
    void set(MonitorPower power, bool sessionPresent = true)
    {
        m_power = power;
        m_sessionPresent = sessionPresent;
        emit changed();
    }

private:
    MonitorPower m_power = MonitorPower::Unknown;
    bool m_sessionPresent = true;
};

// Steps a resting pacer would have taken over `ms`: none.
static quint64 stepsOver(const ScenePacer &pacer, int ms)
{
    const quint64 before = pacer.scene().frameCount();
    QTest::qWait(ms);
    return pacer.scene().frameCount() - before;
}

// The pacer stops while nobody can see its windows and starts again, in
// one frame and where it stopped, once anyone could.
class TestRest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { SightWatch::makeCurrent(&m_watch); }
    void init()
    {
        storeSettings({{"ModeDynamic", false}});
        m_watch.set(MonitorPower::Unknown);
    }

    void restsWhileNobodySees_data()
    {
        QTest::addColumn<MonitorPower>("power");
        QTest::addColumn<bool>("sessionPresent");
        QTest::newRow("monitor off") << MonitorPower::Off << true;
        QTest::newRow("monitor in standby") << MonitorPower::Standby << true;
        QTest::newRow("session locked, monitor on") << MonitorPower::On << false;
    }
    // At rest no timer, no step; woken, a step at once, and the flight's
    // clock has not counted the rest.
    void restsWhileNobodySees()
    {
        QFETCH(MonitorPower, power);
        QFETCH(bool, sessionPresent);
        Paced<QtSceneWindow> window(readSceneSetup());
        QVERIFY(showInitialised(window, QSize(160, 120)));
        ScenePacer &pacer = window.pacer;
        QVERIFY(pacer.isRunning());
        QTRY_VERIFY(pacer.scene().frameCount() > 2);

        QElapsedTimer outside;
        outside.start();
        const double flownBefore = double(pacer.flight()->flownMs());
        m_watch.set(power, sessionPresent);
        QVERIFY(!pacer.isRunning());
        QVERIFY(pacer.isResting());
        QElapsedTimer rest;
        rest.start();
        QCOMPARE(stepsOver(pacer, 400), quint64(0));
        const quint64 stepsBefore = pacer.scene().frameCount();
        const qint64 rested = rest.elapsed();
        m_watch.set(MonitorPower::On);
        QVERIFY(pacer.isRunning());
        QCOMPARE(pacer.scene().frameCount(), stepsBefore + 1);
        const double flown = pacer.scene().frameTime() - flownBefore;
        QVERIFY2(flown >= 0 && flown <= double(outside.elapsed() - rested + 1),
                 qPrintable(QString("%1 ms flown over %2 ms, %3 of them at rest")
                                .arg(flown).arg(outside.elapsed()).arg(rested)));
        QTRY_VERIFY(stepsOver(pacer, 200) > 0);
    }

    // One flight on two windows (a span) rests only once neither can be
    // seen; a window hidden is a window nobody sees.
    void spanRestsOnlyWhenNoWindowIsSeen()
    {
        PacedPair pair(readSceneSetup());
        auto &[pacer, left, right] = pair;
        QVERIFY(pair.showInitialised(QSize(160, 120)));
        left.hide();
        QTRY_VERIFY(!left.isExposed());
        QVERIFY(pacer.isRunning());
        QVERIFY(stepsOver(pacer, 200) > 0);
        right.hide();
        QTRY_VERIFY(!pacer.isRunning());
        QCOMPARE(stepsOver(pacer, 300), quint64(0));
        right.show();
        QTRY_VERIFY(pacer.isRunning());
        QVERIFY(stepsOver(pacer, 200) > 0);
    }

    // The settings dialog's live preview rests while the dialog is hidden.
    void dialogPreviewRestsWhileHidden()
    {
        QWidget dialog;
        auto *preview = new QtKelvora(readSceneSetup(), &dialog);
        (new QVBoxLayout(&dialog))->addWidget(preview);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QTRY_VERIFY(preview->sceneWindow()->renderer());
        const QvSceneState &scene = preview->sceneWindow()->scene();
        const auto framesOver = [&scene](int ms) {
            const quint64 before = scene.frameCount();
            QTest::qWait(ms);
            return scene.frameCount() - before;
        };
        QVERIFY(framesOver(200) > 0);
        dialog.hide();
        QTRY_COMPARE(framesOver(300), quint64(0));
        dialog.show();
        QTRY_VERIFY(framesOver(200) > 0);
    }

    // The window system does not tell a window that its host was hidden:
    // the preview finds out on its check of the host, once a second.
    void previewRestsWhileItsHostIsUnmapped()
    {
        const X11Probe probe;
        QVERIFY(probe.isConnected());
        const unsigned long host = probe.createHostWindow(QSize(152, 112));
        checkRestWithHost(probe, host);
        // Our window goes before its host: GL on a window gone with its
        // host is not to be torn down.
        probe.destroyWindow(host);
    }

private:
    void checkRestWithHost(const X11Probe &probe, unsigned long host)
    {
        const std::unique_ptr<QWindow> hostStandIn(QWindow::fromWinId(WId(host)));
        ScenePacer pacer(readSceneSetup());
        QtPreview preview(pacer.flight(), host, hostStandIn.get());
        pacer.show(&preview);
        preview.show();
        QTRY_VERIFY(pacer.isRunning());
        QVERIFY(preview.canBeSeen());

        XUnmapWindow(probe.display(), host);
        XSync(probe.display(), False);
        QTRY_VERIFY_WITH_TIMEOUT(pacer.isResting(), 3000);
        QVERIFY(!preview.canBeSeen());
        QCOMPARE(stepsOver(pacer, 300), quint64(0));

        XMapWindow(probe.display(), host);
        XSync(probe.display(), False);
        QTRY_VERIFY_WITH_TIMEOUT(pacer.isRunning(), 3000);
        QVERIFY(stepsOver(pacer, 200) > 0);
    }

    TestWatch m_watch;
};

KELVORA_TEST_MAIN(TestRest)
#include "tst_rest.moc"
