// The containment of outside paths in their folder: the names a field may
// give, and the paths that stay inside once "..", links on the way and
// absolute forms are resolved.
#include "app/ContainedPaths.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

// Builds a small folder tree with two links in a temporary directory once, then runs two tables of
// paths against it. The first table checks a field in two stages: the cleaned relative text from
// CleanRelative, then the full path from PathInside, which also depends on the links on disk. The
// second gives whole paths to IsInside. The rows only read the tree, so they can run in any order
// after the setup.
class ContainedPathsTest : public QObject
{
    Q_OBJECT
    QTemporaryDir dir;
    QString folder;

  private slots:
    void initTestCase()
    {
        QVERIFY(dir.isValid());
        folder = dir.filePath("Orvalon3");
        QVERIFY(QDir().mkpath(folder + "/textures"));
        QVERIFY(QDir().mkpath(dir.filePath("elsewhere")));
        // A link inside the folder that leads out of it, and one that stays inside.
        QVERIFY(QFile::link(dir.filePath("elsewhere"), folder + "/out"));
        // QFile::link takes the target first and the link's name second, so "pictures" leads to
        // "textures".
        QVERIFY(QFile::link(folder + "/textures", folder + "/pictures"));
    }

    void fields_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<bool>("subfolders");
        QTest::addColumn<QString>("relative"); // empty: refused
        QTest::addColumn<bool>("inside");      // PathInside gives a path
        QTest::newRow("plain name") << "mpc5000.zip" << false << "mpc5000.zip" << true;
        QTest::newRow("name with a folder, names only") << "cat/a.zip" << false << "" << false;
        QTest::newRow("sub-folder") << "textures/planets" << true << "textures/planets" << true;
        QTest::newRow("dots dropped") << "./textures/./a" << true << "textures/a" << true;
        QTest::newRow("parent") << "../x" << true << "" << false;
        QTest::newRow("parent inside a path") << "textures/../../x" << true << "" << false;
        // This would resolve to "a" inside the folder, yet the expected result is a refusal: a
        // ".." component is not resolved, even when harmless.
        QTest::newRow("parent back inside") << "textures/../a" << true << "" << false;
        QTest::newRow("absolute") << "/etc/passwd" << true << "" << false;
        QTest::newRow("backslash") << "..\\x" << true << "" << false;
        QTest::newRow("drive") << "C:/x" << true << "" << false;
        QTest::newRow("control character") << QStringLiteral("a\nb") << true << "" << false;
        QTest::newRow("empty") << "" << true << "" << false;
        QTest::newRow("dot only") << "." << true << "" << false;
        QTest::newRow("dotted names kept") << "a..b/c..d" << true << "a..b/c..d" << true;
        // The two stages differ here: the text is well formed, so the cleaned name comes back, but
        // "out" leads to "elsewhere" and PathInside must return an empty path.
        QTest::newRow("through a link that leads out") << "out/x.dat" << true << "out/x.dat" << false;
        // The expected path keeps the link's name, "pictures/x.png", and not its target's.
        QTest::newRow("through a link that stays inside")
            << "pictures/x.png" << true << "pictures/x.png" << true;
    }
    void fields()
    {
        QFETCH(QString, field);
        QFETCH(bool, subfolders);
        QFETCH(QString, relative);
        QFETCH(bool, inside);
        QCOMPARE(containedpaths::CleanRelative(field, subfolders), relative);
        const QString path = containedpaths::PathInside(folder, field, subfolders);
        QCOMPARE(path.isEmpty(), !inside);
        if (inside)
            QCOMPARE(path, folder + "/" + relative);
    }

    void absolutePaths_data()
    {
        QTest::addColumn<QString>("path"); // "<D>" stands for the folder, "<T>" for the one around it
        QTest::addColumn<bool>("inside");
        QTest::newRow("a file of the folder") << "<D>/textures/a.jpg" << true;
        QTest::newRow("not yet made") << "<D>/new/deeper/a.jpg" << true;
        QTest::newRow("the folder itself") << "<D>" << false;
        QTest::newRow("next to the folder") << "<T>/file" << false;
        // Becomes ".../Orvalon32/file", which a bare prefix comparison with ".../Orvalon3" would
        // wrongly accept.
        QTest::newRow("a name that starts like the folder") << "<D>2/file" << false;
        QTest::newRow("climbing out") << "<D>/textures/../../file" << false;
        QTest::newRow("through a link that leads out") << "<D>/out/file" << false;
        // The link counts as an entry of the folder wherever it leads; only going through it, as
        // in the row above, is outside.
        QTest::newRow("the link itself") << "<D>/out" << true;
        QTest::newRow("relative") << "textures/a.jpg" << false;
        QTest::newRow("empty") << "" << false;
    }
    void absolutePaths()
    {
        QFETCH(QString, path);
        QFETCH(bool, inside);
        path.replace("<D>", folder);
        path.replace("<T>", dir.path());
        QCOMPARE(containedpaths::IsInside(path, folder), inside);
    }
};

QTEST_GUILESS_MAIN(ContainedPathsTest)
#include "test_contained_paths.moc"
