// The news picture provider: percent-decoded names, sub-folders, scaling, and
// names that would leave the news folder (also through a link) or a folder not
// set yet.
#include "screens/NewsImageProvider.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>

class TestNewsImageProvider : public QObject
{
    Q_OBJECT
    QTemporaryDir root;
    QString folder;

  private slots:
    void initTestCase()
    {
        QVERIFY(root.isValid());
        folder = root.filePath("News");
        QVERIFY(QDir().mkpath(folder));
        QImage picture(40, 20, QImage::Format_RGB32);
        picture.fill(Qt::red);
        QVERIFY(picture.save(folder + "/moon photo.png"));
        QVERIFY(picture.save(folder + "/plain.png"));
        // Pictures in a sub-folder, as the news pages name them ("NEWSIMAGES/2024/moon.png").
        QVERIFY(QDir().mkpath(folder + "/2024/06"));
        QVERIFY(picture.save(folder + "/2024/06/moon.png"));
        // A picture outside the news folder that a crafted id would reach, and a link inside
        // the folder that leads out of it.
        QVERIFY(picture.save(root.filePath("secret.png")));
        QVERIFY(QFile::link(root.path(), folder + "/out"));
    }

    void requests_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QSize>("requested");
        QTest::addColumn<QSize>("result");   // null size: no picture
        QTest::addColumn<QSize>("reported"); // the out-size
        QTest::newRow("blank written %20") << "moon%20photo.png" << QSize() << QSize(40, 20) << QSize(40, 20);
        QTest::newRow("scaled, proportions not kept")
            << "plain.png" << QSize(200, 100) << QSize(200, 100) << QSize(40, 20);
        QTest::newRow("0 by 100 keeps own size")
            << "plain.png" << QSize(0, 100) << QSize(40, 20) << QSize(40, 20);
        QTest::newRow("-1 by -1 keeps own size")
            << "plain.png" << QSize(-1, -1) << QSize(40, 20) << QSize(40, 20);
        QTest::newRow("missing file") << "none.png" << QSize() << QSize() << QSize();
        QTest::newRow("parent folder") << "../secret.png" << QSize() << QSize() << QSize();
        QTest::newRow("encoded parent folder") << "..%2Fsecret.png" << QSize() << QSize() << QSize();
        QTest::newRow("encoded absolute path") << "%2Fetc%2Fpasswd" << QSize() << QSize() << QSize();
        QTest::newRow("backslash") << "..%5Csecret.png" << QSize() << QSize() << QSize();
        QTest::newRow("empty id") << "" << QSize() << QSize() << QSize();
        QTest::newRow("sub-folder") << "2024%2F06%2Fmoon.png" << QSize() << QSize(40, 20) << QSize(40, 20);
        QTest::newRow("sub-folder, slashes not encoded")
            << "2024/06/moon.png" << QSize() << QSize(40, 20) << QSize(40, 20);
        QTest::newRow("climbs out of a sub-folder")
            << "2024%2F..%2F..%2Fsecret.png" << QSize() << QSize() << QSize();
        QTest::newRow("through a link that leads out") << "out%2Fsecret.png" << QSize() << QSize() << QSize();
    }
    void requests()
    {
        QFETCH(QString, id);
        QFETCH(QSize, requested);
        QFETCH(QSize, result);
        QFETCH(QSize, reported);
        NewsImageProvider provider;
        provider.SetBaseDirectory(folder);
        QSize size(-7, -7);
        const QImage image = provider.requestImage(id, &size, requested);
        if (result.isValid())
            QCOMPARE(image.size(), result);
        else
            QVERIFY(image.isNull());
        if (reported.isValid())
            QCOMPARE(size, reported);
        else
            QVERIFY(!size.isValid());
    }

    // A file of the folder that is no picture gives none and goes; one outside the folder, reached
    // through the link, is left where it is.
    void undecodablePictureGoes()
    {
        {
            QFile broken(folder + "/broken.png");
            QVERIFY(broken.open(QIODevice::WriteOnly) && broken.write("<html>not found</html>") > 0);
        }
        QVERIFY(QFile(root.filePath("text.png")).open(QIODevice::WriteOnly));
        NewsImageProvider provider;
        provider.SetBaseDirectory(folder);
        QVERIFY(provider.requestImage("broken.png", nullptr, QSize()).isNull());
        QVERIFY(!QFile::exists(folder + "/broken.png"));
        QVERIFY(provider.requestImage("out%2Ftext.png", nullptr, QSize()).isNull());
        QVERIFY(QFile::exists(root.filePath("text.png")));
        QVERIFY(!provider.requestImage("plain.png", nullptr, QSize()).isNull());
        QVERIFY(QFile::exists(folder + "/plain.png"));
    }

    // Before the folder is set nothing is read, not even from the file system's root.
    void unsetFolder()
    {
        NewsImageProvider provider;
        QSize size;
        const QString absolute = QString(QUrl::toPercentEncoding(root.filePath("secret.png")));
        QVERIFY(provider.requestImage(absolute, &size, QSize()).isNull());
        QVERIFY(provider.requestImage("secret.png", nullptr, QSize()).isNull());
        QVERIFY(provider.PathForId("plain.png").isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestNewsImageProvider)
#include "test_news_image_provider.moc"
