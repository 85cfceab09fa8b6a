// Session tracking and the pending crash report: the session.flag lifecycle,
// the report's header, log excerpts and settings without the observer's place.
#include "TestSupport.h"
#include "app/CrashCapture.h"
#include "app/CrashReport.h"
#include "app/SessionTracking.h"

#include <QDateTime>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTextStream>
#include <QtTest>

namespace
{

QString text(const QString &path)
{
    return QString::fromUtf8(testsupport::readFile(path));
}

// Reduces a record of key=value lines to its keys, in file order: "beat=2026-11-26T10:00:00Z"
// gives "beat". Tests can then compare the layout exactly although times and addresses differ from
// run to run.
QStringList keysOf(const QString &record)
{
    QStringList keys;
    for (const QString &line : record.split('\n', Qt::SkipEmptyParts))
        keys << line.section('=', 0, 0);
    return keys;
}

// Text of the report section that starts with the title, up to the next title.
QString section(const QString &report, const QString &title)
{
    const qsizetype start = report.indexOf(title);
    // A missing title gives an empty text, so a comparison with a non-empty expected section
    // fails.
    if (start < 0)
        return QString();
    const qsizetype body = start + title.size();
    // The search begins after the title, which itself contains the marker. The newline that opens
    // the next title is left out, while the one ending the section's last line stays in.
    const qsizetype end = report.indexOf(QStringLiteral("\n--- "), body);
    // The last section has no title after it; a length of -1 takes all the remaining text.
    return report.mid(body, end < 0 ? -1 : end - body);
}

// The newlines at both ends are part of the title, so it matches a whole line and not the same
// words inside a log excerpt.
const QString kTailTitle = QStringLiteral("\n--- journal de la session morte ---\n");
const QString kSettingsTitle = QStringLiteral("\n--- orvalon3.ini (reglages) ---\n");

} // namespace

// A test prepares a dead session as files in a fresh folder, through WriteSessionFlag or by hand
// when it needs known values, then builds the pending report and checks its text.
class TestSessionTracking : public QObject
{
    Q_OBJECT
  private slots:
    void init();
    void cleanup();
    void sessionFlagLifecycle();
    void twoUncleanStartsInARow();
    void reportHeaderAndSections();
    void reportWithoutBeatOrCrashFile();
    void reportNamesNoHomeFolder();
    void moduleOffsets_data();
    void moduleOffsets();
    void logTailFoldsHeartbeats();
    void logTailOfAHugeLog();
    void settingsWithoutObserver_data();
    void settingsWithoutObserver();
    void settingsCutWhenTooLong();

  private:
    // Owned by the test object: created in init() and deleted in cleanup(), whose deletion also
    // removes the folder from disk.
    QTemporaryDir *m_dir = nullptr;
    QString m_crash;
};

void TestSessionTracking::init()
{
    m_dir = new QTemporaryDir;
    m_crash = m_dir->filePath("crash");
    // Set again for each case and data row, so that the flag, logs and reports of one are not
    // found by the next.
    SetCrashDirectory(m_crash);
}

// Each case removes its temporary folder.
void TestSessionTracking::cleanup()
{
    delete m_dir;
    m_dir = nullptr;
}

