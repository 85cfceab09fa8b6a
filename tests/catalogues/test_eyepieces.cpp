// The eyepieces file: reading with gaps, writing every entry at full
// precision, and replacing the file only once the new one is complete.
#include "TestSupport.h"
#include "catalogues/FileManager.h"

#include <QTemporaryDir>
#include <QtTest>

namespace
{

// Fills only the eyepiece part of an entry. The ccd and others parts keep their defaults.
DefEyepieceField eyepiece(const QString &name, float eyepieceLength)
{
    DefEyepieceField field;
    field.eyepieceDescription = name;
    field.eyepieceFocalLength = eyepieceLength;
    field.telescopeFocalLength = 1200.0f;
    field.apparentField = 82.0f;
    return field;
}

// Compares in order and field by field. The floats are compared exactly, so any precision lost in
// the file makes the entries differ. The size check comes first and keeps b[i] in range.
bool sameEntries(const std::vector<DefEyepieceField> &a, const std::vector<DefEyepieceField> &b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        const DefEyepieceField &x = a[i], &y = b[i];
        if (x.eyepieceDescription != y.eyepieceDescription ||
            x.eyepieceFocalLength != y.eyepieceFocalLength ||
            x.telescopeFocalLength != y.telescopeFocalLength || x.apparentField != y.apparentField ||
            x.ccdDescription != y.ccdDescription || x.ccdWidth != y.ccdWidth || x.ccdHeight != y.ccdHeight ||
            x.ccdMount != y.ccdMount || x.othersDescription != y.othersDescription ||
            x.othersDiameter != y.othersDiameter)
            return false;
    }
    return true;
}

} // namespace

// Every test works on eyefields.ini in its own temporary folder, which the manager finds through
// RepertoireDonnees. Both LoadEyepieces and SaveEyepieces return 0 on success.
class TestEyepieces : public QObject
{
    Q_OBJECT

  private slots:
    void readWithGapsAndBothKeyForms();
    void saveThenLoadKeepsEverything();
    void savedFileLayout();
    void failedSaveKeepsOldFile();
    void missingFile();
    void badInput_data();
    void badInput();
};

void TestEyepieces::readWithGapsAndBothKeyForms()
{
    QTemporaryDir dir;
    // The number that ends a key tells its entry, and spaces may be plain or written as %20. The
    // spelling "eyespiece length" is the key the loader looks for.
    QVERIFY(testsupport::writeFile(dir.path() + "/eyefields.ini",
                                   "[Eyepieces]\ndescription eyepiece 0=Plossl 25\neyespiece length 0=25\n"
                                   "description%20ccd%201=Camera\nccd%20width%201=0.5\nccd mount 1=1\n"
                                   "description others 7=Finder\nothers diameter 7=5.5\n"
                                   "telescope length 3=900\n"));
    FileManager manager;
    manager.RepertoireDonnees = dir.path();
    manager.EyepieceFields.push_back(eyepiece("kept", 1.0f)); // appended to
    QCOMPARE(manager.LoadEyepieces(), 0);
    // The entry already in the list plus numbers 0, 1 and 7. A telescope length alone, as for
    // number 3, makes no entry.
    QCOMPARE(int(manager.EyepieceFields.size()), 4);
    QCOMPARE(manager.EyepieceFields[1].eyepieceFocalLength, 25.0f);
    QCOMPARE(manager.EyepieceFields[2].ccdDescription, QStringLiteral("Camera"));
    QCOMPARE(manager.EyepieceFields[2].ccdWidth, 0.5f);
    QCOMPARE(manager.EyepieceFields[2].ccdMount, 1);
    QCOMPARE(manager.EyepieceFields[2].eyepieceFocalLength, 0.0f);
    // Number 7 in the file lands at index 3, because gaps are closed on loading.
    QCOMPARE(manager.EyepieceFields[3].othersDiameter, 5.5f);
}

