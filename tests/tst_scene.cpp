#include "kelvoratest.h"
#include "qtkelvora.h"
#include "qtopengltexture.h"
#include "qvvisualwindow.h"
#include "scenefixture.h"
#include "settingsfixture.h"

#include <QHash>

using Pool = QVector<QSharedPointer<QvVisualWindow>>;

static QVector<const QvVisualWindow *> orderOf(const Pool &pool)
{
    QVector<const QvVisualWindow *> order;
    for (const auto &sprite : pool)
        order.append(sprite.data());
    return order;
}

class TestScene : public QObject
{
    Q_OBJECT

private slots:
    void init() { storeSettings({}); }

    void poolSizeFollowsWidthAtSetLogo_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("sprites");
        QTest::newRow("1920") << 1920 << 385;
        QTest::newRow("1024") << 1024 << 205;
        QTest::newRow("152") << 152 << 31;
        QTest::newRow("0") << 0 << 1;
    }
    void poolSizeFollowsWidthAtSetLogo()
    {
        QFETCH(int, width);
        QFETCH(int, sprites);
        QWidget window;
        QtKelvora scene(&window);
        scene.setGeometry(0, 0, 40, 40);
        window.resize(40, 40);
        window.show();
        QTRY_VERIFY(scene.isValid());
        QCOMPARE(scene.sprites().size(), 40 / 5 + 1);

        scene.resize(width, 30);
        QCOMPARE(scene.sprites().size(), 40 / 5 + 1);
        scene.setLogo(0);
        QCOMPARE(scene.sprites().size(), sprites);
    }

    // The pool is re-sorted far to near on every tenth frame and only then.
    void depthSortEveryTenthFrame()
    {
        storeSettings({{"ModeDynamic", false}});
        QtKelvora scene;
        QVERIFY(showInitialised(scene, QSize(400, 300)));
        for (int frame = 0; frame < 25; ++frame) {
            QHash<const QvVisualWindow *, double> distance;
            for (const auto &sprite : scene.sprites())
                distance.insert(sprite.data(), sprite->position().length());
            const auto before = orderOf(scene.sprites());
            scene.grabFramebuffer();
            const auto after = orderOf(scene.sprites());
            if (scene.frameCount() % 10 != 0) {
                QCOMPARE(after, before);
                continue;
            }
            for (int i = 1; i < after.size(); ++i)
                QVERIFY(distance.value(after.at(i - 1)) >= distance.value(after.at(i)));
        }
    }

    void fixedModeKeepsItsTexture()
    {
        storeSettings({{"ModeDynamic", false}, {"Mode", 0}});
        QtKelvora scene;
        QVERIFY(showInitialised(scene, QSize(200, 100)));
        const QtOpenGLTexture *texture = scene.texture();
        for (int i = 0; i < 3; ++i)
            scene.grabFramebuffer();
        QCOMPARE(scene.texture(), texture);
    }

    // Dynamic mode builds a texture only when the logo it picks changes.
    void dynamicModeReplacesOnlyOnChange()
    {
        storeSettings({{"Dynamic", 60}});
        QtKelvora scene;
        QVERIFY(showInitialised(scene, QSize(200, 100)));
        const QtOpenGLTexture *texture = scene.texture();
        for (int i = 0; i < 5; ++i)
            scene.grabFramebuffer();
        QCOMPARE(scene.texture(), texture);

        // A logo picked in the dialog shows for one frame, then the
        // scene's own pick returns, while the new pool stays.
        const int other = scene.logoOrder().at(1);
        scene.setLogo(other);
        const QtOpenGLTexture *picked = scene.texture();
        const auto pool = orderOf(scene.sprites());
        QVERIFY(picked != texture);
        scene.grabFramebuffer();
        const QtOpenGLTexture *back = scene.texture();
        QVERIFY(back != picked);
        scene.grabFramebuffer();
        QCOMPARE(scene.texture(), back);
        QCOMPARE(scene.sprites().size(), pool.size());
        QCOMPARE(scene.mode(), other);
    }

    void setLogoWithTheSameRowRebuildsThePool()
    {
        QtKelvora scene;
        QVERIFY(showInitialised(scene, QSize(100, 100)));
        const auto before = orderOf(scene.sprites());
        scene.setLogo(scene.mode());
        QVERIFY(orderOf(scene.sprites()) != before);
    }

    void framesShowTheLogos_data()
    {
        QTest::addColumn<bool>("lighting");
        QTest::addColumn<bool>("tumble");
        QTest::newRow("plain") << false << false;
        QTest::newRow("lit") << true << false;
        QTest::newRow("tumbling") << false << true;
    }
    void framesShowTheLogos()
    {
        QFETCH(bool, lighting);
        QFETCH(bool, tumble);
        storeSettings({{"Lighting", lighting}, {"Tumble", tumble}});
        QtKelvora scene;
        QVERIFY(showInitialised(scene, QSize(320, 240)));
        QTest::qWait(300);
        const QImage frame = scene.grabFramebuffer();
        const int lit = litPixels(frame);
        QVERIFY2(lit > scene.sprites().size(), qPrintable(QString::number(lit)));
    }
};

KELVORA_TEST_MAIN(TestScene)
#include "tst_scene.moc"
