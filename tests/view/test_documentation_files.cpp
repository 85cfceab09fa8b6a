// The documentation opener and the file utilities of a real view built
// headless (offscreen platform, temporary HOME, no GL): the documentation pack
// chosen by language from "modules.ini", nothing while the help box is shown,
// and the cache clean-up and file search helpers on a small folder.
#include "TestSupport.h"
#include "app/Basic.h"
#include "screens/ClassMenusQML.h"
#include "view/FileUtilities.h"
#include "view/Orvalon3View.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QWindow>
#include <QtTest>

#include <memory>
#include <unistd.h>

namespace
{
int silentBox(int, const QString &, const QString &)
{
    return QMessageBox::Ok;
}
} // namespace

class TestDocumentationFiles : public QObject
{
    Q_OBJECT
    std::unique_ptr<testsupport::TemporaryHome> home;
    QOrvalon3View *view = nullptr;

    // Needs the view, so it can be called only between initTestCase and cleanupTestCase.
    QString modulesFile() const { return view->mainDataDirectory + QStringLiteral("/modules.ini"); }

  private slots:
    void initTestCase()
    {
        SetMessageBoxFunction(silentBox);
        // The temporary home comes before the view and goes after it, so the view never runs
        // without it.
        home = std::make_unique<testsupport::TemporaryHome>();
        view = new QOrvalon3View(QString(), QString());
        // The later tests dereference this global without a check, so the run stops here if
        // building the view did not set it.
        QVERIFY(MenusQML);
    }
    void cleanupTestCase()
    {
        // The view is a raw pointer owned by this class. It goes first, while its home folder and
        // the silent message box are still in place for its destructor.
        delete view;
        view = nullptr;
        home.reset();
        SetMessageBoxFunction(nullptr);
    }

    void openDocumentation_data()
    {
        QTest::addColumn<int>("language");
        QTest::addColumn<QByteArray>("modules");
        QTest::addColumn<bool>("missing");
        QTest::addColumn<QString>("page"); // after the data directory; empty: no URL
        const QByteArray both =
            "[file_0]\nname=base.zip\n[file_1]\nname=doc-en.zip\n[file_2]\nname=doc-fr.zip\n";
        const QByteArray english = "[file_0]\nname=doc-en.zip\n";
        QTest::newRow("French, French pack") << 2 << both << false << "/docs/fr/index.html";
        // French does not fall back to an installed English pack: it is reported as missing, with
        // an empty URL. German, two rows below, does read the English pages.
        QTest::newRow("French, English pack only") << 2 << english << true << "";
        QTest::newRow("English, English pack") << 1 << english << false << "/docs/en/index.html";
        QTest::newRow("German reads English") << 4 << both << false << "/docs/en/index.html";
        QTest::newRow("English, no pack") << 1 << QByteArray("[file_0]\nname=base.zip\n") << true << "";
        QTest::newRow("no modules.ini") << 1 << QByteArray() << true << "";
        // Only the capital D differs from the name of the French pack, and that is enough to count
        // as missing.
        QTest::newRow("name must match exactly")
            << 2 << QByteArray("[file_0]\nname=Doc-fr.zip\n") << true << "";
    }
    void openDocumentation()
    {
        QFETCH(int, language);
        QFETCH(QByteArray, modules);
        QFETCH(bool, missing);
        QFETCH(QString, page);
        // The file of the previous row would otherwise remain, and the row with empty contents
        // stands for no file at all.
        QFile::remove(modulesFile());
        if (!modules.isEmpty())
            QVERIFY(testsupport::writeFile(modulesFile(), modules));
        view->Language = language;
        ClassMenusQML &menus = *MenusQML;
        // A successful row ends with the box marked as shown, so the flag is cleared before the
        // next opening.
        menus.helpBox.shown = false;
        menus.lastOpened.clear();

        view->OpenDocumentation();
        QCOMPARE(menus.lastOpened, QStringLiteral("ShowHelp"));
        // The second argument is present even without a page, as an empty string; the comparison
        // below expects two arguments in every row.
        const QString url = page.isEmpty() ? QString() : "file:///" + view->mainDataDirectory + page;
        QCOMPARE(menus.lastOpenedArgs, (QVariantList{missing, url}));
        QVERIFY(menus.helpBox.shown);
    }

    // While the help box is up, opening the documentation does nothing.
    void nothingWhileHelpIsShown()
    {
        ClassMenusQML &menus = *MenusQML;
        QWindow window;
        window.show();
        menus.helpBox.window = &window;
        menus.helpBox.shown = true;
        menus.lastOpened.clear();
        view->OpenDocumentation();
        QCOMPARE(menus.lastOpened, QString());
        // The shown flag is still true here, yet the opening goes through: a flag left set does
        // not block once the window itself is hidden.
        window.hide();
        view->OpenDocumentation();
        QCOMPARE(menus.lastOpened, QStringLiteral("ShowHelp"));
        // The window is local to this test while the menus live on, so the pointer must not
        // outlast it.
        menus.helpBox.window = nullptr;
        menus.helpBox.shown = false;
    }

