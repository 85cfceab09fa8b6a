// The modules page's choices turned into actions: answers matched to the
// optional, non-test catalogue modules in order; unticked installed modules
// removed with the files of their lists (folders kept, nothing outside the
// module's own folder of the data directory); a partial answer list changes nothing.
#include "view/ModuleChoices.h"

#include <QtTest>

namespace
{
DefVersions module(const QString &name, bool optional, bool test = false, bool selected = false)
{
    DefVersions entry;
    entry.name = name;
    entry.optional = optional;
    entry.test = test;
    entry.selected = selected;
    return entry;
}

QString selection(const std::vector<DefVersions> &catalogue)
{
    QString flags;
    for (const DefVersions &entry : catalogue)
        flags += entry.selected ? QLatin1Char('1') : QLatin1Char('0');
    return flags;
}

QStringList names(const std::vector<DefVersions> &list)
{
    QStringList out;
    for (const DefVersions &entry : list)
        out << entry.name;
    return out;
}
} // namespace

class ModuleChoicesTest : public QObject
{
    Q_OBJECT
  private slots:
    void answers_data()
    {
        QTest::addColumn<QStringList>("answers");
        QTest::addColumn<bool>("applied");
        QTest::addColumn<QString>(
            "flags"); // catalogue: mandatory(sel), opt A, test T(sel), opt B, opt C(sel)
        QTest::newRow("all ticked") << QStringList{"Y", "Y", "Y"} << true << "11111";
        QTest::newRow("none ticked") << QStringList{"N", "N", "N"} << true << "10100";
        QTest::newRow("test module takes no answer") << QStringList{"N", "Y", "N"} << true << "10110";
        QTest::newRow("unknown answer is not a tick") << QStringList{"y", "Y", "yes"} << true << "10110";
        QTest::newRow("too few answers") << QStringList{"Y", "Y"} << false << "10101";
        QTest::newRow("too many answers") << QStringList{"Y", "Y", "Y", "Y"} << false << "10101";
        QTest::newRow("no answers") << QStringList{} << false << "10101";
    }
    void answers()
    {
        QFETCH(QStringList, answers);
        QFETCH(bool, applied);
        QFETCH(QString, flags);
        std::vector<DefVersions> catalogue{module("core", false, false, true), module("A", true),
                                           module("T", true, true, true), module("B", true),
                                           module("C", true, false, true)};
        QCOMPARE(ModuleAnswerCount(catalogue), 3);
        QCOMPARE(ApplyModuleAnswers(catalogue, answers), applied);
        QCOMPARE(selection(catalogue), flags);
    }

    // Unticked installed modules leave the list with their files; folders stay; a path
    // outside the data directory is never deleted; unticking a module that is not
    // installed and ticked or mandatory modules change nothing.
    void removal()
    {
        const QString data = "/home/u/Orvalon3";
        DefVersions a = module("A", true);
        a.list = QStringList{data + "/cat/a.dat", data + "/cat/", data + "/../escape.txt",
                             "/etc/passwd",       "relative.txt", QString()};
        DefVersions b = module("B", true);
        b.list = QStringList{data + "/b.dat"};
        DefVersions core = module("core", false);
        core.list = QStringList{data + "/core.dat"};
        std::vector<DefVersions> installed{core, a, b, module("A", true)};
        std::vector<DefVersions> catalogue{module("core", false), module("A", true),
                                           module("B", true, false, true), module("N", true)};
        const ModuleRemoval result = PlanModuleRemoval(catalogue, installed, data);
        QCOMPARE(result.names, QStringList{"A"});
        QCOMPARE(result.deleteFiles, QStringList{data + "/cat/a.dat"});
        QCOMPARE(result.keptFolders, QStringList{data + "/cat/"});
        QCOMPARE(result.refused, (QStringList{data + "/../escape.txt", "/etc/passwd", "relative.txt"}));
        QCOMPARE(names(installed), (QStringList{"core", "B"}));

        // A module unpacked into its own folder deletes only inside that folder: a path of its list
        // elsewhere in the data directory (another module's files, the settings) stays.
        DefVersions c = module("C", true);
        c.dir = "textures/C";
        c.list = QStringList{data + "/textures/C/c.jpg", data + "/textures/D/d.jpg", data + "/orvalon3.ini",
                             data + "/textures/C/../D/e.jpg"};
        DefVersions escaping = module("E", true);
        escaping.dir = "../outside";
        escaping.list = QStringList{"/home/u/outside/e.dat"};
        std::vector<DefVersions> withFolders{c, escaping};
        const ModuleRemoval own =
            PlanModuleRemoval({module("C", true), module("E", true)}, withFolders, data);
        QCOMPARE(own.names, (QStringList{"C", "E"}));
        QCOMPARE(own.deleteFiles, QStringList{data + "/textures/C/c.jpg"});
        QCOMPARE(own.refused, (QStringList{data + "/textures/D/d.jpg", data + "/orvalon3.ini",
                                           data + "/textures/C/../D/e.jpg", "/home/u/outside/e.dat"}));
    }
};

QTEST_GUILESS_MAIN(ModuleChoicesTest)
#include "test_module_choices.moc"
