#include "kelvoratest.h"
#include "qtkelvora.h"
#include "qtmain.h"
#include "qtopengltexture.h"
#include "qtscenewindow.h"
#include "scenefixture.h"
#include "settingsfixture.h"

#include <QOpenGLContext>
#include <qopengl.h>
#include <QOpenGLFunctions>
#include <QVBoxLayout>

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
        QtMain saver(readSceneSetup());
        QVERIFY(showInitialised(saver, QSize(160, 120)));
        QCOMPARE(saver.requestedFormat().samples(), 0);
        QCOMPARE(saver.requestedFormat().depthBufferSize(), 0);
        QVERIFY(saver.context()->format().samples() <= 0);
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
        QtSceneWindow window(readSceneSetup());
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
        QVERIFY(window.context()->functions()->glIsTexture(window.renderer()->texture()->textureId()));
    }

    // A window whose native window goes and comes back draws again, with
    // a context and renderer made anew.
    void windowSurvivesANewNativeWindow()
    {
        QtSceneWindow window(readSceneSetup());
        QVERIFY(showInitialised(window, QSize(200, 150)));
        window.destroy();
        QVERIFY(!window.renderer());
        QVERIFY(!window.context());
        QVERIFY(showInitialised(window, QSize(200, 150)));
        QTest::qWait(100);
        QVERIFY(litPixels(window.grabFramebuffer()) > 30);
        QVERIFY(window.openGLProblem().isEmpty());
    }

    // Set on the dialog's widget before anything is drawn, it is kept for
    // the first frame.
    void lightingBeforeShowIsKept()
    {
        QtKelvora scene(readSceneSetup());
        scene.setLighting(true);
        QVERIFY(scene.lighting());
        scene.resize(160, 120);
        scene.show();
        QVERIFY(QTest::qWaitForWindowExposed(&scene));
        QTRY_VERIFY(scene.sceneWindow()->renderer());
        QVERIFY(scene.sceneWindow()->makeCurrent());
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