void TestSessionTracking::sessionFlagLifecycle()
{
    QVERIFY(!IsPreviousSessionUnclean());
    SessionHeartbeat(); // no session yet: nothing is created
    QVERIFY(!QFile::exists(SessionFlagPath()));

    WriteSessionFlag("3.0.316", "5350", "2026-11-26");
    QVERIFY(IsPreviousSessionUnclean());
    const QString record = text(SessionFlagPath());
    // The order is checked as well as the names. Later steps append to this list, since a
    // heartbeat and a clean exit add their keys at the end.
    QStringList expected = {"session_start", "version", "build",   "build_date",  "abi",
                            "product",       "kernel",  "current", "module_base", "module_name"};
    QCOMPARE(keysOf(record), expected);
    QVERIFY(record.contains("\nversion=3.0.316\nbuild=5350\nbuild_date=2026-11-26\n"));
    // The start time is the first line and is in UTC, as the final Z requires.
    QVERIFY(
        QRegularExpression(R"(^session_start=\d{4}-\d\d-\d\dT\d\d:\d\d:\d\dZ\n)").match(record).hasMatch());
    // The base must be non-zero hexadecimal without leading zeros, and the name is that of this
    // test's own executable. Both lines close the record.
    QVERIFY(
        QRegularExpression(R"(\nmodule_base=0x[1-9a-f][0-9a-f]*\nmodule_name=app_test_sessiontracking\n$)")
            .match(record)
            .hasMatch());

    // Two heartbeats must leave one "beat" key: the line is replaced, so the record does not grow
    // during a long session.
    SessionHeartbeat();
    SessionHeartbeat();
    expected << "beat";
    QCOMPARE(keysOf(text(SessionFlagPath())), expected);

    // A clean exit removes the flag, whose presence is the sign of a dead session, and leaves the
    // record with its "clean_exit" key in last-session.txt.
    MarkCleanExit();
    QVERIFY(!IsPreviousSessionUnclean());
    expected << "clean_exit";
    QCOMPARE(keysOf(text(m_crash + "/last-session.txt")), expected);
    SessionHeartbeat(); // after the clean exit no record comes back
    QVERIFY(!QFile::exists(SessionFlagPath()));
}

void TestSessionTracking::twoUncleanStartsInARow()
{
    WriteSessionFlag("3.0.315", "5300", "2026-10-01");
    const QString first = text(SessionFlagPath());
    // Second start: the first session is found dead.
    QVERIFY(IsPreviousSessionUnclean());
    // The log does not exist and the settings path is empty; a report is still built and its path
    // returned.
    const QString pending = BuildPendingCrashReport(m_dir->filePath("none.log"), 140, QString());
    QCOMPARE(pending, QDir(m_crash).absoluteFilePath("pending.txt"));
    QCOMPARE(PendingReportPath(), pending);
    // The dead session's record is kept unchanged, without a "clean_exit" key, so it can still be
    // told from a session that ended well.
    QCOMPARE(text(m_crash + "/last-session.txt"), first);
    // Building the report uses up the flag, so the same death is not reported again at the next
    // start.
    QVERIFY(!IsPreviousSessionUnclean());
    QVERIFY(text(pending).contains("\nprev_version=3.0.315\n"));
    // The new session writes to the same path as the old one, so its flag comes after the report
    // has been built from the old record.
    WriteSessionFlag("3.0.316", "5350", "2026-11-26");
    QVERIFY(text(SessionFlagPath()).contains("\nversion=3.0.316\n"));
    // Nothing to report without a dead session.
    MarkCleanExit();
    // With no flag left there is no dead session, and the empty path tells the caller that no
    // report was made.
    QCOMPARE(BuildPendingCrashReport(m_dir->filePath("none.log"), 140, QString()), QString());
}