void TestEyepieces::saveThenLoadKeepsEverything()
{
    QTemporaryDir dir;
    FileManager writer;
    writer.RepertoireDonnees = dir.path();
    // Thirds have no exact decimal form, so too few digits in the file would change them. With 120
    // entries, sorting the numbers as text would also show, since 10 would come before 2.
    for (int i = 0; i < 120; ++i)
        writer.EyepieceFields.push_back(eyepiece(QStringLiteral("E%1").arg(i), 12.25f + float(i) / 3.0f));
    DefEyepieceField sensor;
    sensor.ccdDescription = QStringLiteral("Small sensor, wide");
    // The comma must survive the trip: INI readers such as QSettings take an unquoted comma as a
    // list separator.
    sensor.ccdWidth = 0.04f;
    sensor.ccdHeight = 0.0251f;
    sensor.ccdMount = 1;
    writer.EyepieceFields.push_back(sensor);
    DefEyepieceField other;
    // Covers a letter outside ASCII and, below, a negative diameter, which is kept as it is.
    other.othersDescription = QStringLiteral("Télrad");
    other.othersDiameter = -0.25f;
    writer.EyepieceFields.push_back(other);
    QCOMPARE(writer.SaveEyepieces(), 0);

    // A second manager, so that everything compared below has come from the file.
    FileManager reader;
    reader.RepertoireDonnees = dir.path();
    QCOMPARE(reader.LoadEyepieces(), 0);
    QVERIFY(sameEntries(reader.EyepieceFields, writer.EyepieceFields));
    // Saved again, the same file comes out.
    const QByteArray first = testsupport::readFile(dir.path() + "/eyefields.ini");
    QCOMPARE(reader.SaveEyepieces(), 0);
    QCOMPARE(testsupport::readFile(dir.path() + "/eyefields.ini"), first);
}

void TestEyepieces::savedFileLayout()
{
    QTemporaryDir dir;
    QVERIFY(testsupport::writeFile(dir.path() + "/eyefields.ini",
                                   "[Other]\nold=1\n[Eyepieces]\ndescription eyepiece 0=A\n"
                                   "description eyepiece 1=B\ndescription eyepiece 7=C\n"));
    FileManager manager;
    manager.RepertoireDonnees = dir.path();
    QCOMPARE(manager.LoadEyepieces(), 0);
    // The list is now A, an empty entry, B, C. Saving numbers the entries by position, so B moves
    // from 1 to 2, C from 7 to 3, and number 1 has no keys.
    manager.EyepieceFields.insert(manager.EyepieceFields.begin() + 1, DefEyepieceField()); // nothing to write
    QCOMPARE(manager.SaveEyepieces(), 0);
    const QByteArray text = testsupport::readFile(dir.path() + "/eyefields.ini");
    QVERIFY(!text.contains("%20"));
    // The file is written anew, so a group that is not about eyepieces does not survive a save.
    QVERIFY(!text.contains("Other"));
    QVERIFY(text.contains("description eyepiece 0=A"));
    QVERIFY(!text.contains("description eyepiece 1="));
    QVERIFY(text.contains("description eyepiece 2=B"));
    QVERIFY(text.contains("description eyepiece 3=C"));
    // Parts left at their defaults are not written.
    QVERIFY(!text.contains("ccd"));
    // After a successful save, the side file is gone.
    QVERIFY(!QFileInfo::exists(dir.path() + "/eyefields.ini.writing"));
}

void TestEyepieces::failedSaveKeepsOldFile()
{
    QTemporaryDir dir;
    const QByteArray old = "[Eyepieces]\ndescription eyepiece 0=Old\n";
    QVERIFY(testsupport::writeFile(dir.path() + "/eyefields.ini", old));
    // The side file cannot be written: a folder stands in its place.
    QVERIFY(QDir(dir.path()).mkdir("eyefields.ini.writing"));
    FileManager manager;
    manager.RepertoireDonnees = dir.path();
    manager.EyepieceFields.push_back(eyepiece("New", 10.0f));
    // The failure must be reported, and the old file must still hold the same bytes.
    QVERIFY(manager.SaveEyepieces() != 0);
    QCOMPARE(testsupport::readFile(dir.path() + "/eyefields.ini"), old);
}

