// Every picture the program names can be loaded: the quoted picture names of
// the program's code, shaders and screen documents are gathered from the
// source tree and each one is read, from the program's resources when it is a
// resource path (":/res/...", "qrc:", or relative to the screen documents'
// ":/qml/" folder) and else from the data directory that the README's data
// preparation made (its "textures" folder). The Moon-phase pictures the home
// box names through the program's own rule are read the way Qt Quick finds a
// path without a suffix. A picture that does not load fails the test with its
// name and the lines that name it.
#include "TestSupport.h"
#include "view/CommandRules.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QMap>
#include <QRegularExpression>
#include <QtTest>

#include <cmath>

namespace
{

// Picture names in the code that the program never ships: files it downloads, that the user gives or
// that no public set holds, each with where it comes from.
const QMap<QString, QString> &notShipped()
{
    static const QMap<QString, QString> names = {
        {QStringLiteral("cloudshi.jpg"), QStringLiteral("the weather map, downloaded")},
        {QStringLiteral("cloudtop.jpg"), QStringLiteral("the weather map, downloaded")},
        {QStringLiteral("cloudshi2.jpg"), QStringLiteral("the weather map, downloaded")},
        {QStringLiteral("cloudtop2.jpg"), QStringLiteral("the weather map, downloaded")},
        {QStringLiteral("clouds.jpg"), QStringLiteral("the weather map, downloaded")},
        {QStringLiteral("clouds2.jpg"), QStringLiteral("the weather map, downloaded")},
        {QStringLiteral("titan-clouds.jpg"),
         QStringLiteral("Titan's haze, in no public set: its surface map stands in (BodyMapFallback)")},
    };
    return names;
}

// Source folders of the program (not its tests and tools).
const QStringList kProgramFolders = {"app",       "astro",   "catalogues", "engine3d", "ephemeris",
                                     "info",      "network", "screens",    "sky",      "solarsystem",
                                     "telescope", "view",    "resources"};

// Files whose bare picture names are resources of one folder.
const QMap<QString, QString> &resourceFolders()
{
    static const QMap<QString, QString> folders = {
        {QStringLiteral("view/MenuLabels.h"), QStringLiteral(":/res/icons/")},
        {QStringLiteral("screens/ScreenTable.cpp"), QStringLiteral(":/res/icons/")},
    };
    return folders;
}

// The line without its "//" comment (a "//" inside a quoted text stays).
QString withoutComment(const QString &line)
{
    bool quoted = false;
    for (qsizetype i = 0; i + 1 < line.size(); ++i) {
        if (line[i] == QLatin1Char('"') && (i == 0 || line[i - 1] != QLatin1Char('\\')))
            quoted = !quoted;
        else if (!quoted && line[i] == QLatin1Char('/') && line[i + 1] == QLatin1Char('/'))
            return line.left(i);
    }
    return line;
}

struct Mention {
    QString name;       // as quoted
    QString resource;   // resource path (":/..."), empty for a data-directory name
    QStringList places; // file:line
};

QString resourcePath(const QString &name, bool inDocument)
{
    if (name.startsWith(QLatin1String("qrc:")))
        return QStringLiteral(":/") + name.mid(4).remove(QRegularExpression(QStringLiteral("^/+")));
    if (name.startsWith(QLatin1String(":/")))
        return name;
    if (name.startsWith(QLatin1String(":res/")))
        return QStringLiteral(":/") + name.mid(1);
    if (name.startsWith(QLatin1String("../")))
        return QStringLiteral(":/") + name.mid(3);
    // A document's "/textures/..." is read from the data directory ("file://" + its path).
    if (inDocument && name.startsWith(QLatin1String("/textures/")))
        return QString();
    if (inDocument)
        return QStringLiteral(":/qml/") + name;
    return QString();
}

QMap<QString, Mention> scanSources(const QString &root)
{
    static const QRegularExpression quoted(QStringLiteral("\"([^\"\\s]*\\.(?:tga|png|jpg|jpeg))\""),
                                           QRegularExpression::CaseInsensitiveOption);
    // A name and its extension passed apart: QStringLiteral("CP/default1"), QStringLiteral("jpg").
    static const QRegularExpression paired(
        QStringLiteral("\"([^\"\\s%*]+)\"\\)\\s*,\\s*QStringLiteral\\(\"(tga|png|jpg)\"\\)"));
    QMap<QString, Mention> found;
    for (const QString &folder : kProgramFolders) {
        QDirIterator it(root + QLatin1Char('/') + folder,
                        {"*.cpp", "*.h", "*.qml", "*.glsl", "*.glslinc", "*.vert", "*.frag"}, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString file = it.next();
            const bool document = file.endsWith(QLatin1String(".qml"));
            const QString relativeFile = QDir(root).relativeFilePath(file);
            const QStringList lines = QString::fromUtf8(testsupport::readFile(file)).split(QLatin1Char('\n'));
            for (int n = 0; n < lines.size(); ++n) {
                const QString code = withoutComment(lines[n]);
                QStringList names;
                for (auto match = quoted.globalMatch(code); match.hasNext();)
                    names << match.next().captured(1);
                for (auto match = paired.globalMatch(code); match.hasNext();) {
                    const QRegularExpressionMatch pair = match.next();
                    names << pair.captured(1) + QLatin1Char('.') + pair.captured(2);
                }
                for (const QString &name : std::as_const(names)) {
                    // Patterns and suffixes ("%1.jpg", "*.png", ".jpg") name no one picture.
                    if (name.contains(QLatin1Char('%')) || name.contains(QLatin1Char('*')) ||
                        (name.startsWith(QLatin1Char('.')) && !name.startsWith(QLatin1String("../"))))
                        continue;
                    const QString key = (document ? QStringLiteral("qml:") : QString()) + name;
                    Mention &m = found[key];
                    m.name = name;
                    m.resource = resourcePath(name, document);
                    if (m.resource.isEmpty() && resourceFolders().contains(relativeFile))
                        m.resource = resourceFolders().value(relativeFile) + name;
                    m.places << relativeFile + QLatin1Char(':') + QString::number(n + 1);
                }
            }
        }
    }
    return found;
}

// Files of the data directory's textures folder, relative to it.
QStringList textureFiles(const QString &textures)
{
    QStringList files;
    QDirIterator it(textures, QDir::Files, QDirIterator::Subdirectories | QDirIterator::FollowSymlinks);
    while (it.hasNext())
        files << QDir(textures).relativeFilePath(it.next());
    return files;
}

// The data-directory file a name of the code stands for: the path below "textures" when it is
// one ("/textures/icons/ne.tga", "icons/inf.tga"), else the one file whose path ends with it
// (the icon bar's "settings.tga" is textures/icons/settings.tga).
QString dataFileOf(const QString &name, const QString &textures, const QStringList &files)
{
    QString relative = name;
    relative.remove(QRegularExpression(QStringLiteral("^/+")));
    if (relative.startsWith(QLatin1String("textures/")))
        relative = relative.mid(9);
    if (files.contains(relative))
        return textures + QLatin1Char('/') + relative;
    for (const QString &file : files)
        if (file.endsWith(QLatin1Char('/') + relative))
            return textures + QLatin1Char('/') + file;
    return QString();
}

} // namespace

