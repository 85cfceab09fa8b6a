// The set-up's asteroid and comet element files (tools/smallbodies/smallbodies.py) as the program reads
// them: rows of the NASA/JPL Small-Body Database tables (real rows of Debian's kstars-data, in a fixture
// of the tables' own form) and lines of the Minor Planet Center excerpts go in; the program's element
// file readers read back the same elements, names and dates; the rows the formats or the reader cannot
// take are left out without stopping the reading; an object of both sets keeps its MPC line; and a
// file the set-up did not write (an update of the elements) is never replaced.
#include "catalogues/FileManager.h"

#include "TestSupport.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QtTest>

#include <cmath>
#include <memory>

namespace
{

// Rows of kstars-data's asteroids.dat (the JPL table's fields, in its order). (1) Ceres is also in the
// MPC fixture, whose line wins; (2002 PD153) has no mean anomaly.
const char kAsteroidTable[] =
    R"json({"signature":{"source":"NASA/JPL SBDB (Small-Body DataBase) Query API","version":"1.0"},
"fields":["full_name","neo","H","G","diameter","extent","albedo","rot_per","orbit_id","epoch_mjd","e","a","q","i","om","w","ma","per_y","moid","class"],
"data":[
["     1 Ceres (A801 AA)","N","3.33","0.12","939.4","964.4 x 964.2 x 891.8","0.090","9.074170","48","59800",".07863575691875528","2.766619044655007","2.549063861972717","10.58679512153367","80.2664361119415","73.53162522557164","334.3271698971151","4.60184774356845","1.58611","MBA"],
["  3708 Socus (1974 FV1)","N","9.44",null,"75.661",null,"0.059","6.553","JPL 44","59800",".1595235646975217","5.211017161044114","4.379737127814398","13.37070803720429","291.1750777981815","57.78557486355137","309.1091400190198","11.8957535291622","3.39636","TJN"],
["     2 Pallas (A802 FA)","N","4.12","0.11","513","568x532x448","0.155","7.8132214","JPL 53","59800",".229986445975499","2.769463340774141","2.132524309770064","34.92714126736759","172.9179047880803","310.8426241527283","315.0911121671828","4.60894614473157","1.23011","MBA"],
["       (1927 LA)","N","11.0",null,null,null,null,null,"JPL 11","25051",".3336182473115783","3.344071507967042","2.228428232594491","17.63149667231888","191.7174183944741","341.109523002133","45.72016875230086","6.11535306401943","1.24042","OMB"],
["       (2002 PD153)","N","8.7",null,null,null,null,null,"JPL 6","52500","0.","46.5815468","46.581546800","0.35725","140.06306","169.83138",null,"317.928207064897","45.5646","TNO"],
["       (2014 FE72)","N","6.19",null,null,null,null,null,"6","59800",".977989168091565","1633.391495079086","35.95230563885309","20.69626139625741","336.9702975898587","133.419658313528",".3107020572308511","66015.1534546586","35.0039","TNO"]
],"count":6})json";

// Rows of kstars-data's comets.dat. 1P/Halley is also in the MPC fixture; C/-146 P1 passed its
// perihelion before 1500.
const char kCometTable[] =
    R"json({"signature":{"source":"NASA/JPL SBDB (Small-Body DataBase) Query API","version":"1.0"},
"fields":["full_name","epoch.mjd","q","e","i","w","om","tp","orbit_id","neo","M1","M2","diameter","extent","albedo","rot_per","per.y","moid","H","G","class"],
"data":[
["    1P/Halley",49400,"0.585978111516909","0.967142908462304","162.262690579161","111.3324851045177","58.42008097656843","2446467.395317050925","JPL J863/77","Y","5.5","13.6","11.0","14.9x8.2","0.04",null,75.3158906863411,".0637815",null,null,"HTC"],
["    2P/Encke",57296,".335949506931661",".8483394575302023","11.78141839678284","186.5472789415125","334.5677847501931","2457822.536683651896","JPL K204/19","Y","15.4",null,"4.8",null,"0.046","11.083",3.29693440558782,".172932",null,null,"ETc"],
["     C/-146 P1",-732091,"0.43","1.0","71","261","330","1667909.5","SAO_2008",null,null,null,null,null,null,null,null,null,null,null,"PAR"],
["     C/2020 F3 (NEOWISE)",59037,".294651243326241",".9991780264791565","128.9375018624312","37.27866088872548","61.01042698860387","2459034.178897087248","JPL 29",null,"12.1",null,null,null,null,null,6787.09422065181,".362515",null,null,"COM"],
["     C/1898 R1 (Perrine-Chofardet)",14553.5,".4204812042222061","1.000034068376416","28.85833308632357","162.3636923834316","36.29147474380338","2414583.539028446173","JPL 2",null,"7.5",null,null,null,null,null,null,".437379",null,null,"HYP"]
],"count":5})json";

