// The view's table of object kinds: every kind the program knows has its row
// and each row names its own kind; the picked object's index is read from its
// kind's field; a kind without a row is offered nothing.
#include "TestSupport.h"
#include "astro/TYPE.h"
#include "view/ObjectKindScreens.h"

#include <QtTest>

namespace
{

// The kind codes walked: beyond the largest code in use.
constexpr int kCodesWalked = 64;

} // namespace

class ObjectKindScreensTest : public QObject
{
    Q_OBJECT
  private slots:
    void everyKindHasItsRow()
    {
        for (int code = 0; code < kCodesWalked; ++code) {
            const TYPE kind = TYPE(code);
            if (!isKind(kind))
                continue;
            QVERIFY2(kindscreens::HasRow(kind), qPrintable(QStringLiteral("no row for kind %1").arg(code)));
            QCOMPARE(int(kindscreens::Of(kind).kind), code);
        }
    }

    // The index of the picked object is read from its kind's field; a star is known by its entry of the
    // 3D star list when it has one, else by its catalogue index.
    void pickedIndex_data()
    {
        QTest::addColumn<TYPE>("kind");
        QTest::addColumn<qint64>("star");
        QTest::addColumn<qint64>("star3D");
        QTest::addColumn<qint64>("expected");
        QTest::newRow("star of the 3D list") << TYPE_STAR << qint64(4) << qint64(9) << qint64(9);
        QTest::newRow("star of the catalogue only") << TYPE_STAR << qint64(4) << qint64(-1) << qint64(4);
        QTest::newRow("body") << TYPE_BODY << qint64(-1) << qint64(-1) << qint64(3);
        QTest::newRow("satellite") << TYPE_ARTIFICIAL_SATELLITE << qint64(-1) << qint64(-1) << qint64(3);
        QTest::newRow("news article") << TYPE_NEWS_ARTICLE << qint64(-1) << qint64(-1) << qint64(3);
        QTest::newRow("nothing") << TYPE_NONE << qint64(4) << qint64(9) << qint64(-1);
        QTest::newRow("space-view moon shape") << TYPE_SHAPED_MOON << qint64(4) << qint64(9) << qint64(-1);
    }
    void pickedIndex()
    {
        QFETCH(TYPE, kind);
        QFETCH(qint64, star);
        QFETCH(qint64, star3D);
        QFETCH(qint64, expected);
        PickedObject picked;
        picked.kind = kind;
        picked.star = star;
        picked.star3D = star3D;
        picked.body = picked.satellite = picked.news = 3;
        QCOMPARE(picked.indexOfKind(), expected);
    }

    // A kind the table has no row for gets the row that offers nothing of the information box.
    void unknownKindOffersNoPage()
    {
        const kindscreens::Row &row = kindscreens::Of(TYPE(kCodesWalked + 1));
        QVERIFY(!row.page);
        QVERIFY(!row.menuTitle);
        QVERIFY(!row.recordPlace);
        QVERIFY(!kindscreens::HasRow(TYPE(kCodesWalked + 1)));
    }
};

QTEST_GUILESS_MAIN(ObjectKindScreensTest)
#include "test_object_kind_screens.moc"
