// The page-template engine (see PageTemplate.h).
#include "info/PageTemplate.h"

#include "app/Basic.h"
#include "app/LanguageCodes.h"
#include "app/Units.h"
#include "catalogues/FileManager.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <QUrl>

#include <algorithm>
#include <cmath>

namespace infopages
{

// Built on the first call and kept for the program's life, so the reference stays valid. The codes
// stand in the order of the language numbers, English first and the last language included.
const QStringList &LanguageFolders()
{
    static const QStringList folders = [] {
        QStringList codes;
        for (int language = languages::English; language <= languages::Last; ++language)
            codes.append(languages::LanguageCode(language));
        return codes;
    }();
    return folders;
}

// The path starts with a slash because it is appended directly to the data directory. With the
// code "fr" and "default.html" it gives "/html/fr/default.html".
QString TemplatePath(int language, const QString &page)
{
    return QStringLiteral("/html/") + languages::LanguageCode(language) + QLatin1Char('/') + page;
}

// Words the template engine must recognise whole, even on a page that gives them no value.
// "MAGNITUDE M_V" contains a space, so if it were missing here, a page setting only MAGNITUDE or
// M_V would replace half of it. A new marker that contains another one as a separate word belongs
// in this list.
const QStringList &KnownMarkers()
{
    static const QStringList markers = [] {
        QStringList values = {
            // Observer, places, rise/transit/set, distances, date
            "LAT_GEO_DEGRES", "LONG_GEO_DEGRES", "NORDSUD", "ESTOUEST", "ASC_DROITE_APP_DEGRES",
            "DEC_DROITE_APP_DEGRES", "ASC_DROITE_J2000_DEGRES", "DEC_DROITE_J2000_DEGRES", "AZIMUT_DEGRES",
            "HAUTEUR_DEGRES", "HEURE_LEVER", "HEURE_MERIDIEN", "HEURE_COUCHER", "HORIZON_JOURNEE",
            "ASC_DROITE_DEGRES", "DEC_DROITE_DEGRES", "LONG_GEO", "LAT_GEO", "DIST_TERRE_OBJ_UA",
            "DIST_TERRE_OBJ_MKM", "ROTATION_HOURS", "ALBEDO", "REFERENCE1", "REFERENCE2", "REFERENCE3",
            "LONG_HELIO", "LAT_HELIO", "DIST_SOLEIL_UA", "DIST_SOLEIL_MKM", "DIST_OBS_UA", "DIST_OBS_MKM",
            "DIST_OBS_KM", "COORD_X_UA", "COORD_Y_UA", "COORD_Z_UA", "NOTES", "TWO_LINES_1", "TWO_LINES_2",
            "ID_PLANETE", "ID_SONDE", "ID_SATELLITE", "OBS_ASC_DROITE_APP_DEGRES",
            "OBS_DEC_DROITE_APP_DEGRES", "JOUR", "MOIS", "ANNEE", "HEURE", "JJULIEN",
            // Planet pages, probes
            "ARTICLES", "MAG", "SURF_ECLAIREE_POURC", "DIAM_KM", "DIAM_APPARENT_DEG", "NOTICE", "NIMAGES",
            "PHASELUNE", "QUARTIERLUNE", "DATE_LANCEMENT", "FIN_MISSION",
            // Star pages
            "LETTRE_BAYER", "NUMEROFLAMSTEED", "NUMEROBRIGHTSTAR", "NUMEROHENRYDRAPER", "NUMERO_HIPPARCOS",
            "NUMERO_GAIA", "CONSTELLATION", "INDICECOULEUR", "PARALLAXE", "DISTANCE_UA", "DISTANCE_PC",
            "DISTANCE3D_UA", "DISTANCE3D_PC", "PMRA", "PMDEC", "CLASSESPECTRALE", "ID_ETOILE",
            // Deep sky
            "TYPE_OBJET", "CLASSE", "DESCRIPTION", "NOTESCP", "MAGNITUDE M_V", "MAGNITUDE M_B", "DISTANCE",
            "PARALLAX", "REDSHIFT", "MAGNITUDE_SURFACE", "MAGNITUDE", "DIMENSION", "GRANDE_DIMENSION",
            "PETITE_DIMENSION", "ID_CP1", "ID_CP2", "ID_CP", "SOURCES",
            // Exoplanets
            "ID_EXOPLANETE", "PLANET_ALTERNATE_NAME", "PLANET_MASS", "PLANET_RADIUS", "ORBITAL_PERIOD",
            "SEMI_MAJOR_AXIS", "EXCENTRICITE", "INCLINAISON", "PERIAPSE", "TPERI", "TCONJ", "TZERO",
            "ANGULAR_DISTANCE", "DISCOVERY_YEAR", "TCALC", "TMEAS", "MOLECULES", "METHOD", "STAR_NAME", "M_V",
            "M_I", "M_J", "M_H", "M_K", "SPECTRAL_TYPE", "STAR_AGE", "STAR_MASS", "STAR_RADIUS", "STAR_TEFF",
            "STAR_ALTERNATE_NAME",
            // Constellation, default, events, rises, learning and tonight pages
            "NOMCONSTELLATION", "TEXTE2", "TEXTE", "WARNING_MESSAGE", "RESUME_COURS", "EPHEMERIDES"};
        const QStringList sections = {"LUNE",
                                      "NON_SOLEIL",
                                      "NON_TERRE",
                                      "PLANETARIUM",
                                      "SS",
                                      "ORIENTATION",
                                      "HEURE_LEVER",
                                      "HEURE_CULMINATION",
                                      "HEURE_COUCHER",
                                      "TOUTE_LA_JOURNEE",
                                      "AUCUN_PASSAGE",
                                      "PHASE",
                                      "ROTATION",
                                      "ALBEDO",
                                      "REFERENCES",
                                      "NOTICE",
                                      "SONDE",
                                      "BAYER",
                                      "FLAMSTEED",
                                      "BRIGHTSTAR",
                                      "DRAPER",
                                      "HIPPARCOS",
                                      "GAIA",
                                      "CONSTELLATION",
                                      "PARALLAXE",
                                      "MVTPROP",
                                      "CLASSESPECTRALE",
                                      "NOM",
                                      "MAGNITUDE_M_V",
                                      "MAGNITUDE_M_B",
                                      "DISTANCE",
                                      "PARALLAX",
                                      "REDSHIFT",
                                      "MAGNITUDE_SURFACE",
                                      "MAGNITUDE",
                                      "TAILLE2",
                                      "TAILLE",
                                      "NOM2"};
        // Each section name yields an opening and a closing word: LUNE gives BALISE_LUNE_DEBUT and
        // BALISE_LUNE_FIN. The prefix lets a name such as NOTICE serve both as a section and as a
        // value.
        for (const QString &s : sections)
            values << QStringLiteral("BALISE_%1_DEBUT").arg(s) << QStringLiteral("BALISE_%1_FIN").arg(s);
        return values;
    }();
    return markers;
}

// One pass over the source, so the "&" of an entity just written is not escaped again. Text that
// is already escaped does get escaped twice: "&amp;" becomes "&amp;amp;". Both kinds of quote are
// covered, so the result also fits inside an attribute value.
QString EscapeText(const QString &text)
{
    QString out;
    out.reserve(text.size() + text.size() / 8);
    for (const QChar c : text) {
        switch (c.unicode()) {
        case '&':
            out += QLatin1String("&amp;");
            break;
        case '<':
            out += QLatin1String("&lt;");
            break;
        case '>':
            out += QLatin1String("&gt;");
            break;
        case '"':
            out += QLatin1String("&quot;");
            break;
        case '\'':
            out += QLatin1String("&#39;");
            break;
        default:
            out += c;
        }
    }
    return out;
}

// A relative address has no scheme and is refused, as is an address without a host.
bool IsWebAddress(const QString &url)
{
    const QUrl u(url.trimmed(), QUrl::StrictMode);
    const QString scheme = u.scheme().toLower();
    return u.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https")) &&
           !u.host().isEmpty();
}

// When the address is refused the text is still shown, escaped, only without a link. Callers pass
// raw text, since both parts are escaped here.
QString SafeLink(const QString &url, const QString &text)
{
    if (!IsWebAddress(url))
        return EscapeText(text);
    const QString address = QUrl(url.trimmed(), QUrl::StrictMode).toString(QUrl::FullyEncoded);
    // Both values go in with one arg call. In two calls, an encoded "%2F" in the address would be
    // read as the place %2 and the text would land inside the address.
    return QStringLiteral("<a href=\"%1\">%2</a>").arg(EscapeText(address), EscapeText(text));
}

// Six significant digits, without trailing zeros and with an exponent for large values: 0.05 gives
// "0.05" and 1234567 gives "1.23457e+06".
QString FormatGeneral(double value)
{
    return QString::number(value, 'g', 6);
}

QString FormatFixed(double value, int decimals)
{
    return QString::number(value, 'f', decimals);
}

// For plain text. It goes through setHtml, so the rule that the first value stays holds for both.
bool PageFill::set(const QString &marker, const QString &text)
{
    return setHtml(marker, EscapeText(text));
}

// The first value given to a marker stays; a later one is refused with false. The order of the
// calls therefore matters when two helpers fill the same marker. The HTML is stored as it is, so
// cleaning it is the caller's task.
bool PageFill::setHtml(const QString &marker, const QString &html)
{
    if (values.contains(marker))
        return false;
    values.insert(marker, Entry{html, Kind::Value});
    return true;
}

bool PageFill::show(const QString &name, bool shown)
{
    const QString open = QStringLiteral("BALISE_%1_DEBUT").arg(name);
    const QString close = QStringLiteral("BALISE_%1_FIN").arg(name);
    // If either word is already taken, neither is stored, so a section never ends up with an
    // opening and a closing that disagree.
    if (values.contains(open) || values.contains(close))
        return false;
    values.insert(open, Entry{QString(), shown ? Kind::Shown : Kind::OpenHidden});
    values.insert(close, Entry{QString(), shown ? Kind::Shown : Kind::CloseHidden});
    return true;
}

// Looking at the opening word is enough, because show stores both words or none.
bool PageFill::decided(const QString &section) const
{
    return values.contains(QStringLiteral("BALISE_%1_DEBUT").arg(section));
}

namespace
{

// Characters of marker words: a marker never starts or ends next to one of them, so that an
// upper-case word that merely contains a marker (MAGNETIC, LAT_GEO_DEGRES) is never cut.
bool isWordChar(QChar c)
{
    // Only capitals, digits and the underscore count. TEXTE is not found in TEXTE2, but a
    // lower-case letter next to a marker does not protect it.
    const char16_t u = c.unicode();
    return (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9') || u == '_';
}

// "--" never stands inside a hidden part: it would end the comment (or be invalid in it).
void appendHidden(QString &out, QStringView text)
{
    // The test looks at the end of the output, not of this piece, so it also parts hyphens that
    // meet across two pieces or follow the opening "<!--". "a--b" becomes "a- -b".
    for (const QChar c : text) {
        if (c == QLatin1Char('-') && out.endsWith(QLatin1Char('-')))
            out += QLatin1Char(' ');
        out += c;
    }
}

} // namespace

// Walks the template once from left to right. Inserted values are not scanned again, so a marker
// word that occurs in a note or a catalogue text stays as text.
QString PageFill::apply(const QString &templateText) const
{
    // Candidate marker words by first character, longest first.
    QHash<QChar, QList<QString>> byFirst;
    const auto add = [&byFirst](const QString &m) {
        if (m.isEmpty())
            return;
        // front needs a non-empty word, hence the test above. The duplicate check matters because
        // most filled markers are also in the known list.
        QList<QString> &list = byFirst[m.front()];
        if (!list.contains(m))
            list.append(m);
    };
    for (const QString &m : KnownMarkers())
        add(m);
    // Words that were filled but are not in the known list are added too, so they are replaced as
    // well.
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        add(it.key());
    // Longest first, so that the first match is the longest one. Words of equal length cannot both
    // match at one place, so their order has no effect.
    for (auto it = byFirst.begin(); it != byFirst.end(); ++it)
        std::stable_sort(it->begin(), it->end(),
                         [](const QString &a, const QString &b) { return a.size() > b.size(); });

    const QStringView text(templateText);
    QString out;
    out.reserve(templateText.size() + templateText.size() / 2);
    // Counts the hidden sections open at this point. HTML comments do not nest, so only the
    // outermost section writes the comment marks.
    int hiddenDepth = 0;
    // Template text before this position has been dealt with; from here to i it is still waiting
    // to be copied.
    qsizetype literalStart = 0;
    const auto flushLiteral = [&](qsizetype end) {
        const QStringView chunk = text.mid(literalStart, end - literalStart);
        if (hiddenDepth > 0)
            appendHidden(out, chunk);
        else
            out += chunk;
    };
    qsizetype i = 0;
    while (i < text.size()) {
        const QChar c = text[i];
        const auto candidates = byFirst.constFind(c);
        if (candidates == byFirst.cend() || (i > 0 && isWordChar(text[i - 1]))) {
            ++i;
            continue;
        }
        const QString *found = nullptr;
        // A candidate must match in full and end at the text's end or before a character that is
        // not a marker character. The test on the character before it was made above.
        for (const QString &m : *candidates) {
            const qsizetype end = i + m.size();
            if (end <= text.size() && text.mid(i, m.size()) == m &&
                (end == text.size() || !isWordChar(text[end]))) {
                found = &m;
                break;
            }
        }
        if (!found) {
            ++i;
            continue;
        }
        const auto value = values.constFind(*found);
        if (value == values.cend()) {
            // A marker without a value stays as it is.
            i += found->size();
            // The whole word is skipped, so no shorter marker is found inside it. literalStart
            // does not move, so the word goes out with the next literal piece.
            continue;
        }
        // The waiting text is written before the marker takes effect, because it belongs to the
        // shown or hidden state that held before the marker.
        flushLiteral(i);
        switch (value->kind) {
        case Kind::Value:
            // A value inside a hidden section is still written, but with its double hyphens
            // parted, as one of them could end the comment early.
            if (hiddenDepth > 0)
                appendHidden(out, value->text);
            else
                out += value->text;
            break;
        case Kind::Shown:
            break;
        case Kind::OpenHidden:
            // Two nested hidden sections take the depth 0, 1, 2, 1, 0: the comment opens at the
            // first step and closes at the last.
            if (hiddenDepth++ == 0)
                out += QLatin1String("<!--");
            break;
        case Kind::CloseHidden:
            // A closing word without an open hidden section writes nothing and does not take the
            // depth below 0.
            if (hiddenDepth > 0 && --hiddenDepth == 0)
                out += QLatin1String("-->");
            break;
        }
        i += found->size();
        literalStart = i;
    }
    flushLiteral(text.size());
    // A hidden section that the template does not close runs to the end of the page, and its
    // comment is ended here.
    if (hiddenDepth > 0)
        out += QLatin1String("-->");
    return out;
}

// Reads the template of the current language. On failure it leaves a trace and returns false, and
// the page builders then return an empty text.
bool ReadPageTemplate(FileManager &fm, const QString &page, QString &text)
{
    const QString path = TemplatePath(fm.Language, page);
    if (!fm.ReadTextFile(fm.RepertoireDonnees, path, text)) {
        Basic().Trace(QStringLiteral("Error: Failed to open the %1 file").arg(fm.RepertoireDonnees + path));
        return false;
    }
    return true;
}

// Returns the page it was given, so a builder can end with this call. A failed write gives an
// empty text, which callers take as no page, even though the page itself was built.
QString SavePage(FileManager &fm, const QString &page)
{
    const QString path = QStringLiteral("/html/index.html");
    if (!fm.WriteTextFile(fm.RepertoireDonnees, path, page)) {
        Basic().Trace(QStringLiteral("Error: Failed to save the %1 file").arg(fm.RepertoireDonnees + path));
        return QString();
    }
    return page;
}

// The context name has to match the one in the translation files. Qt returns the source text when
// it finds no translation.
QString TrView(const char *text)
{
    return QCoreApplication::translate("QOrvalon3View", text);
}

QString TrObject(const char *text)
{
    return QCoreApplication::translate("QObject", text);
}

// Takes radians and passes degrees on. It differs from FormatDegrees only in the second argument,
// true for a right ascension.
QString FormatRa(const CalculsAstronomiques &c, double radians)
{
    return c.FormaterAngle(radians * units::RadiansToDegrees, true, false);
}

QString FormatDegrees(const CalculsAstronomiques &c, double radians)
{
    return c.FormaterAngle(radians * units::RadiansToDegrees, false, false);
}

// The angle is folded before the conversion; a day angle of pi is passed on as 180 degrees.
QString FormatEventTime(const CalculsAstronomiques &c, double dayAngle)
{
    const double t = units::FoldTwoPi(dayAngle);
    return c.FormaterHeure(t * units::RadiansToDegrees, true, false);
}

// A file address rather than a bare path, because it ends up in the HTML of the notice.
QString NoticeImagesAddress(const FileManager &fm)
{
    return QUrl::fromLocalFile(fm.RepertoireDonnees + QStringLiteral("/textures/notices")).toString();
}

// The images address goes in after the cleaning, so the sanitizer does not examine it. It has to
// be put in here, because PageFill::apply does not look for markers inside an inserted notice.
QString PrepareNotice(const QString &notice, const QString &imagesAddress)
{
    QString text = SanitizeRemoteHtml(notice);
    text.replace(QLatin1String("NIMAGES"), imagesAddress);
    return text;
}

QString PrepareNotice(const FileManager &fm, const QString &notice)
{
    return PrepareNotice(notice, NoticeImagesAddress(fm));
}

} // namespace infopages
