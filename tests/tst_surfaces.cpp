#include "kelvoratest.h"
#include "qtkelvora.h"
#include "qtmain.h"
#include "qtopengltexture.h"
#include "qtscenewindow.h"
#include "scenefixture.h"
#include "settingsfixture.h"

#include <QOpenGLContext>

// The window surface with its frame reachable: QOpenGLWindow reads back
// only what was drawn since the last swap.
class WindowProbe : public QtSceneWindow
{
public:
    using QtSceneWindow::QtSceneWindow;
    QImage drawAndGrab()
    {
        makeCurrent();
        paintGL();
        return grabFramebuffer();
    }
};

static bool showInitialised(QtSceneWindow &window, const QSize &size)
{
    window.resize(size);
    window.show();
    return QTest::qWaitForWindowExposed(&window) && QTest::qWaitFor([&] { return window.renderer(); });
}

// Share of pixels whose grey levels differ by more than a little.
static double differingShare(const QImage &a, const QImage &b)
{
    const QImage first = a.convertToFormat(QImage::Format_RGB32);
    const QImage second = b.convertToFormat(QImage::Format_RGB32);
    int differing = 0;
    for (int y = 0; y < first.height(); ++y)
        for (int x = 0; x < first.width(); ++x)
            differing += qAbs(qGray(first.pixel(x, y)) - qGray(second.pixel(x, y))) > 40;
    return double(differing) / (first.width() * first.height());
}

// The scene's two surfaces: a native window for the saver and the preview,
// a widget for the settings dialog.
class TestSurfaces : public QObject
{
    Q_OBJECT

private slots:
    void init() { storeSettings({{"ModeDynamic", false}}); }

    // The saver draws straight into its window: no offscreen buffer and no
    // multisample buffer; the dialog's small widget keeps its samples.
    void surfaceKinds()
    {
        QtMain saver;
        QtKelvora widget;
        QCOMPARE(widget.format().samples(), 4);
        QVERIFY(showInitialised(saver, QSize(160, 120)));
        QVERIFY(::showInitialised(widget, QSize(160, 120)));
        QCOMPARE(saver.format().samples(), 0);
        QCOMPARE(saver.context()->format().samples() <= 0, true);
        QVERIFY(saver.format().depthBufferSize() >= 16);
        QVERIFY(QGuiApplication::topLevelWindows().contains(&saver));
    }

    void framesShowTheLogos_data()
    {
        QTest::addColumn<bool>("window");
        QTest::addColumn<bool>("lighting");
        QTest::addColumn<bool>("tumble");
        QTest::newRow("window, plain") << true << false << false;
        QTest::newRow("window, lit") << true << true << false;
        QTest::newRow("window, tumbling") << true << false << true;
        QTest::newRow("widget, plain") << false << false << false;
        QTest::newRow("widget, lit") << false << true << false;
        QTest::newRow("widget, tumbling") << false << false << true;
    }
    void framesShowTheLogos()
    {
        QFETCH(bool, window);
        QFETCH(bool, lighting);
        QFETCH(bool, tumble);
        storeSettings({{"Lighting", lighting}, {"Tumble", tumble}});
        WindowProbe sceneWindow;
        QtKelvora sceneWidget;
        const QSize size(320, 240);
        QVERIFY(window ? showInitialised(sceneWindow, size) : ::showInitialised(sceneWidget, size));
        QTest::qWait(300);
        const QImage frame = window ? sceneWindow.drawAndGrab() : sceneWidget.grabFramebuffer();
        const int lit = litPixels(frame);
        QVERIFY2(lit > 65, qPrintable(QString::number(lit)));
    }

    // Same scene, same size: the two surfaces show the same picture, up to
    // the widget's smoother edges.
    void surfacesShowTheSamePicture()
    {
        QtKelvora widget;
        WindowProbe window;
        const QSize size(320, 240);
        QVERIFY(::showInitialised(widget, size));
        QVERIFY(showInitialised(window, size));
        QTest::qWait(200);  // the pool spreads over all depths
        window.scene() = widget.scene();
        const QImage fromWidget = widget.grabFramebuffer();
        const QImage fromWindow = window.drawAndGrab();
        QCOMPARE(fromWindow.size(), fromWidget.size());
        QVERIFY(litPixels(fromWidget) > 65);
        const double share = differingShare(fromWidget, fromWindow);
        QVERIFY2(share < 0.01, qPrintable(QString::number(share)));
    }

    // A widget moved into another window gets a new context: the scene goes
    // on and the renderer makes its texture and square anew.
    void widgetSurvivesANewContext()
    {
        QWidget first, second;
        QtKelvora scene(&first);
        scene.resize(200, 150);
        first.resize(200, 150);
        first.show();
        QVERIFY(QTest::qWaitForWindowExposed(&first));
        QTRY_VERIFY(scene.renderer() && scene.renderer()->texture());
        const QOpenGLContext *oldContext = scene.context();
        const quint64 frames = scene.scene().frameCount();

        scene.setParent(&second);
        second.resize(200, 150);
        second.show();
        QVERIFY(QTest::qWaitForWindowExposed(&second));
        scene.show();
        QTRY_VERIFY(scene.isValid() && scene.context() != oldContext);
        const QImage frame = scene.grabFramebuffer();
        QVERIFY(litPixels(frame) > 30);
        QVERIFY(scene.scene().frameCount() > frames);
        scene.makeCurrent();
        QVERIFY(scene.context()->functions()->glIsTexture(scene.renderer()->texture()->textureId()));
    }

    // A window whose native window goes and comes back draws again.
    void windowSurvivesANewNativeWindow()
    {
        WindowProbe window;
        QVERIFY(showInitialised(window, QSize(200, 150)));
        window.destroy();
        QVERIFY(!window.renderer());
        QVERIFY(showInitialised(window, QSize(200, 150)));
        QTest::qWait(100);
        QVERIFY(litPixels(window.drawAndGrab()) > 30);
    }
};

KELVORA_TEST_MAIN(TestSurfaces)
#include "tst_surfaces.moc"