// Gaussian gravitational constant, degrees per day.
const double kGaussDegrees = 0.01720209895 * 180.0 / M_PI;

QString python()
{
    const QString debian = QStringLiteral("/usr/bin/python3");
    return QFileInfo::exists(debian) ? debian : QStandardPaths::findExecutable(QStringLiteral("python3"));
}

QByteArray mpcLine(const QString &sample, const QByteArray &start)
{
    for (const QByteArray &line :
         testsupport::readFile(testsupport::dataSource("samples/mpc/" + sample)).split('\n'))
        if (line.startsWith(start))
            return line;
    return QByteArray();
}

} // namespace

class SmallBodyPreparationTest : public QObject
{
    Q_OBJECT
    std::unique_ptr<testsupport::TemporaryHome> home;
    QString dir;     // the data directory
    QString sources; // the fixture tables and the MPC excerpt folder
    std::unique_ptr<FileManager> fm;
    QByteArray ceres, halley; // the MPC lines of the fixture

    // Runs the set-up's converter on the fixture; false (with its output in the log) when it failed.
    bool prepare()
    {
        QProcess converter;
        converter.setProcessChannelMode(QProcess::MergedChannels);
        converter.start(python(),
                        {QStringLiteral(ORVALON3_SOURCE_DIR "/tools/smallbodies/smallbodies.py"), dir,
                         sources + "/asteroids.dat", sources + "/comets.dat", sources + "/mpc"});
        if (!converter.waitForFinished(60000))
            return false;
        const QByteArray output = converter.readAll();
        if (converter.exitStatus() != QProcess::NormalExit || converter.exitCode() != 0) {
            qWarning("%s", output.constData());
            return false;
        }
        return true;
    }

    const DefAsteroids *asteroid(const QString &name) const
    {
        for (const DefAsteroids &a : fm->Asteroides)
            if (a.name == name)
                return &a;
        return nullptr;
    }
    const DefComets *comet(const QString &name) const
    {
        for (const DefComets &c : fm->Cometes)
            if (c.name == name)
                return &c;
        return nullptr;
    }

  private slots:
    void init()
    {
        if (python().isEmpty())
            QSKIP("python3 is not installed");
        home = std::make_unique<testsupport::TemporaryHome>();
        dir = home->dataDirectory();
        sources = home->path() + "/sources";
        ceres = mpcLine("MPCORB_excerpt_first10.dat", "00001");
        halley = mpcLine("CometEls_excerpt.txt", "0001P");
        QVERIFY(!ceres.isEmpty() && !halley.isEmpty());
        QVERIFY(testsupport::writeFile(sources + "/asteroids.dat", kAsteroidTable));
        QVERIFY(testsupport::writeFile(sources + "/comets.dat", kCometTable));
        QVERIFY(testsupport::writeFile(sources + "/mpc/MPCORB_excerpt_first10.dat", ceres + "\n"));
        QVERIFY(testsupport::writeFile(sources + "/mpc/CometEls_excerpt.txt", halley + "\n"));
        QVERIFY(prepare());
        fm = std::make_unique<FileManager>();
    }
    void cleanup()
    {
        fm.reset();
        home.reset();
    }

