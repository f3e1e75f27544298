#include "kelvoratest.h"
#include "pacedwindow.h"
#include "processcpu.h"
#include "qtkelvora.h"
#include "qtmain.h"
#include "qtopengltexture.h"
#include "qtscenewindow.h"
#include "scenepacer.h"
#include "scenefixture.h"
#include "settingsfixture.h"

#include <QElapsedTimer>
#include <qopengl.h>
#include <QVBoxLayout>

#include <algorithm>
#include <memory>
#include <vector>

// The scene's one surface: a native window with a context of its own, for
// the saver and the preview, and inside a window container for the dialog.
class TestSurfaces : public QObject
{
    Q_OBJECT

private slots:
    void init() { storeSettings({{"ModeDynamic", false}}); }

    // Straight into the window: no offscreen buffer, no multisample or
    // depth buffer; the dialog's widget holds the same kind of window.
    void surfaceKinds()
    {
        Paced<QtMain> saver(readSceneSetup());
        QVERIFY(showInitialised(saver, QSize(160, 120)));
        QCOMPARE(saver.requestedFormat().samples(), 0);
        QCOMPARE(saver.requestedFormat().depthBufferSize(), 0);
        QVERIFY(saver.makeCurrent());
        GLint samples = -1;
        glGetIntegerv(GL_SAMPLES, &samples);
        QCOMPARE(samples, 0);
        QVERIFY(QGuiApplication::topLevelWindows().contains(&saver));

        QWidget dialog;
        auto *preview = new QtKelvora(readSceneSetup(), &dialog);
        (new QVBoxLayout(&dialog))->addWidget(preview);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QTRY_VERIFY(preview->sceneWindow()->renderer());
        QCOMPARE(preview->sceneWindow()->parent(), dialog.windowHandle());
        QCOMPARE(preview->sceneWindow()->requestedFormat().depthBufferSize(), 0);
    }

    void framesShowTheLogos_data()
    {
        QTest::addColumn<bool>("inWidget");
        QTest::addColumn<bool>("lighting");
        QTest::addColumn<bool>("tumble");
        QTest::newRow("plain") << false << false << false;
        QTest::newRow("lit") << false << true << false;
        QTest::newRow("tumbling") << false << false << true;
        QTest::newRow("in the dialog's widget") << true << false << false;
    }
    void framesShowTheLogos()
    {
        QFETCH(bool, inWidget);
        QFETCH(bool, lighting);
        QFETCH(bool, tumble);
        storeSettings({{"Lighting", lighting}, {"Tumble", tumble}});
        Paced<QtSceneWindow> window(readSceneSetup());
        QtKelvora widget(readSceneSetup());
        const QSize size(320, 240);
        QtSceneWindow &scene = inWidget ? *widget.sceneWindow() : window;
        if (inWidget) {
            widget.resize(size);
            widget.show();
            QVERIFY(QTest::qWaitForWindowExposed(&widget));
            QTRY_VERIFY(scene.renderer());
        } else {
            QVERIFY(showInitialised(window, size));
        }
        QTest::qWait(300);
        const QImage frame = scene.grabFramebuffer();
        QCOMPARE(frame.size(), size * scene.devicePixelRatio());
        const int lit = litPixels(frame);
        QVERIFY2(lit > 65, qPrintable(QString::number(lit)));
    }