void TestSessionTracking::reportHeaderAndSections()
{
    // A beat 100 seconds old gives the report a known age to compute.
    const QString beat = QDateTime::currentDateTimeUtc().addSecs(-100).toString(Qt::ISODate);
    testsupport::writeFile(SessionFlagPath(),
                           QStringLiteral("session_start=2026-11-26T10:00:00Z\nversion=3.0.316\n"
                                          "build=5350\nbeat=%1\n")
                               .arg(beat)
                               .toUtf8());
    // The line has the form of a crash record, with an empty line before it; the report must find
    // it and copy it after signal_info.
    testsupport::writeFile(CrashSignalsLogPath(),
                           "\nDIAG: PLANTAGE: signal 11 (SIGSEGV) code=1(adresse-hors-zone) "
                           "addr=0x0000000000000000 pc=0x0000000000000010 "
                           "lr=0x0000000000000000 t=1795701807\n");
    testsupport::writeFile(QtMessagesLogPath(), "10:00:01.000 QT-WARNING one\n10:00:02.000 QT-WARNING two\n");
    const QString log = m_dir->filePath("orvalon3.previous.log");
    // The empty lines, the carriage return and the heartbeat are there to be removed: the start
    // excerpt must come out as "start" and "second" alone.
    testsupport::writeFile(log, "\nstart\r\n 12:00:00 HEARTBEAT\nsecond\n\n");
    testsupport::writeFile(m_dir->filePath("orvalon3.ini"), "[Divers]\nlanguage=2\n");

    const QString report = text(BuildPendingCrashReport(log, 140, m_dir->filePath("orvalon3.ini")));
    // The header ends at the empty line before the first section title.
    const QString header = report.section("\n\n--- ", 0, 0);
    // Keys of the flag come back with the prefix "prev_", in their order in the record. The list
    // stops before signal_info, whose value is checked separately below.
    QCOMPARE(keysOf(header.section("\nsignal_info=", 0, 0)),
             QStringList({"format", "reported_at", "install_id", "exit", "prev_session_start", "prev_version",
                          "prev_build", "prev_beat", "last_beat", "stale_seconds"}));
    QVERIFY(header.startsWith("format=1\nreported_at="));
    QVERIFY(QRegularExpression(R"(\ninstall_id=[0-9a-f]{32}\nexit=unclean\n)").match(header).hasMatch());
    // The id in the report is the one the program gives when asked again, so it is stable across
    // calls.
    QCOMPARE(InstallId(), header.section("install_id=", 1).section('\n', 0, 0));
    QVERIFY(header.contains("\nlast_beat=" + beat + "\n"));
    const int stale = header.section("stale_seconds=", 1).section('\n', 0, 0).toInt();
    // The beat is written in whole seconds, rounded down, so the age cannot fall under 100; the
    // ten seconds above leave room for a slow machine.
    QVERIFY(stale >= 100 && stale <= 110);
    QVERIFY(header.contains("\nsignal_info=DIAG: PLANTAGE: signal 11 (SIGSEGV)"));

    // The heartbeat is counted in the note, while the dropped empty lines are not mentioned.
    QCOMPARE(section(report, "\n--- debut de la session morte ---\n"),
             QString("(1 lignes de battement ignorees avant le debut montre)\nstart\nsecond\n"));
    QCOMPARE(section(report, "\n--- messages Qt (queue) ---\n"),
             QString("10:00:01.000 QT-WARNING one\n10:00:02.000 QT-WARNING two\n"));
    QCOMPARE(section(report, kSettingsTitle), QString("[Divers]\nlanguage=2\n"));
}

void TestSessionTracking::reportWithoutBeatOrCrashFile()
{
    WriteSessionFlag("3.0.316", "5350", "2026-11-26");
    const QString report =
        text(BuildPendingCrashReport(m_dir->filePath("gone.log"), 140, m_dir->filePath("gone.ini")));
    // Without a beat both lines are left out rather than written empty, whereas signal_info is
    // present with the value "none".
    QVERIFY(!report.contains("last_beat="));
    QVERIFY(!report.contains("stale_seconds="));
    QVERIFY(report.contains("\nsignal_info=none\n"));
    // Both log sections, start and tail, name the missing file, so a reader can tell an absent log
    // from an empty one.
    QVERIFY(report.contains("\n--- debut de la session morte ---\n(journal archive introuvable : " +
                            m_dir->filePath("gone.log") + ")\n"));
    QVERIFY(report.contains(kTailTitle + "(journal archive introuvable : " + m_dir->filePath("gone.log") +
                            ")\n"));
    // The settings are the last section, so this also checks that nothing follows them.
    QVERIFY(report.endsWith(kSettingsTitle + "(orvalon3.ini introuvable : " + m_dir->filePath("gone.ini") +
                            ")\n"));
}