    // Each asteroid row read back by the program's reader with the elements it held (to the decimals
    // of the format's columns), the mean daily motion of its semi-major axis, the epoch at 0 h of its
    // day, the slope parameter 0.15 where the table gives none; the numbered file in number order
    // from (1), the others in the unusual-objects file.
    void asteroidsReadBack_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("index");
        QTest::addColumn<double>("epoch");
        QTest::addColumn<double>("a");
        QTest::addColumn<double>("e");
        QTest::addColumn<double>("i");
        QTest::addColumn<double>("node");
        QTest::addColumn<double>("peri");
        QTest::addColumn<double>("M");
        QTest::addColumn<float>("H");
        QTest::addColumn<float>("G");
        // MJD 59800 = 2022 Aug 9.0 = JD 2459800.5; MJD 25051 = 1927 Jun 20.0.
        QTest::newRow("(2) Pallas") << "(2) Pallas" << 1 << 2459800.5 << 2.769463340774141
                                    << 0.229986445975499 << 34.92714126736759 << 172.9179047880803
                                    << 310.8426241527283 << 315.0911121671828 << 4.12f << 0.11f;
        QTest::newRow("numbered without a name, no G")
            << "(3708) Socus" << 2 << 2459800.5 << 5.211017161044114 << 0.1595235646975217
            << 13.37070803720429 << 291.1750777981815 << 57.78557486355137 << 309.1091400190198 << 9.44f
            << 0.15f;
        QTest::newRow("unnumbered, epoch of 1927")
            << "1927 LA" << 3 << 2425051.5 << 3.344071507967042 << 0.3336182473115783 << 17.63149667231888
            << 191.7174183944741 << 341.109523002133 << 45.72016875230086 << 11.0f << 0.15f;
        QTest::newRow("a of 1633 AU")
            << "2014 FE72" << 4 << 2459800.5 << 1633.391495079086 << 0.977989168091565 << 20.69626139625741
            << 336.9702975898587 << 133.419658313528 << 0.3107020572308511 << 6.19f << 0.15f;
    }
    void asteroidsReadBack()
    {
        QFETCH(QString, name);
        QFETCH(int, index);
        QFETCH(double, epoch);
        QFETCH(double, a);
        QFETCH(double, e);
        QFETCH(double, i);
        QFETCH(double, node);
        QFETCH(double, peri);
        QFETCH(double, M);
        QFETCH(float, H);
        QFETCH(float, G);
        QVERIFY(fm->LoadAsteroids(dir));
        QCOMPARE(fm->Asteroides.size(), std::size_t(5));
        const DefAsteroids &read = fm->Asteroides[std::size_t(index)];
        QCOMPARE(read.name, name);
        QCOMPARE(read.epoch, epoch);
        // Seven decimals, fewer when the column cannot hold them.
        QVERIFY2(std::abs(read.semiMajorAxis - a) <= 5e-7 * std::max(1.0, a / 100.0),
                 qPrintable(QString::number(read.semiMajorAxis, 'f', 9)));
        QVERIFY(std::abs(read.eccentricity - e) <= 5e-8);
        for (const auto &[value, given] :
             {std::pair{read.inclination, i}, std::pair{read.ascendingNode, node},
              std::pair{read.perihelionArgument, peri}, std::pair{read.meanAnomaly, M}})
            QVERIFY2(std::abs(value - given) <= 5e-6,
                     qPrintable(QStringLiteral("%1 for %2").arg(value).arg(given)));
        // The Gaussian motion of the semi-major axis, to the 8 decimals of its column.
        QVERIFY2(std::abs(read.dailyMotion - kGaussDegrees / (a * std::sqrt(a))) <= 5e-9,
                 qPrintable(QString::number(read.dailyMotion, 'g', 12)));
        QCOMPARE(read.H, H);
        QCOMPARE(read.G, G);
    }

    // Each comet row read back: the perihelion passage (its day to four decimals), q, e and the angles,
    // the absolute magnitude where the table gives one, the name; parabolic and hyperbolic orbits too.
    void cometsReadBack_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<double>("tp");
        QTest::addColumn<double>("q");
        QTest::addColumn<double>("e");
        QTest::addColumn<double>("i");
        QTest::addColumn<double>("node");
        QTest::addColumn<double>("peri");
        QTest::addColumn<float>("g");
        QTest::newRow("2P/Encke") << "2P/Encke" << 2457822.536683651896 << 0.335949506931661
                                  << 0.8483394575302023 << 11.78141839678284 << 334.5677847501931
                                  << 186.5472789415125 << 15.4f;
        QTest::newRow("near-parabolic")
            << "C/2020 F3 (NEOWISE)" << 2459034.178897087248 << 0.294651243326241 << 0.9991780264791565
            << 128.9375018624312 << 61.01042698860387 << 37.27866088872548 << 12.1f;
        QTest::newRow("hyperbolic, 1898")
            << "C/1898 R1 (Perrine-Chofardet)" << 2414583.539028446173 << 0.4204812042222061
            << 1.000034068376416 << 28.85833308632357 << 36.29147474380338 << 162.3636923834316 << 7.5f;
    }
    void cometsReadBack()
    {
        QFETCH(QString, name);
        QVERIFY(fm->LoadComets(dir));
        const DefComets *c = comet(name);
        QVERIFY2(c, qPrintable(name));
        QFETCH(double, tp);
        QVERIFY2(std::abs(c->perihelionTime - tp) <= 5e-5,
                 qPrintable(QString::number(c->perihelionTime, 'f', 6)));
        QFETCH(double, q);
        QFETCH(double, e);
        QVERIFY(std::abs(c->perihelionDistance - q) <= 5e-7);
        QVERIFY(std::abs(c->eccentricity - e) <= 5e-7);
        QFETCH(double, i);
        QFETCH(double, node);
        QFETCH(double, peri);
        for (const auto &[read, given] : {std::pair{c->inclination, i}, std::pair{c->ascendingNode, node},
                                          std::pair{c->perihelionArgument, peri}})
            QVERIFY2(std::abs(read - given) <= 5e-5,
                     qPrintable(QStringLiteral("%1 for %2").arg(read).arg(given)));
        QFETCH(float, g);
        QCOMPARE(c->g, g);
    }

    // An object of both sets keeps the MPC line, copied unchanged (its later epoch); the rows the files
    // cannot hold are left out and the rest is read to the end (the reader stops at a comet whose
    // perihelion lies outside 1500-3000).
    void mpcLinesWinAndLeftOutRows()
    {
        QVERIFY(fm->LoadAsteroids(dir));
        QVERIFY(fm->LoadComets(dir));
        const QList<QByteArray> numbered = testsupport::readFile(dir + "/data/mpc5000.dat").split('\n');
        QCOMPARE(numbered.first(), ceres);
        QCOMPARE(fm->Asteroides.front().name, QStringLiteral("(1) Ceres"));
        QCOMPARE(fm->Asteroides.front().epoch, 2460800.5); // K2555, the MPC line's epoch
        QCOMPARE(fm->Asteroides.front().diameter, 939.4f);
        QVERIFY(!asteroid("2002 PD153"));
        QVERIFY(testsupport::readFile(dir + "/data/Soft00Cmt.txt").split('\n').contains(halley));
        const DefComets *halleyRead = comet("1P/Halley");
        QVERIFY(halleyRead);
        QCOMPARE(halleyRead->perihelionDistance, 0.588733); // the MPC line's, not the 1994 row's 0.585978
        QCOMPARE(std::count_if(fm->Cometes.begin(), fm->Cometes.end(),
                               [](const DefComets &c) { return c.name.contains("Halley"); }),
                 1);
        QVERIFY(!comet("C/-146 P1"));
        QCOMPARE(fm->Cometes.size(), std::size_t(4));
    }

    // A second set-up leaves the files alone; an update of the elements (a file changed since the
    // set-up wrote it) is kept; a file of an earlier making is written again; a missing one is written.
    void updatesAreKept()
    {
        const QString comets = dir + "/data/Soft00Cmt.txt";
        const QString numbered = dir + "/data/mpc5000.dat";
        const QByteArray first = testsupport::readFile(numbered);
        const QDateTime written = QFileInfo(numbered).lastModified();
        QVERIFY(prepare());
        QCOMPARE(QFileInfo(numbered).lastModified(), written);

        const QByteArray update = halley + "\n";
        QVERIFY(testsupport::writeFile(comets, update));
        QByteArray stamp = testsupport::readFile(numbered + ".made");
        QVERIFY(stamp.startsWith("making "));
        stamp.replace(0, stamp.indexOf('\n'), "making 0");
        QVERIFY(testsupport::writeFile(numbered + ".made", stamp));
        QVERIFY(testsupport::writeFile(numbered, "an earlier making\n"));
        QVERIFY(QFile::remove(dir + "/data/Soft00Unusual.txt"));
        // The stamp names the bytes it was made for: an earlier making's file with its own digest.
        stamp = testsupport::readFile(numbered + ".made");
        const QByteArray digest =
            QCryptographicHash::hash("an earlier making\n", QCryptographicHash::Sha256).toHex();
        stamp.replace(stamp.indexOf("sha256 ") + 7, 64, digest);
        QVERIFY(testsupport::writeFile(numbered + ".made", stamp));

        QVERIFY(prepare());
        QCOMPARE(testsupport::readFile(comets), update);
        QCOMPARE(testsupport::readFile(numbered), first);
        QVERIFY(QFile::exists(dir + "/data/Soft00Unusual.txt"));
        QVERIFY(fm->LoadAsteroids(dir));
        QCOMPARE(fm->Asteroides.size(), std::size_t(5));
    }
};

QTEST_GUILESS_MAIN(SmallBodyPreparationTest)
#include "test_smallbody_preparation.moc"