void TestEyepieces::missingFile()
{
    QTemporaryDir dir;
    FileManager manager;
    manager.RepertoireDonnees = dir.path();
    QCOMPARE(manager.LoadEyepieces(), 1);
    QVERIFY(manager.EyepieceFields.empty());
    // An empty list saves an empty file.
    QCOMPARE(manager.SaveEyepieces(), 0);
    // Saving creates the file even with nothing to write. Loading it then gives 0, where an absent
    // file gave 1.
    QVERIFY(QFileInfo(dir.path() + "/eyefields.ini").isFile());
    QCOMPARE(manager.LoadEyepieces(), 0);
    QVERIFY(manager.EyepieceFields.empty());
}

void TestEyepieces::badInput_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<int>("entries");
    QTest::addColumn<float>("firstLength");
    // The file cannot be read as the program writes it: kept aside, never replaced by an empty list.
    QTest::addColumn<bool>("refused");
    // The unreadable length becomes 0, but the entry is kept and the file is not refused.
    QTest::newRow("not a number") << QByteArray(
                                         "[Eyepieces]\ndescription eyepiece 0=A\neyespiece length 0=ten\n")
                                  << 1 << 0.0f << false;
    // 99999999999 is above 2147483647, the largest 32-bit int, so there is no entry and the file
    // is refused.
    QTest::newRow("number beyond int")
        << QByteArray("[Eyepieces]\ndescription eyepiece 99999999999=A\n") << 0 << 0.0f << true;
    // A high number does not pad the list: entry 1000000 becomes the only one, at index 0.
    QTest::newRow("large number")
        << QByteArray("[Eyepieces]\ndescription eyepiece 1000000=A\neyespiece length 1000000=3\n") << 1
        << 3.0f << false;
    // The bytes ff and fe never occur in UTF-8. This is the one row where the file is refused and
    // an entry is still loaded.
    QTest::newRow("invalid UTF-8") << QByteArray("[Eyepieces]\ndescription eyepiece 0=\xff\xfe\n") << 1
                                   << 0.0f << true;
    // The description is 8 << 20 = 8388608 characters long and is read as a normal entry.
    QTest::newRow("huge line") << QByteArray("[Eyepieces]\ndescription eyepiece 0=") +
                                      QByteArray(8 << 20, 'x') + "\n"
                               << 1 << 0.0f << false;
    QTest::newRow("binary") << testsupport::literalBytes("\x00\x01\x02[\n=\x00") << 0 << 0.0f << true;
    // Well-formed INI text is refused as well when it has no [Eyepieces] group.
    QTest::newRow("another group") << QByteArray("[Oculars]\nname 0=Plossl\n") << 0 << 0.0f << true;
}

void TestEyepieces::badInput()
{
    QFETCH(QByteArray, file);
    QFETCH(int, entries);
    QFETCH(float, firstLength);
    QFETCH(bool, refused);
    QTemporaryDir dir;
    QVERIFY(testsupport::writeFile(dir.path() + "/eyefields.ini", file));
    FileManager manager;
    manager.RepertoireDonnees = dir.path();
    manager.LoadEyepieces();
    QCOMPARE(int(manager.EyepieceFields.size()), entries);
    if (entries > 0)
        QCOMPARE(manager.EyepieceFields[0].eyepieceFocalLength, firstLength);
    // Checked in both directions: a file that was accepted must not leave a .refused copy.
    QCOMPARE(QFileInfo::exists(dir.path() + "/eyefields.ini.refused"), refused);
    if (refused)
        QCOMPARE(testsupport::readFile(dir.path() + "/eyefields.ini.refused"), file);
    // An empty list never replaces a refused file; what was read is saved.
    QCOMPARE(manager.SaveEyepieces(), 0);
    // The save returns 0 here although it leaves the file as it was. When a refused file did give
    // an entry, the save may replace it, and the original bytes were found in the .refused copy
    // above.
    if (refused && entries == 0)
        QCOMPARE(testsupport::readFile(dir.path() + "/eyefields.ini"), file);
}

QTEST_GUILESS_MAIN(TestEyepieces)
#include "test_eyepieces.moc"
