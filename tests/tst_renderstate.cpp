/*
 * Shows scene windows at known sizes and reads back the matrices, capabilities, material and light
 * that their renderer left in OpenGL. The queries answer for whichever context is current, so a
 * test makes a window's context current, or has it draw a frame, before it looks. The stored
 * settings are emptied before each test, and a window gets its setup from the store as it is
 * built.
 */
#include "kelvoratest.h"
#include "pacedwindow.h"
#include "qtscenewindow.h"
#include "scenefixture.h"
#include "settingsfixture.h"

#include <qopengl.h>

// The fixed-function state a scene window's renderer sets in its own context.
class TestRenderState : public QObject
{
    Q_OBJECT

private slots:
    void init() { storeSettings({}); }

    void projection_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<double>("t");
        // t is 0.1 * height / width: 0.1 * 1080 / 1920 = 0.05625, and 0.1 * 768 / 1024 = 0.075.
        QTest::newRow("1920x1080") << QSize(1920, 1080) << 0.05625;
        QTest::newRow("1024x768") << QSize(1024, 768) << 0.075;
    }
    void projection()
    {
        QFETCH(QSize, size);
        QFETCH(double, t);
        Paced<QtSceneWindow> scene(readSceneSetup());
        QVERIFY(showInitialised(scene, size));
        QCOMPARE(scene.size(), size);
        scene.makeCurrent();
        GLdouble m[16];
        glGetDoublev(GL_PROJECTION_MATRIX, m);
        // glFrustum(-0.1, 0.1, -t, t, 0.1, 1e6)
        QCOMPARE(m[0], 1.0);
        // GL keeps its matrices in single precision.
        QVERIFY(qAbs(m[5] - 0.1 / t) < 1e-5);
        // -(far + near) / (far - near) comes to about -1.0000002 here, so the check needs a
        // tolerance.
        QVERIFY(qAbs(m[10] + 1.0) < 1e-5);
        QCOMPARE(m[11], -1.0);
        glGetDoublev(GL_MODELVIEW_MATRIX, m);
        QCOMPARE(m[0], 1.0);
        QCOMPARE(m[12], 0.0);
    }

    void stateAfterInitialisation()
    {
        Paced<QtSceneWindow> scene(readSceneSetup());
        QVERIFY(showInitialised(scene, QSize(320, 200)));
        QVERIFY(scene.makeCurrent());
        for (GLenum capability : {GL_BLEND, GL_CULL_FACE, GL_LIGHT0, GL_MULTISAMPLE, GL_NORMALIZE,
                                  GL_POLYGON_SMOOTH, GL_TEXTURE_2D})
            QVERIFY2(glIsEnabled(capability), qPrintable(QString::number(capability, 16)));
        // Painter's order decides what covers what.
        QVERIFY(!glIsEnabled(GL_DEPTH_TEST));
        QVERIFY(!glIsEnabled(GL_LIGHTING));
        GLfloat shininess = 0;
        glGetMaterialfv(GL_FRONT, GL_SHININESS, &shininess);
        QCOMPARE(shininess, 76.8f);
        GLfloat position[4] = {};
        // GL returns the position in eye coordinates, as transformed by the modelview matrix in
        // force when it was set.
        glGetLightfv(GL_LIGHT0, GL_POSITION, position);
        QCOMPARE(position[2], 10.0f);
    }

    // The settings dialog switches lighting while other windows' contexts
    // may be current: the change must land in the scene's own context, with
    // its next frame.
    void lightingLandsInItsOwnContext()
    {
        storeSettings({{"Lighting", true}});
        Paced<QtSceneWindow> lit(readSceneSetup());
        // lit has already read its setup with lighting on; emptying the store affects only the
        // window built next.
        storeSettings({});
        Paced<QtSceneWindow> other(readSceneSetup());
        QVERIFY(showInitialised(lit, QSize(160, 120)));
        QVERIFY(showInitialised(other, QSize(160, 120)));
        lit.makeCurrent();
        QVERIFY(glIsEnabled(GL_LIGHTING));

        other.makeCurrent();
        // The setting changes while the other context is current; the frame grabbed next has to
        // carry it into lit's own.
        lit.pacer.scene().settings().lighting = false;
        lit.grabFramebuffer();
        QVERIFY(!glIsEnabled(GL_LIGHTING));
        other.makeCurrent();
        lit.pacer.scene().settings().lighting = true;
        lit.grabFramebuffer();
        lit.makeCurrent();
        QVERIFY(glIsEnabled(GL_LIGHTING));
        other.makeCurrent();
        QVERIFY(!glIsEnabled(GL_LIGHTING));
    }
};

KELVORA_TEST_MAIN(TestRenderState)
#include "tst_renderstate.moc"
