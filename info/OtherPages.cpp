// The exoplanet page, the constellation and default pages and the lesson
// list.
#include "info/ObjectPages.h"

#include "app/Units.h"
#include "catalogues/DefLessons.h"
#include "catalogues/FileManager.h"
#include "ephemeris/ConstellationNameTables.h"
#include "ephemeris/NameTables.h"

#include <QRegularExpression>
#include <QUrl>
#include <QtConcurrent/QtConcurrentRun>

#include <cmath>

namespace infopages
{

namespace
{

// Shown in place of a value the catalogue lacks, so that a missing value cannot be taken for a
// zero or an empty field.
const QString kMissing = QStringLiteral("----");

// The catalogue marks a missing number with exactly -1000, which a double holds without rounding,
// so the equality test is exact. A real 0 passes through and shows as "0".
QString catalogueNumber(double value)
{
    return value == -1000.0 ? kMissing : FormatGeneral(value);
}

QString catalogueText(const QString &text)
{
    return text.isEmpty() ? kMissing : text;
}

} // namespace

// The list check and the template come first, so a bad index or a missing template ends the build
// before any astronomy is computed. The values then gather in one PageFill, which is applied to
// the template in a single step just before saving.
QString BuildExoplanetPage(FileManager &fm, qint64 index, const QString &notice)
{
    if (!InList(fm.Exoplanetes, index))
        return QString();
    QString text;
    if (!ReadPageTemplate(fm, QStringLiteral("exoplanets.html"), text))
        return QString();
    const DefExoplanet &p = fm.Exoplanetes[std::size_t(index)];
    PageFill fill;
    // The host star's place for the date (the record holds it for the locked planet only).
    const double lst = fm.CalculTemps();
    // Working copies: the three corrections below change them in place, one on top of the other,
    // while the record keeps the J2000 place that is printed further down.
    double ra = p.raJ2000, dec = p.decJ2000;
    fm.CorrectionPrecession(ra, dec, false);
    fm.CorrectionNutation(ra, dec, false);
    fm.CorrectionAberration(ra, dec, false);
    double azimuth = 0.0, altitude = 0.0;
    fm.EquatorialVersHorizontal(azimuth, altitude, true, lst, ra, dec);

    // When the section is hidden, the markers inside it get no value. They stay as plain words
    // within the HTML comment and do not show.
    fill.show(QStringLiteral("PLANETARIUM"), fm.Planetarium);
    if (fm.Planetarium) {
        FillObserverMarkers(fm, fill, fm.LatitudeObservateur, fm.LongitudeObservateur);
        fill.set(QStringLiteral("ASC_DROITE_APP_DEGRES"), FormatRa(fm, ra));
        fill.set(QStringLiteral("DEC_DROITE_APP_DEGRES"), FormatDegrees(fm, dec));
        fill.set(QStringLiteral("ASC_DROITE_J2000_DEGRES"), FormatRa(fm, p.raJ2000));
        fill.set(QStringLiteral("DEC_DROITE_J2000_DEGRES"), FormatDegrees(fm, p.decJ2000));
        fill.set(QStringLiteral("AZIMUT_DEGRES"), FormatDegrees(fm, azimuth));
        fill.set(QStringLiteral("HAUTEUR_DEGRES"), FormatDegrees(fm, altitude));
        // -1 is no body slot, so the planet is treated as fixed at the corrected ra and dec for
        // the whole day.
        FillRiseTransitSet(fm, fill, -1, ra, dec);
    }
    // Set in both modes, under marker names of their own, so the J2000 place is given even when
    // the planetarium section is hidden.
    fill.set(QStringLiteral("ASC_DROITE_DEGRES"), FormatRa(fm, p.raJ2000));
    fill.set(QStringLiteral("DEC_DROITE_DEGRES"), FormatDegrees(fm, p.decJ2000));

    // Dates need fixed decimals: with the six significant digits of FormatGeneral, 2455123.75
    // would become "2.45512e+06" and lose the day. Here it gives "2455123.75".
    const auto time = [](double value) { return value == -1000.0 ? kMissing : FormatFixed(value, 2); };
    fill.set(QStringLiteral("PLANET_ALTERNATE_NAME"), catalogueText(p.alternateNames));
    fill.set(QStringLiteral("PLANET_MASS"), catalogueNumber(p.mass));
    fill.set(QStringLiteral("PLANET_RADIUS"), catalogueNumber(p.radius));
    fill.set(QStringLiteral("ORBITAL_PERIOD"), catalogueNumber(p.orbitalPeriod));
    fill.set(QStringLiteral("SEMI_MAJOR_AXIS"), catalogueNumber(p.semiMajorAxis));
    fill.set(QStringLiteral("EXCENTRICITE"), catalogueNumber(p.eccentricity));
    fill.set(QStringLiteral("INCLINAISON"), catalogueNumber(p.inclination));
    fill.set(QStringLiteral("PERIAPSE"), catalogueNumber(p.periastronArgument));
    fill.set(QStringLiteral("TPERI"), time(p.periastronTime));
    fill.set(QStringLiteral("TCONJ"), time(p.conjunctionTime));
    fill.set(QStringLiteral("TZERO"), time(p.transitTime));
    fill.set(QStringLiteral("ANGULAR_DISTANCE"), catalogueNumber(p.angularDistance));
    // The year is tested against the same missing mark, but printed as a plain number.
    fill.set(QStringLiteral("DISCOVERY_YEAR"),
             p.discoveryYear == -1000 ? kMissing : QString::number(p.discoveryYear));
    fill.set(QStringLiteral("TCALC"), catalogueNumber(p.calculatedTemperature));
    fill.set(QStringLiteral("TMEAS"), catalogueNumber(p.measuredTemperature));
    fill.set(QStringLiteral("ALBEDO"), catalogueNumber(p.albedo));
    fill.set(QStringLiteral("MOLECULES"), catalogueText(p.molecules));
    fill.set(QStringLiteral("METHOD"), catalogueText(p.detectionMethod));
    fill.set(QStringLiteral("STAR_NAME"), catalogueText(p.starName));
    fill.set(QStringLiteral("M_V"), catalogueNumber(p.magV));
    fill.set(QStringLiteral("M_I"), catalogueNumber(p.magI));
    fill.set(QStringLiteral("M_J"), catalogueNumber(p.magJ));
    fill.set(QStringLiteral("M_H"), catalogueNumber(p.magH));
    fill.set(QStringLiteral("M_K"), catalogueNumber(p.magK));
    fill.set(QStringLiteral("DISTANCE"), catalogueNumber(p.starDistance));
    fill.set(QStringLiteral("SPECTRAL_TYPE"), catalogueText(p.spectralType));
    fill.set(QStringLiteral("STAR_AGE"), catalogueNumber(p.starAge));
    fill.set(QStringLiteral("STAR_MASS"), catalogueNumber(p.starMass));
    fill.set(QStringLiteral("STAR_RADIUS"), catalogueNumber(p.starRadius));
    fill.set(QStringLiteral("STAR_TEFF"), catalogueNumber(p.starTeff));
    fill.set(QStringLiteral("STAR_ALTERNATE_NAME"), catalogueText(p.starAlternateNames));
    // Unlike the catalogue texts above, empty notes stay empty and get no dashes.
    fill.set(QStringLiteral("NOTES"), p.notes);
    FillNotice(fm, fill, notice);
    fill.set(QStringLiteral("ID_EXOPLANETE"), p.name);
    FillDateMarkers(fm, fill);
    return SavePage(fm, fill.apply(text));
}

// The index is checked against the name table itself, so the range follows the table's size.
QString BuildConstellationPage(FileManager &fm, qint64 index, const QString &wikiText)
{
    if (!InList(ConstellationNames, index))
        return QString();
    QString text;
    if (!ReadPageTemplate(fm, QStringLiteral("constellation.html"), text))
        return QString();
    const DefConstellation &c = ConstellationNames[std::size_t(index)];
    PageFill fill;
    // The picture file is found by the Latin name in lower case: "Orion" gives orion.jpg. On a
    // case-sensitive file system the files must be named that way.
    fill.set(QStringLiteral("NOMCONSTELLATION"),
             QUrl::fromLocalFile(fm.RepertoireDonnees + QStringLiteral("/textures/Constellations/") +
                                 c.NomLatin.toLower() + QStringLiteral(".jpg"))
                 .toString());
    // Inserted without escaping, so the caller must pass text that is already cleaned. Escaping it
    // here would show its tags as text.
    fill.setHtml(QStringLiteral("TEXTE2"), wikiText + QStringLiteral("<br><br><br><br><br>"));
    fill.set(QStringLiteral("TEXTE"), TranslateTableText(c.Nom));
    return SavePage(fm, fill.apply(text));
}

// The linking runs as a callback of the sanitizer. What the callback returns is HTML, so it must
// escape each piece of plain text itself.
QString CleanWithArxivLinks(const QString &html)
{
    // The references are linked on the parsed text, never inside a tag or an attribute value, so
    // that the quotes of the link cannot end a value. Identifiers are limited to the characters
    // arXiv uses, so that nothing else can enter the address.
    static const QRegularExpression reference(QStringLiteral("ARVIX:([A-Za-z0-9.\\-/]*)"));
    // Kept outside the callback and captured by reference, so the limit of 200 counts over the
    // whole document and not afresh for each piece of text.
    int links = 0;
    const TextLinker linkArxiv = [&links](const QString &s) {
        QString out;
        qsizetype last = 0;
        auto it = reference.globalMatch(s);
        while (it.hasNext()) {
            const QRegularExpressionMatch m = it.next();
            // The text between two references is copied escaped. "see ARVIX:2101.00001 now" gives
            // "see ", a link reading "arxiv 2101.00001", then " now".
            out += EscapeText(s.mid(last, m.capturedStart() - last));
            const QString id = m.captured(1);
            // A reference with no identifier becomes a single space. Past the limit, the reference
            // stays as plain text, its "ARVIX:" included.
            if (id.isEmpty() || links >= 200) {
                out += id.isEmpty() ? QStringLiteral(" ") : EscapeText(m.captured(0));
            } else {
                ++links;
                out += SafeLink(QStringLiteral("https://arxiv.org/pdf/") + id + QStringLiteral(".pdf"),
                                QStringLiteral("arxiv ") + id);
            }
            last = m.capturedEnd();
        }
        out += EscapeText(s.mid(last));
        return out;
    };
    return SanitizeRemoteHtml(html, linkArxiv);
}

// The text is captured by value, so the task keeps its own copy and the caller's string may go
// away before the work ends.
QFuture<QString> StartCleanWithArxivLinks(const QString &html)
{
    return QtConcurrent::run(QThreadPool::globalInstance(), [html] { return CleanWithArxivLinks(html); });
}

QString BuildDefaultPage(FileManager &fm, const QString &text, const QString &secondText)
{
    // Links of the arXiv list written from the site root are made absolute on the arXiv site.
    QString second = secondText;
    // Done before the cleaning, so that the sanitizer sees the complete addresses.
    second.replace(QStringLiteral("href=\"/"), QStringLiteral("href=\"https://arxiv.org/"));
    return BuildDefaultPageOfCleaned(fm, CleanWithArxivLinks(text), CleanWithArxivLinks(second));
}

QString BuildDefaultPageOfCleaned(FileManager &fm, const QString &text, const QString &secondText)
{
    QString page;
    if (!ReadPageTemplate(fm, QStringLiteral("default.html"), page))
        return QString();
    QString first = text;
    // The message appears only when both texts are empty. If just one is, its place on the page
    // stays blank.
    if (first.isEmpty() && secondText.isEmpty())
        first = EscapeText(TrView("There is no information available about this object..."));
    PageFill fill;
    fill.setHtml(QStringLiteral("TEXTE2"), secondText);
    fill.setHtml(QStringLiteral("TEXTE"), first);
    return fill.apply(page);
}

QString BuildLessonListHtml(const std::vector<DefLessonEntry> &lessons, int language)
{
    QString body;
    for (const DefLessonEntry &e : lessons) {
        // 2 selects French and 3 Spanish; any other language number falls back to English.
        const QString &title = language == 2 ? e.titleFr : language == 3 ? e.titleEs : e.titleEn;
        // A lesson without a title in the chosen language is left out; the English title is not
        // used instead.
        if (title.isEmpty())
            continue;
        // Prepending reverses the list: lessons A, B, C come out as C, B, A. The arg call applies
        // to the translated part alone, so a "%1" in a title is not taken for the link's place.
        body.prepend(QStringLiteral("<p>") + EscapeText(title) +
                     TrView("... <a href='%1'>(read more...)</a></p><br class='clear'><br class='clear'><br "
                            "class='clear'>")
                         .arg(e.link));
    }
    return QStringLiteral(
               "<style>a:link {color: '#8a8afe'; text-decoration: none; } br.clear {  clear: both; } "
               "</style>") +
           body;
}

} // namespace infopages