    // No OpenGL error after the first frames, the first logo change
    // included. The suite runs this on a context as plain as OpenGL 1.1 too,
    // where the fixed logo, 512 x 524, needs a padded texture.
    void noOpenGLErrorOnTheFirstFrames_data()
    {
        const int logo = catalogueRow(QStringLiteral("element"));
        QTest::addColumn<QVariantMap>("settings");
        QTest::newRow("plain") << QVariantMap{{"ModeDynamic", false}, {"Mode", logo}};
        QTest::newRow("lit and tumbling")
            << QVariantMap{{"ModeDynamic", false}, {"Mode", logo}, {"Lighting", true}, {"Tumble", true}};
        QTest::newRow("a new logo every second") << QVariantMap{{"ModeDynamic", true}, {"Dynamic", 1}};
    }
    void noOpenGLErrorOnTheFirstFrames()
    {
        QFETCH(QVariantMap, settings);
        storeSettings(settings);
        Paced<QtSceneWindow> window(readSceneSetup());
        QVERIFY(showInitialised(window, QSize(320, 240)));
        const bool dynamic = window.scene().settings().modeDynamic;
        const int firstRow = window.scene().pictureRow();
        if (dynamic)
            QTRY_VERIFY_WITH_TIMEOUT(window.scene().pictureRow() != firstRow, 3000);
        else
            QTRY_VERIFY(window.scene().frameCount() > 5);
        // Some logos far away light few pixels; the fixed one lights many.
        const int lit = litPixels(window.grabFramebuffer());
        QVERIFY2(dynamic || lit > 30, qPrintable(QString::number(lit)));

        QVERIFY(window.makeCurrent());
        QVector<GLenum> errors;
        for (GLenum error; (error = glGetError()) != GL_NO_ERROR && errors.size() < 8;)
            errors.append(error);
        QCOMPARE(errors, QVector<GLenum>());
        // The plain run is plain indeed: Mesa took the override.
        if (qEnvironmentVariable("MESA_EXTENSION_OVERRIDE").contains("-GL_ARB_texture_non_power_of_two")) {
            QVERIFY(!window.renderer()->capabilities().nonPowerOfTwoTextures);
            if (!dynamic)
                QCOMPARE(window.renderer()->texture()->size(), QSize(512, 1024));
        }
    }

    // On X11 the frames reach the server over a connection of the scene's
    // own: the toolkit's reader thread, which would be woken to hand over
    // the driver's replies, twice a frame, sleeps.
    void framesLeaveTheToolkitsConnectionAlone()
    {
        Paced<QtSceneWindow> window(readSceneSetup());
        QVERIFY(showInitialised(window, QSize(200, 150)));
        QTest::qWait(300);  // past the window's own start
        const qint64 before = wakeUpsOfThreads("QXcbEventQueue");
        const quint64 frames = window.framesShown();
        QTest::qWait(1000);
        QVERIFY(window.framesShown() >= frames + 20);
        const qint64 wakeUps = wakeUpsOfThreads("QXcbEventQueue") - before;
        QVERIFY2(wakeUps < 10, qPrintable(QString::number(wakeUps)));
    }

    // The dialog's widget moved into another window keeps drawing: the
    // scene goes on, and the texture lives in the context it draws with.
    void widgetMovedToAnotherWindowDrawsOn()
    {
        QWidget first, second;
        QtKelvora scene(readSceneSetup(), &first);
        scene.resize(200, 150);
        first.resize(200, 150);
        first.show();
        QVERIFY(QTest::qWaitForWindowExposed(&first));
        QTRY_VERIFY(scene.sceneWindow()->renderer() && scene.sceneWindow()->renderer()->texture());
        const quint64 frames = scene.sceneWindow()->scene().frameCount();

        scene.setParent(&second);
        second.resize(200, 150);
        second.show();
        QVERIFY(QTest::qWaitForWindowExposed(&second));
        scene.show();
        QTRY_VERIFY(scene.sceneWindow()->scene().frameCount() > frames + 2);
        QtSceneWindow &window = *scene.sceneWindow();
        QVERIFY(litPixels(window.grabFramebuffer()) > 30);
        QVERIFY(window.makeCurrent());
        QVERIFY(glIsTexture(window.renderer()->texture()->textureId()));
    }

    // A window whose native window goes and comes back draws again, with
    // a context and renderer made anew.
    void windowSurvivesANewNativeWindow()
    {
        Paced<QtSceneWindow> window(readSceneSetup());
        QVERIFY(showInitialised(window, QSize(200, 150)));
        window.destroy();
        QVERIFY(!window.renderer());
        QVERIFY(!window.hasContext());
        QVERIFY(showInitialised(window, QSize(200, 150)));
        QTest::qWait(100);
        QVERIFY(litPixels(window.grabFramebuffer()) > 30);
        QVERIFY(window.openGLProblem().isEmpty());
    }