class PicturePathsTest : public QObject
{
    Q_OBJECT
  private slots:
    void everyNamedPictureLoads()
    {
        const QString data = qEnvironmentVariable("ORVALON3_TEST_DATA");
        if (data.isEmpty() || !QDir(data + QStringLiteral("/textures")).exists())
            QFAIL("the prepared test data directory is missing (ORVALON3_TEST_DATA)");
        const QString textures = data + QStringLiteral("/textures");
        const QStringList files = textureFiles(textures);
        const QMap<QString, Mention> mentions = scanSources(QStringLiteral(ORVALON3_SOURCE_DIR));
        // The scan finds the names the program is known to use, of every kind.
        for (const char *known : {"settings.tga", "qml:../res/icons/ic_arrow_back_white_36pt_3x.png",
                                  ":/res/Hubble_Sees_a_Horsehead_of_a_Different_Color.jpg", "nuages.tga",
                                  "CP/default1.jpg", "halo.tga"})
            QVERIFY2(mentions.contains(QLatin1String(known)), known);

        QStringList failures;
        int resources = 0, dataFiles = 0;
        for (const Mention &m : mentions) {
            if (notShipped().contains(m.name.section(QLatin1Char('/'), -1)))
                continue;
            QString path = m.resource;
            // Documents put a bare picture name after their icon folder ("../res/icons/" + name).
            if (!path.isEmpty() && !QFile::exists(path) && !m.name.contains(QLatin1Char('/')) &&
                path.startsWith(QLatin1String(":/qml/")))
                path = QStringLiteral(":/res/icons/") + m.name;
            if (path.isEmpty()) {
                path = dataFileOf(m.name, textures, files);
                ++dataFiles;
            } else {
                ++resources;
            }
            QImageReader reader(path);
            const QImage image = path.isEmpty() ? QImage() : reader.read();
            if (image.isNull() || image.width() < 1)
                failures << QStringLiteral("%1 (%2): %3, named at %4")
                                .arg(m.name, path.isEmpty() ? QStringLiteral("no such file") : path,
                                     reader.errorString(), m.places.join(QStringLiteral(", ")));
        }
        QVERIFY2(failures.isEmpty(), qPrintable(failures.join(QLatin1Char('\n'))));
        QVERIFY(resources > 20);
        QVERIFY(dataFiles > 40);
    }

    // The home box's Moon card and the rise and set table name "../res/icons/moon<N>" without a suffix
    // for every phase the rule gives, new Moon included; the picture is found by trying the picture suffixes,
    // as Qt Quick's image loading does.
    void moonPhasePicturesLoad()
    {
        QStringList failures;
        QSet<int> numbers;
        // The rule over a whole lunation: the phase (illuminated fraction) and the Moon's elongation.
        for (int step = 0; step <= 720; ++step) {
            const double elongation = step * M_PI / 360.0;
            const double phase = (1.0 - std::cos(elongation)) / 2.0;
            numbers.insert(commandrules::MoonIconNumber(phase, elongation, 0.0));
        }
        QCOMPARE(numbers.size(), 30);
        for (int n : numbers) {
            const QString path = QStringLiteral(":/res/icons/moon%1").arg(n);
            QImage image;
            for (const QByteArray &suffix : QImageReader::supportedImageFormats()) {
                if (QFile::exists(path + QLatin1Char('.') + QString::fromLatin1(suffix))) {
                    image.load(path + QLatin1Char('.') + QString::fromLatin1(suffix));
                    break;
                }
            }
            if (image.isNull())
                failures << path;
        }
        QVERIFY2(failures.isEmpty(), qPrintable(failures.join(QLatin1Char('\n'))));
    }
};

QTEST_GUILESS_MAIN(PicturePathsTest)
#include "test_picture_paths.moc"