void TestSessionTracking::reportNamesNoHomeFolder()
{
    // The home folder is the test's folder; every part of the dead session mentions it.
    const QString home = m_dir->path();
    const QByteArray savedHome = qgetenv("HOME");
    qputenv("HOME", QFile::encodeName(home));
    // A failing QVERIFY or QCOMPARE returns from the function at once; the guard restores HOME
    // even then, so later tests do not run with the temporary one.
    const auto restoreHome = qScopeGuard([&] { qputenv("HOME", savedHome); });
    const QByteArray path = QFile::encodeName(home) + "/Orvalon3";
    // A neighbour whose name only starts with the home's name is another folder.
    const QByteArray neighbour = QFile::encodeName(home) + "x/kept";

    // The record is written by hand to hold a path of its own, which must come out shortened as
    // prev_data.
    testsupport::writeFile(SessionFlagPath(), "session_start=2026-11-26T10:00:00Z\nversion=3.0.316\n"
                                              "data=" +
                                                  path + "\n");
    testsupport::writeFile(CrashSignalsLogPath(),
                           "DIAG: PLANTAGE: signal 6 (SIGABRT) in " + path + "/crash\n");
    testsupport::writeFile(QtMessagesLogPath(),
                           "10:00:01.000 QT-DEBUG Start-up settings file: " + path + "/orvalon3.ini\n");
    const QString log = m_dir->filePath("orvalon3.previous.log");
    // The first line is checked in the start excerpt and the last in the tail. The thirty lines
    // between keep the last one out of the start excerpt, so the neighbour folder appears once in
    // the report and the count below can be exactly 1.
    QByteArray logText = "start " + path + "/orvalon3.log\n";
    for (int i = 0; i < 30; ++i)
        logText += "line " + QByteArray::number(i) + "\n";
    logText += "last " + path + "/cat/BSC5 " + neighbour + "\n";
    testsupport::writeFile(log, logText);
    testsupport::writeFile(m_dir->filePath("orvalon3.ini"), "[Divers]\nfolder=" + path + "/textures\n");

    const QString report = text(BuildPendingCrashReport(log, 140, m_dir->filePath("orvalon3.ini")));
    QVERIFY(!report.isEmpty());
    // The only remaining mention of the home's name is the neighbour folder.
    QCOMPARE(report.count(home), 1);
    QVERIFY(report.contains(QString::fromUtf8(neighbour)));
    const QString header = report.section("\n\n--- ", 0, 0);
    QVERIFY2(header.contains("\nprev_data=~/Orvalon3\n"), qPrintable(header));
    // The header ends with signal_info here because the record has no module base, so no module
    // lines follow.
    QVERIFY2(header.endsWith("\nsignal_info=DIAG: PLANTAGE: signal 6 (SIGABRT) in ~/Orvalon3/crash"),
             qPrintable(header));
    QVERIFY(section(report, "\n--- debut de la session morte ---\n")
                .startsWith("start ~/Orvalon3/orvalon3.log\n"));
    QVERIFY(section(report, kTailTitle).contains("last ~/Orvalon3/cat/BSC5 "));
    QCOMPARE(section(report, "\n--- messages Qt (queue) ---\n"),
             QString("10:00:01.000 QT-DEBUG Start-up settings file: ~/Orvalon3/orvalon3.ini\n"));
    QCOMPARE(section(report, kSettingsTitle), QString("[Divers]\nfolder=~/Orvalon3/textures\n"));

    // A home folder of "/" is no name: nothing is replaced.
    qputenv("HOME", "/");
    // Taken as a home folder, "/" would match the start of any absolute path.
    QCOMPARE(WithoutHomePath("/usr/share"), QString("/usr/share"));
}

