// Page readers (see PageReaders.h).
#include "info/PageReaders.h"

#include "app/Units.h"
#include "info/PageTemplate.h"

#include <QFile>
#include <QRegularExpression>
#include <QSettings>
#include <QStringList>
#include <QTextStream>
#include <QUrl>

#include <cmath>

namespace pagereaders
{
namespace
{

// The lines of a text file; false when it cannot be opened or is empty.
bool readLines(const QString &path, QStringList &lines)
{
    // An empty file counts as a failure, so that a download that left nothing behind is not parsed
    // as a page without content.
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text) || file.size() == 0)
        return false;
    QTextStream in(&file);
    // readLine drops the line ends, so a text that the page breaks over two lines is not found by
    // a search within one line.
    while (!in.atEnd())
        lines << in.readLine();
    return true;
}

} // namespace

// Both values are parsed and checked before either output is written, so a page that is half
// readable changes nothing for the caller.
bool ParseWeatherPage(const QString &path, double &pressure, double &temperature)
{
    QStringList lines;
    if (!readLines(path, lines))
        return false;
    static const QString temperatureMark = QStringLiteral("Current Temperature");
    static const QString pressureMark = QStringLiteral("Pressure: ");
    qsizetype t = -1;
    // The first line with the mark wins: the loop stops as soon as t is set.
    for (qsizetype i = 0; i < lines.size() && t < 0; ++i)
        if (lines[i].contains(temperatureMark))
            t = i;
    if (t < 0)
        return false;
    const QString &tLine = lines[t];
    // With "Current Temperature: 12.6 C</div>" at column 0, the mark ends at 19, tStart is 21, the
    // tag is at 27 and tEnd is 25. The text read is "12.6", which is returned as 13.
    const qsizetype tStart = tLine.indexOf(temperatureMark) + temperatureMark.size() + 2;
    const qsizetype tEnd = tLine.indexOf(QLatin1String("</div>"), tStart) - 2;
    // A missing "</div>" makes indexOf return -1, so tEnd is -3 and the page is refused here.
    if (tEnd < tStart)
        return false;
    qsizetype p = -1;
    // The search starts on the line after the temperature, so a pressure given earlier in the page
    // is not used.
    for (qsizetype i = t + 1; i < lines.size() && p < 0; ++i)
        if (lines[i].contains(pressureMark))
            p = i;
    if (p < 0)
        return false;
    const QString &pLine = lines[p];
    const qsizetype pStart = pLine.indexOf(pressureMark) + pressureMark.size();
    const qsizetype pEnd = pLine.indexOf(QLatin1String("hPa</div>"), pStart);
    // Without "hPa</div>" the end is -1, which is below any possible start.
    if (pEnd < pStart)
        return false;
    bool tOk = false, pOk = false;
    const double readTemperature = tLine.mid(tStart, tEnd - tStart).trimmed().toDouble(&tOk);
    const double readPressure = pLine.mid(pStart, pEnd - pStart).trimmed().toDouble(&pOk);
    // Text that is not a number is refused like an implausible value: a 0 would switch refraction off.
    if (!tOk || !pOk || readPressure < 0.0 || readTemperature < -273.15)
        return false;
    pressure = readPressure;
    temperature = std::round(readTemperature);
    return true;
}

bool ExtractSkyPosition(const QString &path, double &rightAscension, double &declination)
{
    QStringList lines;
    if (!readLines(path, lines))
        return false;
    // Each line is taken as a copy because it is cut up below. The first line with the mark
    // decides the result, good or bad, and later ones are not tried.
    for (QString line : lines) {
        const qsizetype ra = line.indexOf(QLatin1String("&amp;ra="));
        if (ra < 0)
            continue;
        // What follows the scale parameter is cut off first, so that the declination is the last
        // word left on the line.
        const qsizetype scale = line.indexOf(QLatin1String("&amp;scale="));
        if (scale >= 0)
            line.truncate(scale);
        // 8 is the length of "&amp;ra=". From "&amp;ra=83.6&amp;dec=22.0&amp;scale=1" remains
        // "83.6 22.0", that is 1.4591 and 0.3840 rad.
        line = line.mid(ra + 8);
        line.replace(QLatin1String("&amp;dec="), QLatin1String(" "));
        while (line.contains(QLatin1String("  ")))
            line.replace(QLatin1String("  "), QLatin1String(" "));
        const double raDeg = line.section(QLatin1Char(' '), 0, 0).trimmed().toDouble();
        const double decDeg = line.mid(line.lastIndexOf(QLatin1Char(' '))).trimmed().toDouble();
        if (raDeg == 0.0 || decDeg == 0.0) {
            rightAscension = 0.0;
            declination = 0.0;
            return false;
        }
        rightAscension = raDeg * units::DegreesToRadians;
        declination = decDeg * units::DegreesToRadians;
        return true;
    }
    return false;
}

bool CleanWikipediaPage(const QString &path, QString &text, const QString &pageUrl)
{
    QStringList lines;
    if (!readLines(path, lines))
        return false;
    QString article;
    bool collecting = false;
    for (QString line : lines) {
        // Noted before the line is collected, so the footer line itself still goes in. It ends the
        // scan even when no heading was found, which leaves the article empty.
        const bool footer = line.contains(QLatin1String("<footer class"));
        if (!collecting && line.contains(QLatin1String("<h1 id="))) {
            collecting = true;
            line = line.mid(line.indexOf(QLatin1String("<h1 ")));
        }
        if (collecting)
            article += line;
        if (footer)
            break;
    }
    // Section edit links ("Modifier", "Edit", "Editar" by language) and the shells they leave.
    static const QRegularExpression editLinks(QStringLiteral("<a\\b[^>]*action=edit[^>]*>.*?</a>"),
                                              QRegularExpression::CaseInsensitiveOption |
                                                  QRegularExpression::DotMatchesEverythingOption);
    // Matches only shells holding nothing but spaces and empty spans, so the links have to be
    // removed before it can find them.
    static const QRegularExpression editShells(
        QStringLiteral("<span class=\"mw-editsection[^\"]*\">(\\s|<span[^>]*>\\s*</span>)*</span>"),
        QRegularExpression::CaseInsensitiveOption);
    article.remove(editLinks);
    article.remove(editShells);
    article.replace(QLatin1String("\"//"), QLatin1String("\"https://"));
    QString host = QUrl(pageUrl).host();
    if (host.isEmpty())
        host = DefaultEncyclopediaHost;
    article.replace(QLatin1String("href=\"/wiki"),
                    QStringLiteral("href=\"https://") + host + QStringLiteral("/wiki"));
    // The cleaning comes last, so it examines the addresses in their final, absolute form.
    text = infopages::SanitizeRemoteHtml(article);
    return true;
}

bool ReadSimplifiedDescription(const QString &path, int language, QString &text)
{
    if (!path.contains(QLatin1String(".html")))
        return false;
    const char *key = language == 2   ? "RESULT/wiki_simpl_fr"
                      : language == 3 ? "RESULT/wiki_simpl_es"
                                      : "RESULT/wiki_simpl_en";
    // A missing file is a valid answer meaning no description, so the text is emptied and the
    // result is true.
    if (!QFile::exists(path)) {
        text.clear();
        return true;
    }
    QSettings result(path, QSettings::IniFormat);
    text = result.value(QLatin1String(key), QString()).toString();
    return true;
}

} // namespace pagereaders
