#include "kelvoratest.h"
#include "logoentry.h"
#include "logopicture.h"
#include "logoprefetch.h"
#include "logorotation.h"
#include "paintersorder.h"
#include "qvscenestate.h"
#include "sceneprojection.h"
#include "stderrcapture.h"

#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QPolygonF>
#include <QRectF>
#include <QSet>
#include <QThread>

#include <cmath>

static QPolygonF points(std::initializer_list<QPointF> list)
{
    return QPolygonF(QVector<QPointF>(list));
}

static QVector<double> depthsOf(const QvSceneState &scene)
{
    QVector<double> depths;
    for (const QvVisualWindow &sprite : scene.sprites())
        depths.append(std::hypot(sprite.position().x(), sprite.position().y(), sprite.position().z()));
    return depths;
}

Q_DECLARE_METATYPE(QvVector3d)

// The scene's state and arithmetic, without any drawing.
class TestScene : public QObject
{
    Q_OBJECT

private slots:
    void poolSizeFollowsWidth_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("sprites");
        QTest::newRow("1920") << 1920 << 385;
        QTest::newRow("1024") << 1024 << 205;
        QTest::newRow("152") << 152 << 31;
        QTest::newRow("0") << 0 << 1;
        QTest::newRow("negative, as from a broken surface") << -40 << 1;
    }
    void poolSizeFollowsWidth()
    {
        QFETCH(int, width);
        QFETCH(int, sprites);
        QvSceneState started({}), picked({});
        started.start(width);
        QCOMPARE(started.sprites().size(), sprites);
        picked.start(40);
        picked.setLogo(0, width);
        QCOMPARE(picked.sprites().size(), sprites);
    }

    void startsOnceOnly()
    {
        QvSceneState scene({});
        scene.start(100);
        const QVector<double> depths = depthsOf(scene);
        scene.start(500);
        QCOMPARE(depthsOf(scene), depths);
        QVERIFY(scene.isStarted());
    }

    // Painter's order whenever a frame is drawn: far to near along the line
    // of sight, however the sprites overtook each other or started again.
    void paintersOrderOnEveryFrame()
    {
        SceneSetup setup;
        setup.settings.modeDynamic = false;
        QvSceneState scene(setup);
        scene.start(400);
        for (int frame = 1; frame <= 250; ++frame) {
            scene.advanceTo(frame * 25.0);
            QVector<double> depths;
            for (const QvVisualWindow &sprite : scene.sprites())
                depths.append(sprite.position().z());
            QVERIFY(std::is_sorted(depths.cbegin(), depths.cend()));
        }
        QCOMPARE(scene.frameCount(), quint64(250));
    }

    // Sprites given as (x, z): the order is by depth alone, and sprites at
    // one depth keep the order they had.
    void sortFarthestFirst_data()
    {
        QTest::addColumn<QPolygonF>("pool");
        QTest::addColumn<QPolygonF>("sorted");
        QTest::newRow("sorted already") << points({{1, -900}, {2, -10}}) << points({{1, -900}, {2, -10}});
        QTest::newRow("one started again far away")
            << points({{1, -900}, {2, -500}, {3, -100}, {4, -1000}})
            << points({{4, -1000}, {1, -900}, {2, -500}, {3, -100}});
        QTest::newRow("two overtook each other")
            << points({{1, -300}, {2, -301}, {3, -5}}) << points({{2, -301}, {1, -300}, {3, -5}});
        // Further from the eye, yet in front where the two overlap.
        QTest::newRow("depth decides, not distance")
            << points({{50, -100}, {0, -100.5}}) << points({{0, -100.5}, {50, -100}});
        QTest::newRow("equal depths keep their order")
            << points({{1, -5}, {2, -5}, {3, -9}, {4, -5}}) << points({{3, -9}, {1, -5}, {2, -5}, {4, -5}});
        QTest::newRow("empty") << QPolygonF() << QPolygonF();
    }
    void sortFarthestFirst()
    {
        QFETCH(QPolygonF, pool);
        QFETCH(QPolygonF, sorted);
        QVector<QvVisualWindow> sprites;
        for (const QPointF &sprite : pool)
            sprites.append(QvVisualWindow(QvVector3d(sprite.x(), 0.0, sprite.y()), QvVector3d(10.0, 10.0, 1.0)));
        ::sortFarthestFirst(sprites);
        QPolygonF order;
        for (const QvVisualWindow &sprite : sprites)
            order.append(QPointF(sprite.position().x(), sprite.position().z()));
        QCOMPARE(order, sorted);
    }

    void fixedModeKeepsItsPicture()
    {
        SceneSetup setup;
        setup.settings.modeDynamic = false;
        setup.settings.mode = 3;
        QvSceneState scene(setup);
        scene.start(100);
        const qint64 picture = scene.picture().cacheKey();
        for (int frame = 1; frame <= 3; ++frame)
            scene.advanceTo(frame * 60000.0);
        QCOMPARE(scene.picture().cacheKey(), picture);
        QCOMPARE(scene.pictureRow(), 3);
    }

    // Dynamic mode loads a picture only when the logo it picks changes; a
    // logo picked in the dialog shows for one frame, then the scene's own
    // pick returns while the new pool stays.
    void dynamicModeReplacesOnlyOnChange()
    {
        QvSceneState scene({});
        scene.start(200);
        const qint64 picture = scene.picture().cacheKey();
        for (int frame = 1; frame <= 5; ++frame)
            scene.advanceTo(frame * 25.0);
        QCOMPARE(scene.picture().cacheKey(), picture);

        const int other = scene.logoOrder().at(1);
        scene.setLogo(other, 200);
        scene.advanceTo(150.0);
        QCOMPARE(scene.pictureRow(), other);
        QCOMPARE(scene.settings().mode, other);
        scene.advanceTo(175.0);
        QCOMPARE(scene.pictureRow(), scene.logoOrder().at(0));
        QCOMPARE(scene.sprites().size(), 41);
        QCOMPARE(scene.settings().mode, other);
    }

    // Each change shows the logo the order names, whole, from the frame
    // after the interval's end on, whether its picture was decoded ahead or
    // not.
    void dynamicChangesShowTheOrdersPick()
    {
        SceneSetup setup;
        setup.settings.dynamicInterval = 1;
        QvSceneState scene(setup);
        scene.start(50);
        QSet<int> shown;
        double previous = 0.0;
        for (double time = 25.0; time < 2300.0; time += 25.0) {
            scene.advanceTo(time);
            const int due = scene.logoOrder().at(int(qint64(previous) / 1000 % scene.logoOrder().size()));
            QCOMPARE(scene.pictureRow(), due);
            QCOMPARE(scene.picture().size(), loadLogoPicture(due).size());
            QCOMPARE(scene.pictureLevels().first(), scene.picture());
            shown.insert(due);
            previous = time;
        }
        QCOMPARE(shown.size(), 3);
    }

    // A picture asked for before its decode is done waits for it, and is
    // the same as one decoded on the spot.
    void prefetchedPictureIsTheWholePicture()
    {
        const int row = logoCatalogue.size() - 1;
        LogoPrefetch prefetch(row);
        QCOMPARE(prefetch.row(), row);
        const PreparedPicture picture = prefetch.picture();
        const PreparedPicture onTheSpot = preparePicture(loadLogoPicture(row));
        QCOMPARE(picture.levels, onTheSpot.levels);
        QCOMPARE(picture.outlines, onTheSpot.outlines);
        QCOMPARE(prefetch.picture().levels.size(), picture.levels.size());
    }

    // A cancelled load stops at the decoder's next read, quietly; a dropped
    // prefetch sets its load's flag at once, so dropping returns as soon as
    // the load sees it rather than when the picture nobody will show is done.
    void droppingPrefetchesStopsTheirDecodes()
    {
        const std::atomic<bool> cancelled{true};
        StderrCapture capture;
        QVERIFY(loadLogoPicture(logoCatalogue.size() - 1, &cancelled).isNull());
        QCOMPARE(capture.finish(), QStringList());

        // A load that would take a minute unless told to stop.
        std::atomic<bool> loading{false}, sawCancel{false};
        const auto slowLoad = [&](int, const std::atomic<bool> *flag) {
            loading = true;
            QDeadlineTimer minute(60000);
            while (!*flag && !minute.hasExpired())
                QThread::msleep(1);
            sawCancel = bool(*flag);
            return QImage();
        };
        QElapsedTimer dropping;
        {
            LogoPrefetch dropped(0, slowLoad);
            QTRY_VERIFY(loading);
            dropping.start();
        }
        QVERIFY(sawCancel);
        QVERIFY2(dropping.elapsed() < 10000, qPrintable(QString::number(dropping.elapsed())));
    }

    void setLogoWithTheSameRowRebuildsThePool()
    {
        QvSceneState scene({});
        scene.start(100);
        const QVector<double> before = depthsOf(scene);
        const qint64 picture = scene.picture().cacheKey();
        scene.setLogo(scene.settings().mode, 100);
        QVERIFY(depthsOf(scene) != before);
        QCOMPARE(scene.picture().cacheKey(), picture);
    }

    void tumbleFollowsTheClockOnlyWhenOn_data()
    {
        QTest::addColumn<bool>("tumble");
        QTest::newRow("off") << false;
        QTest::newRow("on") << true;
    }
    void tumbleFollowsTheClockOnlyWhenOn()
    {
        QFETCH(bool, tumble);
        SceneSetup setup;
        setup.settings.tumble = tumble;
        QvSceneState scene(setup);
        scene.start(10);
        const double quarterPeriod = M_PI / 0.001;
        scene.advanceTo(quarterPeriod);
        QCOMPARE(scene.frameTime(), quarterPeriod);
        QCOMPARE(scene.tumbleAngle(), tumble ? ::tumbleAngle(quarterPeriod) : 0.0);
        QVERIFY(qAbs(scene.tumbleAngle() - (tumble ? 30.0 : 0.0)) < 1e-9);
    }

    // A surface of no size must not turn the projection into infinities.
    void frustum_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<double>("top");
        QTest::newRow("1920x1080") << QSize(1920, 1080) << 0.05625;
        QTest::newRow("1024x768") << QSize(1024, 768) << 0.075;
        QTest::newRow("no width") << QSize(0, 100) << 10.0;
        QTest::newRow("nothing at all") << QSize(0, 0) << 0.1;
    }
    void frustum()
    {
        QFETCH(QSize, size);
        QFETCH(double, top);
        const FrustumBounds bounds = sceneFrustum(size.width(), size.height());
        QVERIFY(std::isfinite(bounds.top));
        QVERIFY(qAbs(bounds.top - top) < 1e-12);
        QCOMPARE(bounds.bottom, -bounds.top);
        QCOMPARE(bounds.right, 0.1);
        QCOMPARE(bounds.left, -0.1);
        QCOMPARE(bounds.nearPlane, 0.1);
        QCOMPARE(bounds.farPlane, 1000000.0);
    }

    // One monitor's part of a view across several: its share of the whole
    // view's near plane, left to right and top to bottom.
    void frustumOfAPart_data()
    {
        QTest::addColumn<QRect>("view");
        QTest::addColumn<QRect>("part");
        QTest::addColumn<QRectF>("bounds");  // left, top, width, height on the near plane, y up
        const double t = 768 * 0.1 / 1824;  // the top of the 1824 x 768 view
        const double seam = -0.1 + 0.2 * 1024 / 1824;
        QTest::newRow("the whole view") << QRect(0, 0, 1824, 768) << QRect(0, 0, 1824, 768)
                                        << QRectF(-0.1, t, 0.2, 2 * t);
        QTest::newRow("left monitor") << QRect(0, 0, 1824, 768) << QRect(0, 0, 1024, 768)
                                      << QRectF(-0.1, t, seam + 0.1, 2 * t);
        QTest::newRow("right monitor, shorter, top-aligned")
            << QRect(0, 0, 1824, 768) << QRect(1024, 0, 800, 600) << QRectF(seam, t, 0.1 - seam, 2 * t * 600 / 768);
        QTest::newRow("lower arm of an L") << QRect(0, 0, 2048, 1536) << QRect(1024, 768, 1024, 768)
                                           << QRectF(0.0, 0.0, 0.1, 0.075);
        QTest::newRow("monitor left of the primary") << QRect(-1920, 0, 3840, 1080) << QRect(-1920, 0, 1920, 1080)
                                                     << QRectF(-0.1, 0.028125, 0.1, 0.05625);
    }
    void frustumOfAPart()
    {
        QFETCH(QRect, view);
        QFETCH(QRect, part);
        QFETCH(QRectF, bounds);
        const FrustumBounds frustum = sceneFrustum(view, part);
        const auto near = [](double a, double b) { return qAbs(a - b) < 1e-12; };
        QVERIFY2(near(frustum.left, bounds.left()), qPrintable(QString::number(frustum.left)));
        QVERIFY2(near(frustum.right, bounds.left() + bounds.width()), qPrintable(QString::number(frustum.right)));
        QVERIFY2(near(frustum.top, bounds.top()), qPrintable(QString::number(frustum.top)));
        QVERIFY2(near(frustum.bottom, bounds.top() - bounds.height()), qPrintable(QString::number(frustum.bottom)));
    }

    // Neighbouring monitors meet where the view does not break: a logo
    // leaving one enters the other at the matching place.
    void neighboursShareTheirSeam()
    {
        const QRect view(0, 0, 1824, 768);
        QCOMPARE(sceneFrustum(view, QRect(0, 0, 1024, 768)).right, sceneFrustum(view, QRect(1024, 0, 800, 600)).left);
    }

    // Sprites given as centre, size and tumble, against a 90 degree view
    // 200 x 200 pixels, or its left half: at depth 100 the view reaches 100
    // units to each side. A square counts as the circle around it.
    void reachesView_data()
    {
        QTest::addColumn<QvVector3d>("position");
        QTest::addColumn<double>("side");
        QTest::addColumn<double>("tumble");
        QTest::addColumn<bool>("leftHalf");
        QTest::addColumn<bool>("reaches");
        QTest::newRow("in the middle") << QvVector3d(0, 0, -100) << 10.0 << 0.0 << false << true;
        QTest::newRow("its corner reaches in") << QvVector3d(105, 0, -100) << 10.0 << 0.0 << false << true;
        QTest::newRow("right of the view") << QvVector3d(108, 0, -100) << 10.0 << 0.0 << false << false;
        QTest::newRow("below the view") << QvVector3d(0, -120, -100) << 10.0 << 0.0 << false << false;
        QTest::newRow("far away, on the ring") << QvVector3d(740, 0, -1000) << 10.0 << 0.0 << false << true;
        QTest::newRow("nearer than the near plane") << QvVector3d(0, 0, -0.05) << 10.0 << 0.0 << false << false;
        QTest::newRow("passed the viewer") << QvVector3d(0, 0, 1) << 10.0 << 0.0 << false << false;
        QTest::newRow("tumbled out") << QvVector3d(90, 90, -100) << 10.0 << 45.0 << false << false;
        QTest::newRow("tumbled in") << QvVector3d(120, 0, -100) << 10.0 << 45.0 << false << true;
        QTest::newRow("left half: on the right") << QvVector3d(50, 0, -100) << 10.0 << 0.0 << true << false;
        QTest::newRow("left half: across the seam") << QvVector3d(5, 0, -100) << 10.0 << 0.0 << true << true;
    }
    void reachesView()
    {
        QFETCH(QvVector3d, position);
        QFETCH(double, side);
        QFETCH(double, tumble);
        QFETCH(bool, leftHalf);
        QFETCH(bool, reaches);
        const QRect view(0, 0, 200, 200);
        const FrustumBounds frustum = sceneFrustum(view, leftHalf ? QRect(0, 0, 100, 200) : view);
        QCOMPARE(::reachesView(position.x(), position.y(), position.z(), side, side, tumble, frustum), reaches);
    }
};

KELVORA_TEST_MAIN(TestScene)
#include "tst_scene.moc"