void TestSessionTracking::moduleOffsets_data()
{
    QTest::addColumn<QByteArray>("record");
    QTest::addColumn<QByteArray>("crashLines");
    QTest::addColumn<QString>("expected"); // module lines of the report, empty when none

    // The last base of the record wins.
    const QByteArray record = "version=3.0.316\nmodule_base=0x1\nmodule_name=old\n"
                              "module_base=0x560000000000\nmodule_name=orvalon3\n";
    // An offset is the address minus the module base: 0x5600000a1b2c - 0x560000000000 = 0xa1b2c.
    // The zero lr lies below the base and gives no offset.
    QTest::newRow("program counter in the module")
        << record
        << QByteArray(
               "\nDIAG: PLANTAGE: signal 11 (SIGSEGV) code=1(adresse-hors-zone) addr=0x0000000000000000 "
               "pc=0x00005600000a1b2c lr=0x0000000000000000 t=1\n")
        << "module_base=0x560000000000\noffsets=pc+0xa1b2c\n"
           "symboles=addr2line -e orvalon3 -f -C pc+0xa1b2c\n";
    // Offsets of both crashes are gathered on one line in log order, pc before lr; the first
    // crash's zero lr is skipped and the second gives 0x300.
    QTest::newRow("two crashes") << record
                                 << QByteArray("\nDIAG: x pc=0x0000560000000100 lr=0x0000000000000000 t=1\n"
                                               "\nDIAG: y pc=0x0000560000000200 lr=0x0000560000000300 t=2\n")
                                 << "module_base=0x560000000000\noffsets=pc+0x100 pc+0x200 lr+0x300\n"
                                    "symboles=addr2line -e orvalon3 -f -C pc+0x100 pc+0x200 lr+0x300\n";
    // The addr2line command needs a file name, so without one the offsets are still given but the
    // "symboles" line is left out.
    QTest::newRow("without module name")
        << QByteArray("module_base=0x560000000000\n")
        << QByteArray("\nDIAG: x pc=0x0000560000000100 lr=0x0000000000000000 t=1\n")
        << "module_base=0x560000000000\noffsets=pc+0x100\n";
    // 0x7f0000001000 is under the base 0x7f0000100000, so the address is not in the module. With
    // no offset left, the module_base line is dropped too.
    QTest::newRow("program counter below the module")
        << QByteArray("module_base=0x7f0000100000\nmodule_name=orvalon3\n")
        << QByteArray(
               "\nDIAG: PLANTAGE: signal 6 (SIGABRT) code=-6(envoi-intentionnel) addr=0x0000000000001234 "
               "pc=0x00007f0000001000 lr=0x0000000000000000 t=1\n")
        << QString();
}

void TestSessionTracking::moduleOffsets()
{
    QFETCH(QByteArray, record);
    QFETCH(QByteArray, crashLines);
    QFETCH(QString, expected);
    testsupport::writeFile(SessionFlagPath(), record);
    testsupport::writeFile(CrashSignalsLogPath(), crashLines);

    const QString report = text(BuildPendingCrashReport(m_dir->filePath("none.log"), 140, QString()));
    // Gathers the three kinds of module line in header order, so a row can expect their exact
    // text, or none, whatever else the header holds.
    QString moduleLines;
    for (const QString &line : report.section("\n\n--- ", 0, 0).split('\n'))
        if (line.startsWith("module_base=") || line.startsWith("offsets=") || line.startsWith("symboles="))
            moduleLines += line + "\n";
    QCOMPARE(moduleLines, expected);
}

void TestSessionTracking::logTailFoldsHeartbeats()
{
    // 200 lines, every fourth a heartbeat: 150 others, 50 heartbeats.
    QByteArray log;
    // The ordinary lines are kept apart to build the expected tail from them.
    QStringList others;
    for (int i = 1; i <= 200; ++i) {
        if (i % 4 == 0) {
            log += "12:00:" + QByteArray::number(i) + " HEARTBEAT fps=60\n";
        } else {
            log += "line " + QByteArray::number(i) + "\n";
            others << QStringLiteral("line %1").arg(i);
        }
    }
    const QString path = m_dir->filePath("dead.log");
    testsupport::writeFile(path, log);

    QString out;
    QTextStream stream(&out);
    AppendLogTail(stream, path, 140, true);
    stream.flush();
    const QString expected =
        "... 10 lignes precedentes omises ... (49 lignes de battement ignorees, la derniere conservee)\n" +
        others.mid(10).join('\n') + "\n12:00:200 HEARTBEAT fps=60\n";
    QCOMPARE(out, expected);

    // Without folding the heartbeat lines count as ordinary lines.
    out.clear();
    AppendLogTail(stream, path, 140, false);
    stream.flush();
    QVERIFY(out.startsWith("... 60 lignes precedentes omises ...\nline 61\n"));

    // Fewer lines than asked: no note.
    out.clear();
    AppendLogTail(stream, path, 500, false);
    stream.flush();
    QCOMPARE(out, QString::fromUtf8(log));
}

