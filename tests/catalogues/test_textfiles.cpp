// Whole text files and the notes of objects (notes.ini).
#include "TestSupport.h"
#include "catalogues/FileManager.h"

#include <QTemporaryDir>
#include <QtTest>

class TestTextFiles : public QObject
{
    Q_OBJECT

  private slots:
    void writeThenRead();
    void writeFailures_data();
    void writeFailures();
    void readMissingOrInvalid();
    void notesByKindAndIdentifier();
    void notesMissingFile();
};

void TestTextFiles::writeThenRead()
{
    QTemporaryDir dir;
    FileManager manager;
    // Accents and mixed line ends make the size check meaningful: 21 characters become 24 bytes in
    // UTF-8, and any translation of line ends would change that count.
    const QString text = QStringLiteral("Éphémérides\r\nligne 2\n");
    QVERIFY(manager.WriteTextFile(dir.path(), "/page.html", text));
    QCOMPARE(QFileInfo(dir.path() + "/page.html").size(), qint64(text.toUtf8().size()));
    QString back = QStringLiteral("old");
    QVERIFY(manager.ReadTextFile(dir.path(), "/page.html", back));
    QCOMPARE(back, text);
    // An empty text empties the file.
    QVERIFY(manager.WriteTextFile(dir.path(), "/page.html", QString()));
    QCOMPARE(QFileInfo(dir.path() + "/page.html").size(), qint64(0));
}

void TestTextFiles::writeFailures_data()
{
    QTest::addColumn<QString>("dir");
    QTest::addColumn<QString>("name");
    QTest::newRow("missing folder") << QDir::tempPath() + "/no-such-folder-orvalon3"
                                    << "/page.html";
    // Opens, but every write fails: the result must say so.
    QTest::newRow("device full") << "/dev"
                                 << "/full";
}

void TestTextFiles::writeFailures()
{
    QFETCH(QString, dir);
    QFETCH(QString, name);
    FileManager manager;
    QVERIFY(!manager.WriteTextFile(dir, name, QString(100000, QLatin1Char('x'))));
}

void TestTextFiles::readMissingOrInvalid()
{
    QTemporaryDir dir;
    FileManager manager;
    QString text = QStringLiteral("kept");
    QVERIFY(!manager.ReadTextFile(dir.path(), "/missing.html", text));
    QCOMPARE(text, QStringLiteral("kept"));
    // The literal is split because a hexadecimal escape takes in every hex digit that follows:
    // "\xfeb" would be read as one escape.
    QVERIFY(testsupport::writeFile(dir.path() + "/bad.html", QByteArray("a\xff\xfe"
                                                                        "b")));
    // Invalid UTF-8 does not fail the read; each of the two bad bytes becomes one replacement
    // character.
    QVERIFY(manager.ReadTextFile(dir.path(), "/bad.html", text));
    QCOMPARE(text, QStringLiteral("a\uFFFD\uFFFDb"));
}

void TestTextFiles::notesByKindAndIdentifier()
{
    QTemporaryDir dir;
    FileManager manager;
    // ReadNote() takes no folder, so this member must be set before the call.
    manager.RepertoireDonnees = dir.path();
    DefAsteroids ceres, pallas;
    ceres.name = QStringLiteral("(1) Ceres");
    pallas.name = QStringLiteral("(2) Pallas");
    // The position in this list is the index given to ReadNote(): 0 is Ceres, 1 is Pallas.
    manager.Asteroides = {ceres, pallas};
    DefComets comet;
    comet.name = QStringLiteral("C/2020 F3 (NEOWISE)");
    manager.Cometes = {comet};
    // Named objects are keyed by "Note " and their name, the others by "Note " and their index.
    // The quotes keep the comma within a single value.
    QVERIFY(testsupport::writeFile(dir.path() + "/notes.ini",
                                   "[General]\nNote (1) Ceres=dwarf planet\nNote 12=a bright star\n"
                                   "Note Mars=\"red, dusty\"\nNote C/2020 F3 (NEOWISE)=great comet\n"));
    struct Case {
        TYPE kind;
        unsigned index;
        QString note;
    };
    const Case cases[] = {
        {TYPE_ASTEROID, 0, "dwarf planet"},
        {TYPE_ASTEROID, 1, "(2) Pallas"}, // no note: the object's own name
        {TYPE_STAR, 12, "a bright star"},
        {TYPE_OPENNGC_OBJECT, 12, "a bright star"}, // unnamed kinds share the index key
        {TYPE_ARTIFICIAL_SATELLITE, 13, ""},        // no note, no name: empty
        {TYPE_BODY, 4, "red, dusty"},
        {TYPE_BODY, 5, "Jupiter"},      // no note: the body name
        {TYPE_COMET, 0, "great comet"}, // "/" in the designation
        {TYPE_ASTEROID, 99, ""},        // index outside the list: no name
    };
    for (const Case &c : cases) {
        QString note = QStringLiteral("previous");
        // True even for the rows without a note; false is expected when notes.ini itself is
        // missing, as in notesMissingFile().
        QVERIFY(manager.ReadNote(c.kind, c.index, note));
        QCOMPARE(note, c.note);
    }
}

void TestTextFiles::notesMissingFile()
{
    QTemporaryDir dir;
    FileManager manager;
    manager.RepertoireDonnees = dir.path();
    QString note = QStringLiteral("previous");
    QVERIFY(!manager.ReadNote(TYPE_STAR, 1, note));
    QCOMPARE(note, QStringLiteral("previous"));
}

QTEST_GUILESS_MAIN(TestTextFiles)
#include "test_textfiles.moc"
