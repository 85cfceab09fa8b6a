#pragma once
// A data directory with the program's page templates and a catalogue layer
// pointing at it, for the page builders' tests.
#include "TestSupport.h"
#include "app/Units.h"
#include "catalogues/FileManager.h"
#include "info/PageTemplate.h"

#include <QDir>
#include <QRegularExpression>
#include <QTemporaryDir>

class PagesFixture
{
  public:
    PagesFixture()
    {
        const QString sources = QStringLiteral(ORVALON3_SOURCE_DIR "/tools/page-templates");
        for (const QString &folder : {QStringLiteral("en"), QStringLiteral("fr")}) {
            QDir().mkpath(dir.filePath(QStringLiteral("html/") + folder));
            for (const QString &name : QDir(sources).entryList({QStringLiteral("*.html")}, QDir::Files))
                QFile::copy(sources + QLatin1Char('/') + name,
                            dir.filePath(QStringLiteral("html/%1/%2").arg(folder, name)));
        }
        for (const char *folder : {"cat/BSC5", "cat/Gaia_EDR3_part_1", "cat/openngc", "cat/EDSC"})
            QDir().mkpath(dir.filePath(QLatin1String(folder)));
        fm.RepertoireDonnees = dir.path();
        fm.InitialiserElementsOrbitaux();
        fm.Pression = 1013.0;
        fm.Temperature = 10.0;
    }
    QString dataDir() const { return dir.path(); }

    // Observer (latitude north, longitude east, degrees) and civil date in the given zone.
    void at(double latitude, double eastLongitude, int year, int month, double day, int hour, int minute,
            double second, double zone = 0.0)
    {
        fm.LatitudeObservateur = latitude * units::DegreesToRadians;
        fm.LongitudeObservateur = -eastLongitude * units::DegreesToRadians;
        fm.SinLatitude = std::sin(fm.LatitudeObservateur);
        fm.CosLatitude = std::cos(fm.LatitudeObservateur);
        fm.FuseauHoraire = zone;
        fm.Annee = year;
        fm.Mois = month;
        fm.Jour = day;
        fm.Heure = hour;
        fm.Minute = minute;
        fm.Seconde = second;
        fm.CalculTemps();
    }
    // One computation step for the date and place.
    void step() { fm.CalculPositions(fm.Planetarium, 5, -1, TYPE_BODY, false, QMatrix4x4(), 0); }

    // The marker words still in the visible part of a page (hidden sections are comments).
    static QStringList markersLeft(const QString &page)
    {
        QString visible = page;
        visible.remove(
            QRegularExpression(QStringLiteral("<!--.*?-->"), QRegularExpression::DotMatchesEverythingOption));
        QStringList left;
        for (const QString &m : infopages::KnownMarkers()) {
            const QRegularExpression word(
                QStringLiteral("(?<![A-Z0-9_])%1(?![A-Z0-9_])").arg(QRegularExpression::escape(m)));
            if (visible.contains(word))
                left << m;
        }
        return left;
    }
    // The part of a page between a label and the next line break or cell end.
    static QString valueAfter(const QString &page, const QString &label)
    {
        const qsizetype at = page.indexOf(label);
        if (at < 0)
            return QString();
        const qsizetype from = at + label.size();
        qsizetype end = page.indexOf(QRegularExpression(QStringLiteral("<br>|</td>|</p>|\\n")), from);
        return page.mid(from, end < 0 ? -1 : end - from).trimmed();
    }
    // Minutes of the day of a time written "12h 25m" (-1 when none).
    static int minutesOf(const QString &text)
    {
        const QRegularExpressionMatch m =
            QRegularExpression(QStringLiteral("(\\d+)h\\s*(\\d+)m")).match(text);
        return m.hasMatch() ? m.captured(1).toInt() * 60 + m.captured(2).toInt() : -1;
    }

    QTemporaryDir dir;
    FileManager fm;
};