void TestSessionTracking::logTailOfAHugeLog()
{
    QByteArray log;
    for (int i = 0; log.size() <= 1100000; ++i)
        log += "a log line of the session number " + QByteArray::number(i).rightJustified(7, '0') + "\n";
    const QString path = m_dir->filePath("huge.log");
    testsupport::writeFile(path, log);

    QString out;
    QTextStream stream(&out);
    AppendLogTail(stream, path, 140, true);
    stream.flush();
    // The unread part cannot be counted, so the note gives the number as a minimum. The text after
    // it must begin with a whole line.
    QVERIFY2(QRegularExpression(
                 R"(^\.\.\. \d+ lignes precedentes omises \(au moins : seules les dernieres 1024 ko )"
                 R"(du journal ont ete lues\) \.\.\.\na log line)")
                 .match(out)
                 .hasMatch(),
             qPrintable(out.left(200)));
    // Takes the last 141 lines of 41 bytes and drops the first, which leaves the 140 lines asked
    // for.
    QVERIFY(out.endsWith(QString::fromUtf8(log.right(141 * 41).mid(41))));
}

void TestSessionTracking::settingsWithoutObserver_data()
{
    QTest::addColumn<QByteArray>("settings");
    QTest::addColumn<QString>("expected");

    // One line replaces the group's heading, so a reader sees that the group existed without
    // seeing its values.
    const QString omitted = "[Observation Settings] (omis : position de l'observateur)\n";
    // The count of 3 is the two coordinates and the empty line after them; the heading is not
    // counted. The next heading ends the group.
    QTest::newRow("group in the middle")
        << QByteArray(
               "[Divers]\nlanguage=2\n\n[Observation Settings]\nLatitude=48.8566\nLongitude=-2.3522\n\n"
               "[Fonts]\nfonts size=1\n")
        << "[Divers]\nlanguage=2\n\n" + omitted +
               "[Fonts]\nfonts size=1\n"
               "(3 lignes du groupe Observation Settings retirees)\n";
    // QSettings writes a space in a group name as %20, so the escaped heading must be recognised
    // as the same group.
    QTest::newRow("group still in %20 form")
        << QByteArray("[Observation%20Settings]\nLatitude=48.8566\nLongitude=-2.3522\n[Divers]\nlanguage=2\n")
        << omitted + "[Divers]\nlanguage=2\n(2 lignes du groupe Observation Settings retirees)\n";
    // Case and surrounding spaces must not hide the group, and here the end of the file closes it
    // instead of another heading.
    QTest::newRow("last group, lower case")
        << QByteArray("[Divers]\nlanguage=2\n  [observation settings]  \nLatitude=48.8566\nAltitude=35\n")
        << "[Divers]\nlanguage=2\n" + omitted + "(2 lignes du groupe Observation Settings retirees)\n";
}

void TestSessionTracking::settingsWithoutObserver()
{
    QFETCH(QByteArray, settings);
    QFETCH(QString, expected);
    testsupport::writeFile(m_dir->filePath("orvalon3.ini"), settings);
    // A report is built only for a dead session, so a flag has to exist first.
    WriteSessionFlag("3.0.316", "5350", "2026-11-26");

    const QString report =
        text(BuildPendingCrashReport(m_dir->filePath("none.log"), 140, m_dir->filePath("orvalon3.ini")));
    QCOMPARE(section(report, kSettingsTitle), expected);
    // The whole report is searched, not just the settings section, so the position may not slip in
    // elsewhere.
    QVERIFY(!report.contains("48.8566"));
}

void TestSessionTracking::settingsCutWhenTooLong()
{
    QByteArray settings = "[Divers]\n";
    while (settings.size() <= 8192)
        settings += "a long key=" + QByteArray(40, 'v') + "\n";
    testsupport::writeFile(m_dir->filePath("orvalon3.ini"), settings);
    WriteSessionFlag("3.0.316", "5350", "2026-11-26");

    const QString report =
        text(BuildPendingCrashReport(m_dir->filePath("none.log"), 140, m_dir->filePath("orvalon3.ini")));
    // The cut is made at the byte and not at a line end: 157 lines reach 8174 bytes, so 18 bytes
    // of the last line remain. The newline before the note ends that partial line.
    const QString cut = QString::fromUtf8(settings.left(8192));
    QCOMPARE(section(report, kSettingsTitle), cut + "\n(...coupe : orvalon3.ini trop volumineux)\n");
}

QTEST_GUILESS_MAIN(TestSessionTracking)
#include "test_sessiontracking.moc"
