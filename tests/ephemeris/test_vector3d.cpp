// Vector3d value type: arithmetic, products, comparisons, clamping,
// normalisation and the text form.
#include <QtTest>

#include "ephemeris/Vector3d.h"

#include <cmath>

// Test columns store their values by meta-type, so addColumn<Vector3d>() and QFETCH need this
// declaration.
Q_DECLARE_METATYPE(Vector3d)

class TestVector3d : public QObject
{
    Q_OBJECT
  private slots:
    void arithmetic();
    void comparisons_data();
    void comparisons();
    void clampedAndNormalized_data();
    void clampedAndNormalized();
    void toString_data();
    void toString();
};

void TestVector3d::arithmetic()
{
    const Vector3d a(1, 2, 3), b(4, -5, 6);
    QCOMPARE(Vector3d(), Vector3d(0, 0, 0));
    QCOMPARE(a + b, Vector3d(5, -3, 9));
    QCOMPARE(a - b, Vector3d(-3, 7, -3));
    QCOMPARE(a * 2.0, Vector3d(2, 4, 6));
    QCOMPARE(2.0 * a, Vector3d(2, 4, 6));
    QCOMPARE(a / 2.0, Vector3d(0.5, 1, 1.5));
    QCOMPARE(a.Dot(b), 4.0 - 10.0 + 18.0);
    // The negative component of b exposes sign errors; the products come to (27, 6, -13).
    QCOMPARE(a.Cross(b), Vector3d(2 * 6 - 3 * -5, 3 * 4 - 1 * 6, 1 * -5 - 2 * 4));
    QCOMPARE(Vector3d(3, 0, 4).Length(), 5.0);
    QCOMPARE(Vector3d(3, 0, 4).LengthSquared(), 25.0);

    Vector3d c = a;
    // Compound operators must return the left operand itself, not a copy; the chained (c *= 3.0)
    // /= 3.0 below relies on it to change c.
    QCOMPARE(&(c += b), &c);
    QCOMPARE(c, Vector3d(5, -3, 9));
    QCOMPARE(&(c -= b), &c);
    QCOMPARE(c, a);
    (c *= 3.0) /= 3.0;
    QCOMPARE(c, a);
    // A true division: 0.3 / 0.1 differs from 0.3 * (1 / 0.1) in the last bit.
    Vector3d d(0.3, 0, 0);
    d /= 0.1;
    QCOMPARE(d.x, 0.3 / 0.1);
    // Division by zero follows floating-point rules.
    const Vector3d inf = Vector3d(1, -1, 0) / 0.0;
    // The three components cover the three outcomes: 1/0 is +infinity, -1/0 is -infinity and 0/0
    // is NaN.
    QVERIFY(std::isinf(inf.x) && inf.x > 0 && std::isinf(inf.y) && inf.y < 0 && std::isnan(inf.z));
}

void TestVector3d::comparisons_data()
{
    QTest::addColumn<Vector3d>("a");
    QTest::addColumn<Vector3d>("b");
    QTest::addColumn<bool>("equal");
    QTest::addColumn<bool>("lessOrEqual");
    QTest::addColumn<bool>("greaterOrEqual");
    QTest::newRow("same") << Vector3d(1, 2, 3) << Vector3d(1, 2, 3) << true << true << true;
    // Ordering must hold in every component: 1 <= 2 but 2 > 1, so neither <= nor >= is true. A
    // false a <= b therefore does not imply a >= b.
    QTest::newRow("mixed") << Vector3d(1, 2, 3) << Vector3d(2, 1, 4) << false << false << false;
    QTest::newRow("all below") << Vector3d(1, 2, 3) << Vector3d(2, 3, 4) << false << true << false;
    // NaN equals nothing, itself included, so a vector holding one differs from an identical copy
    // and both ordering tests fail.
    QTest::newRow("NaN") << Vector3d(NAN, 0, 0) << Vector3d(NAN, 0, 0) << false << false << false;
}

void TestVector3d::comparisons()
{
    QFETCH(Vector3d, a);
    QFETCH(Vector3d, b);
    QFETCH(bool, equal);
    QFETCH(bool, lessOrEqual);
    QFETCH(bool, greaterOrEqual);
    QCOMPARE(a == b, equal);
    QCOMPARE(a != b, !equal);
    QCOMPARE(a <= b, lessOrEqual);
    QCOMPARE(a >= b, greaterOrEqual);
}

void TestVector3d::clampedAndNormalized_data()
{
    QTest::addColumn<Vector3d>("v");
    QTest::addColumn<double>("max");
    QTest::addColumn<Vector3d>("clamped");
    QTest::addColumn<Vector3d>("normalized");
    // The length is exactly 5, equal to the limit, and the vector must come back unchanged.
    QTest::newRow("shorter than max")
        << Vector3d(3, 0, 4) << 5.0 << Vector3d(3, 0, 4) << Vector3d(0.6, 0, 0.8);
    QTest::newRow("longer than max") << Vector3d(3, 0, 4) << 1.0 << Vector3d(0.6, 0, 0.8)
                                     << Vector3d(0.6, 0, 0.8);
    // A zero vector has no direction; it must stay zero, where dividing by its length would give
    // NaN.
    QTest::newRow("zero") << Vector3d() << 1.0 << Vector3d() << Vector3d();
}

void TestVector3d::clampedAndNormalized()
{
    QFETCH(Vector3d, v);
    QFETCH(double, max);
    QFETCH(Vector3d, clamped);
    QFETCH(Vector3d, normalized);
    // Scaling by 1/5 may round, so the distance to the expected vector is tested against a tiny
    // tolerance. A NaN result fails too, since NaN < 1e-15 is false.
    QVERIFY((v.Clamped(max) - clamped).Length() < 1e-15);
    QVERIFY((v.Normalized() - normalized).Length() < 1e-15);
}

void TestVector3d::toString_data()
{
    QTest::addColumn<Vector3d>("v");
    QTest::addColumn<QString>("text");
    QTest::newRow("integers and halves") << Vector3d(1, 2.5, -3) << "[1, 2.5, -3]";
    // Six significant digits round 0.1234567 to 0.123457, and small values switch to exponent
    // form.
    QTest::newRow("six significant digits") << Vector3d(0.1234567, 0, 1e-7) << "[0.123457, 0, 1e-07]";
}

void TestVector3d::toString()
{
    QFETCH(Vector3d, v);
    QFETCH(QString, text);
    QCOMPARE(QString::fromStdString(v.ToString()), text);
}

QTEST_GUILESS_MAIN(TestVector3d)
#include "test_vector3d.moc"
