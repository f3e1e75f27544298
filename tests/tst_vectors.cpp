/*
 * Checks the length and normalizing of 2D and 3D vectors, and that arrays of them lie in memory as
 * unbroken doubles. The tests share no state, so their order doesn't matter.
 */
#include "qvvector2d.h"
#include "qvvector3d.h"

#include <QtTest>
#include <cmath>

class TestVectors : public QObject
{
    Q_OBJECT

private slots:
    void lengths()
    {
        QCOMPARE(QvVector2d().length(), 0.0);
        QCOMPARE(QvVector3d().length(), 0.0);
        QCOMPARE(QvVector2d(3, 4).length(), 5.0);
        // 4 + 9 + 36 = 49, whose root is 7.
        QCOMPARE(QvVector3d(2, 3, 6).length(), 7.0);
    }

    void normalizing()
    {
        const QvVector3d far(0, 0, -1000);
        const QvVector3d unit = far.normalized();
        QCOMPARE(unit.z(), -1.0);
        QCOMPARE(far.z(), -1000.0);
        // Length 5 gives (0.6, 0.8), then ten times that.
        const QvVector2d half = QvVector2d(3, 4).normalized().scaled(10);
        QCOMPARE(half.x(), 6.0);
        QCOMPARE(half.y(), 8.0);
        // Zero divided by zero: NaN, nothing thrown.
        QVERIFY(std::isnan(QvVector3d().normalized().x()));
        QVERIFY(std::isnan(QvVector2d().normalized().y()));
    }

    void packedForVertexArrays()
    {
        const QvVector3d vertices[4] = {{1, 2, 3}, {}, {}, {4, 5, 6}};
        QCOMPARE(int(sizeof vertices), 4 * QvVector3d::byteSize());
        QCOMPARE(4 * QvVector3d::byteSize(), 96);
        QCOMPARE(4 * QvVector2d::byteSize(), 64);
        const double *raw = reinterpret_cast<const double *>(vertices);
        QCOMPARE(raw[2], 3.0);
        // Three doubles a vertex: index 9 is the x of vertices[3], so any padding would shift it.
        QCOMPARE(raw[9], 4.0);
    }
};

// Creates no application object, so tests here can't count on one.
QTEST_APPLESS_MAIN(TestVectors)
#include "tst_vectors.moc"