    // Only files whose name holds the text go: not folders, not hidden files,
    // not names that differ in letter case; the result is the bytes freed.
    void deleteMatchingFiles()
    {
        QTemporaryDir dir;
        QVERIFY(testsupport::writeFile(dir.filePath("a.tmp"), "12345"));
        QVERIFY(testsupport::writeFile(dir.filePath("x.tmp.part"), "123"));
        QVERIFY(testsupport::writeFile(dir.filePath("b.dat"), "data"));
        QVERIFY(testsupport::writeFile(dir.filePath("C.TMP"), "upper"));
        QVERIFY(testsupport::writeFile(dir.filePath(".hidden.tmp"), "h"));
        QVERIFY(QDir(dir.path()).mkdir("c.tmp"));

        // The text may stand anywhere in the name, not just at its end: a.tmp gives 5 bytes and
        // x.tmp.part 3, together 8.
        QCOMPARE(view->DeleteMatchingFiles(dir.path(), QStringLiteral(".tmp")), qint64(8));
        QVERIFY(!QFileInfo::exists(dir.filePath("a.tmp")));
        QVERIFY(!QFileInfo::exists(dir.filePath("x.tmp.part")));
        for (const char *kept : {"b.dat", "C.TMP", ".hidden.tmp", "c.tmp"})
            QVERIFY2(QFileInfo::exists(dir.filePath(kept)), kept);
        QCOMPARE(view->DeleteMatchingFiles(dir.path(), QStringLiteral(".tmp")), qint64(0));
        QCOMPARE(view->DeleteMatchingFiles(dir.filePath("no-such-folder"), QStringLiteral(".tmp")),
                 qint64(0));
    }

    // A file that cannot be deleted is logged and does not count.
    void undeletableFileIsLogged()
    {
        // Root may delete files whatever the folder permissions say, so the failure could not be
        // provoked.
        if (geteuid() == 0)
            QSKIP("running as root: a read-only folder does not stop the deletion");
        QTemporaryDir dir;
        QVERIFY(testsupport::writeFile(dir.filePath("locked/a.tmp"), "12345"));
        QVERIFY(testsupport::writeFile(dir.filePath("locked/b.tmp"), "12"));
        // Deleting a file needs write permission on its folder, not on the file. Read and execute
        // stay, so the files can still be listed and matched.
        QFile::setPermissions(dir.filePath("locked"), QFile::ReadOwner | QFile::ExeOwner);
        const qint64 freed = view->DeleteMatchingFiles(dir.filePath("locked"), QStringLiteral(".tmp"));
        // Write permission comes back before the first check, since a failed check leaves the
        // function at once and the temporary folder could then not be removed.
        QFile::setPermissions(dir.filePath("locked"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QCOMPARE(freed, qint64(0));
        const QString log =
            QString::fromUtf8(testsupport::readFile(view->mainDataDirectory + "/orvalon3.log"));
        QVERIFY(log.contains(
            QStringLiteral("Impossible to delete the %1 file").arg(dir.filePath("locked/a.tmp"))));
    }

    // The search returns the bare name of the first match, or an empty string. In a plain byte
    // order Zeta would come before beta, and the folder aaa-tile.jpg would win if folders counted.
    // The order ignores letter case but the searched text does not, so TILE finds nothing.
    void findMatchingFile()
    {
        QTemporaryDir dir;
        QVERIFY(testsupport::writeFile(dir.filePath("Zeta-tile.jpg"), "z"));
        QVERIFY(testsupport::writeFile(dir.filePath("beta-tile.jpg"), "b"));
        QVERIFY(testsupport::writeFile(dir.filePath("Alpha-tile.png"), "a"));
        QVERIFY(QDir(dir.path()).mkdir("aaa-tile.jpg"));
        // Name order ignoring letter case; folders are not files.
        QCOMPARE(view->FindMatchingFile(dir.path(), QStringLiteral("-tile.jpg")),
                 QStringLiteral("beta-tile.jpg"));
        QCOMPARE(view->FindMatchingFile(dir.path(), QStringLiteral("tile")),
                 QStringLiteral("Alpha-tile.png"));
        QCOMPARE(view->FindMatchingFile(dir.path(), QStringLiteral("TILE")), QString());
        QCOMPARE(view->FindMatchingFile(dir.filePath("none"), QStringLiteral("tile")), QString());
    }

    // This helper is a free function and needs no view. The second call on the same path shows
    // that removing can be repeated without harm.
    void removeFileIfExists()
    {
        QTemporaryDir dir;
        QVERIFY(testsupport::writeFile(dir.filePath("f"), "x"));
        RemoveFileIfExists(dir.filePath("f"));
        QVERIFY(!QFileInfo::exists(dir.filePath("f")));
        RemoveFileIfExists(dir.filePath("f")); // missing: nothing happens
        QVERIFY(QDir(dir.path()).mkdir("folder"));
        RemoveFileIfExists(dir.filePath("folder")); // a folder is not a file
        QVERIFY(QFileInfo(dir.filePath("folder")).isDir());
    }
};

// The view and the QWindow need a GUI application object, which the guiless main would not create.
QTEST_MAIN(TestDocumentationFiles)
#include "test_documentation_files.moc"