    // One flight across two monitors: the same scene at the same moment,
    // drawn into one window as wide as both and into a window for each
    // half, gives the same pixels but for the seam's rounding; and each
    // half draws only the sprites that can reach it.
    void halvesOfOneFlightMatchTheWhole()
    {
        SceneSetup setup;
        setup.settings.modeDynamic = false;
        setup.settings.mode = 3;
        ScenePacer pacer(setup);
        const QRect view(0, 0, 320, 120);
        const QRect parts[] = {view, QRect(0, 0, 160, 120), QRect(160, 0, 160, 120)};
        std::vector<std::unique_ptr<QtSceneWindow>> windows;
        for (const QRect &part : parts) {
            windows.push_back(std::make_unique<QtSceneWindow>(pacer.flight()));
            pacer.show(windows.back().get());
            windows.back()->setViewPart(view, part);
            QVERIFY(showInitialised(*windows.back(), part.size()));
        }
        QvSceneState &scene = pacer.scene();
        QCOMPARE(scene.sprites().size(), 320 / 5 + 1);  // sized by the whole view
        const double shown = scene.frameTime();
        for (int frame = 1; frame <= 600; ++frame)
            scene.advanceTo(shown + frame * 25.0);

        QImage frames[3];
        for (int i = 0; i < 3; ++i)
            frames[i] = windows[i]->grabFramebuffer().convertToFormat(QImage::Format_RGB32);
        QVERIFY(litPixels(frames[0]) > 200);
        int differing = 0;
        for (int half = 0; half < 2; ++half) {
            const QImage &own = frames[1 + half];
            for (int y = 0; y < 120; ++y)
                for (int x = 0; x < 160; ++x) {
                    // The seam's column on either side may round either way.
                    if ((half == 0 && x == 159) || (half == 1 && x == 0))
                        continue;
                    const QRgb a = own.pixel(x, y), b = frames[0].pixel(x + 160 * half, y);
                    differing += std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                                           std::abs(qBlue(a) - qBlue(b))}) > 8;
                }
        }
        QVERIFY2(differing <= 20, qPrintable(QString::number(differing)));
        const int whole = windows[0]->renderer()->spritesDrawn();
        const int left = windows[1]->renderer()->spritesDrawn(), right = windows[2]->renderer()->spritesDrawn();
        QVERIFY2(left < whole && right < whole && left + right >= whole,
                 qPrintable(QString("%1 + %2 of %3").arg(left).arg(right).arg(whole)));
    }

    // The pacer steps a flight once a tick however many windows show it,
    // and a frame read back shows the flight as it stands without moving it.
    void onePacerStepsOncePerTick()
    {
        PacedPair pair(readSceneSetup());
        auto &[pacer, left, right] = pair;
        QVERIFY(pair.showInitialised(QSize(160, 120)));
        QVERIFY(pacer.isRunning());
        QElapsedTimer clock;
        clock.start();
        const quint64 before = pacer.scene().frameCount();
        QTest::qWait(1000);
        const quint64 steps = pacer.scene().frameCount() - before;
        // Ticks come late on a busy machine, never early.
        QVERIFY2(steps > 0 && steps <= quint64(clock.elapsed() / ScenePacer::framePeriodMs + 2),
                 qPrintable(QString("%1 steps in %2 ms").arg(steps).arg(clock.elapsed())));

        const double time = pacer.scene().frameTime();
        const QImage first = left.grabFramebuffer(), again = left.grabFramebuffer();
        QCOMPARE(pacer.scene().frameTime(), time);
        QCOMPARE(again, first);
    }

    // Set on the dialog's widget before anything is drawn, it is kept for
    // the first frame.
    void lightingBeforeShowIsKept()
    {
        QtKelvora scene(readSceneSetup());
        SceneSettings lit = scene.settings();
        lit.lighting = true;
        scene.setSettings(lit);
        scene.resize(160, 120);
        scene.show();
        QVERIFY(QTest::qWaitForWindowExposed(&scene));
        QTRY_VERIFY(scene.sceneWindow()->renderer());
        scene.sceneWindow()->grabFramebuffer();
        QVERIFY(glIsEnabled(GL_LIGHTING));
    }

    // Run again by CTest with QT_FONT_DPI=120.
    void sizeHints()
    {
        QtKelvora scene(readSceneSetup());
        const int dpiX = scene.logicalDpiX(), dpiY = scene.logicalDpiY();
        QCOMPARE(scene.minimumSizeHint(), QSize(dpiX * 3 / 2, dpiY));
        QCOMPARE(scene.sizeHint(), QSize(dpiX * 3, dpiY * 2));
        if (dpiX == 96)
            QCOMPARE(scene.sizeHint(), QSize(288, 192));
        if (dpiX == 120)
            QCOMPARE(scene.minimumSizeHint(), QSize(180, 120));
        if (qEnvironmentVariableIsSet("QT_FONT_DPI"))
            QCOMPARE(dpiX, qEnvironmentVariableIntValue("QT_FONT_DPI"));
    }
};

KELVORA_TEST_MAIN(TestSurfaces)
#include "tst_surfaces.moc"
