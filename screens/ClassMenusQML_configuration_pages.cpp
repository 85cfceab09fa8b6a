// Page blocks of the configuration controller for the sky, solar-system,
// catalogue, 3D, option, sky-survey and animation pages: each changed value
// goes into its setting, converted and corrected, with the texts the page
// shows written back.
#include "app/LanguageCodes.h"
#include "app/OpenGLProbe.h"
#include "screens/ConfigurationPageReader.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <optional>

namespace configuration
{

using F = FileManager;

namespace
{

// The entry the page picked in a list of records: a changed index within the list stores the
// record's name into the setting.
template <typename Records>
void StorePickedName(PageReader &p, const char *property, const Records &records, FileManager &s,
                     void (FileManager::*store)(const QString &))
{
    if (!p.Changed(property))
        return;
    const int index = p.Value(property).toInt();
    if (index >= 0 && std::size_t(index) < records.size()) {
        (s.*store)(records[std::size_t(index)].name);
        p.MarkStored();
    }
}

// A list of the languages of names: the page counts its entries from 0, the setting from 1. None when
// the list did not change.
std::optional<qint32> PickedNamesLanguage(PageReader &p, const char *property)
{
    if (!p.Changed(property))
        return std::nullopt;
    p.MarkStored();
    return p.Value(property).toInt() + 1;
}

// A switch of the page that sets a flag of the view through store, when the view gave one.
void StoreViewFlag(PageReader &p, const char *property, const std::function<void(bool)> &store)
{
    if (p.Changed(property) && store) {
        store(p.Value(property).toBool());
        p.MarkStored();
    }
}

void StoreViewFlag(PageReader &p, const char *property, bool *flag)
{
    StoreViewFlag(p, property, flag ? std::function<void(bool)>([flag](bool on) { *flag = on; }) : nullptr);
}

} // namespace

void PlainPage(PageBlock &b)
{
    b.page.CopyPageSettings(b.settings);
}

void ConstellationsPage(PageBlock &b)
{
    b.page.CopyPageSettings(b.settings);
    if (const std::optional<qint32> language = PickedNamesLanguage(b.page, "currentIndexNomsConst"))
        b.settings.ConstellationsLanguage = *language;
}

void StarsPage(PageBlock &b)
{
    PageReader &p = b.page;
    FileManager &s = b.settings;
    p.CopyPageSettings(s);
    if (const std::optional<qint32> language = PickedNamesLanguage(p, "currentIndexNomsEtoiles"))
        s.SetStarsNamesLanguage(*language);
    bool numbers = p.first;
    bool contrastChanged = false;
    for (const auto &row :
         {std::pair<const char *, float F::*>{"magnitude_limite", &F::MagnitudeLimiteEtoiles},
          {"magnitude0", &F::Magnitude0},
          {"etoiles_contraste", &F::ContrasteEtoiles},
          {"etoiles_contraste_couleurs", &F::ContrasteCouleursEtoiles}})
        if (p.Changed(row.first)) {
            s.*(row.second) = float(p.Value(row.first).toDouble());
            p.MarkStored();
            numbers = true;
            contrastChanged = contrastChanged || row.second == &F::ContrasteEtoiles;
        }
    // The value texts follow the sliders; the contrast setting holds 1.5 minus the slider's value.
    if (numbers) {
        const double contrast = p.Value("etoiles_contraste").toDouble();
        p.Write("texte_valeur_magnitude_limite",
                QStringLiteral("%1").arg(qint64(p.Value("magnitude_limite").toDouble()), 0, 10));
        p.Write("texte_valeur_magnitude0",
                QStringLiteral("%1").arg(qint64(p.Value("magnitude0").toDouble()), 0, 10));
        p.Write("texte_valeur_contraste", QStringLiteral("%1").arg(contrast, 0, 'f', 2));
        p.Write("texte_valeur_contraste_couleurs",
                QStringLiteral("%1").arg(p.Value("etoiles_contraste_couleurs").toDouble(), 0, 'f', 2));
    }
    // The setting holds the inverse of the contrast slider (slider 1.2 stores 0.3).
    if (contrastChanged)
        s.ContrasteEtoiles = float(1.5 - double(s.ContrasteEtoiles));
    StorePickedName(p, "liste_images_index_etoiles", s.EtoilesDef, s, &FileManager::SetStarPicture);
}

void LandscapesPage(PageBlock &b)
{
    PageReader &p = b.page;
    FileManager &s = b.settings;
    p.CopyPageSettings(s);
    StorePickedName(p, "liste_index_paysages", s.PaysagesDef, s, &FileManager::SetLandscapePath);
}

void PlanetariumParametersPage(PageBlock &b)
{
    PageReader &p = b.page;
    FileManager &s = b.settings;
    p.CopyPageSettings(s);
    // Scale factors below 1 are stored as 1; the page keeps what it shows.
    for (const auto &row : {std::pair<const char *, qint32 F::*>{"facteur_lune", &F::facteur_lune},
                            {"facteur_soleil", &F::facteur_soleil}})
        if (p.Changed(row.first)) {
            s.*(row.second) = std::max(1, p.Value(row.first).toInt());
            p.MarkStored();
        }
}

void PlanetsPage(PageBlock &b)
{
    PageReader &p = b.page;
    FileManager &s = b.settings;
    const bool namesChanged = p.Changed("planetes");
    const bool locationsChanged = p.Changed("locations");
    if (namesChanged || locationsChanged) {
        const bool names = p.Value("planetes").toBool();
        s.SetPlanetsNames(names ? 1 : 0);
        if (!names)
            p.Write("locations", false); // surface locations need the names
        if (p.Value("locations").toBool() && s.PlanetsNames != 0)
            s.SetPlanetsNames(2);
        p.MarkStored();
    }
    if (p.Changed("orbites")) {
        s.SetOrbitsShown(p.Value("orbites").toBool());
        p.MarkStored();
    }
    p.CopyPageSettings(s);
}

void Display3DPage(PageBlock &b)
{
    PageReader &p = b.page;
    FileManager &s = b.settings;
    p.CopyPageSettings(s);
    StoreViewFlag(p, "wireframe", b.values.wireframe);
    if (p.Changed("fps_limit")) {
        // A negative limit is shown as 0; a number beyond the int range or no number gives 0. Above
        // 1000 frames a second the graphics timer would run without a pause: 1000 is kept and shown.
        constexpr qlonglong HighestLimit = 1000;
        bool fits = false;
        const qlonglong limit = p.Value("fps_limit").toString().toLongLong(&fits, 10);
        fits = fits && limit >= std::numeric_limits<int>::min() && limit <= std::numeric_limits<int>::max();
        s.SetFpsLimit(fits && limit > 0 ? qint32(std::min(limit, HighestLimit)) : 0);
        if (fits && limit < 0)
            p.Write("fps_limit", QStringLiteral("0"));
        else if (fits && limit > HighestLimit)
            p.Write("fps_limit", QString::number(HighestLimit));
        p.MarkStored();
    }
    if (p.Changed("currentBuffer")) {
        s.Buffer = p.Value("currentBuffer").toString();
        for (const char *word : {"DefaultSwapBehavior", "SingleBuffer", "DoubleBuffer", "TripleBuffer"})
            if (s.Buffer == Tr(word)) {
                s.Buffer = QString::fromLatin1(word);
                break;
            }
        p.MarkStored();
    }
    // A combo that shows no entry (a stored count outside its list) posts no text: the count stays.
    if (p.Changed("currentMultisampling") && !p.Value("currentMultisampling").toString().isEmpty()) {
        s.SetMultisampling(p.Value("currentMultisampling").toString());
        p.MarkStored();
    }
    if (p.Changed("currentIndexGLVersion")) {
        const QStringList ids = OpenGLVersionMenuIds();
        const int index = p.Value("currentIndexGLVersion").toInt();
        s.OpenGLVersion = index >= 0 && index < ids.size() ? ids.at(index) : QStringLiteral("auto");
        p.MarkStored();
    }
}

void OptionsPage(PageBlock &b)
{
    PageReader &p = b.page;
    FileManager &s = b.settings;
    if (p.Changed("currentMode")) {
        const int index = p.Value("currentMode").toInt();
        s.SetMenuMode(index >= 0 && index <= 7 ? index + 1 : 3);
        p.MarkStored();
    }
    if (p.Changed("currentLanguage")) {
        // The list shows the languages offered; an entry outside it gives English.
        const int index = p.Value("currentLanguage").toInt();
        s.SetLanguage(languages::LanguageOfCode(p.Value("languageList").toStringList().value(index)));
        p.MarkStored();
    }
    p.CopyPageSettings(s);
    if (p.Changed("animation_fenetres")) {
        s.SetBoxAnimation(p.Value("animation_fenetres").toBool());
        b.menus.boxAnimation = s.animation_fenetres;
        p.MarkStored();
    }
    p.Copy<double>(s, {{"scale_box", &F::scale_box}}, [](const QVariant &v) { return v.toDouble(); });
}

void SkySurveyPage(PageBlock &b)
{
    PageReader &p = b.page;
    FileManager &s = b.settings;
    p.CopyPageSettings(s);
    const bool serverChanged = p.Changed("currentServer");
    const QString server = p.Value("currentServer").toString();
    // The image types of the chosen server (the last entry of that name), up to the first empty name.
    if ((serverChanged || p.first) && b.values.skySurveyServers) {
        bool found = false;
        QStringList types;
        for (const DefDSS &entry : *b.values.skySurveyServers) {
            if (entry.server != server)
                continue;
            found = true;
            types.clear();
            for (const DefDSSImageType &type : entry.types) {
                if (type.name.isEmpty())
                    break;
                types << type.name;
            }
        }
        if (found)
            p.Write("dss_types", types);
    }
    const bool typeChanged = p.Changed("currentType");
    if (serverChanged || typeChanged) {
        s.DssServer = server;
        s.DssMode = p.Value("currentType").toString();
        p.MarkStored();
    }
}

void AnimationPage(PageBlock &b)
{
    PageReader &p = b.page;
    FileManager &s = b.settings;
    p.CopyPageSettings(s);
    StoreViewFlag(p, "inv_time", b.values.setInverseTime);
    // The rate text is read only when the user finished an edit ("Set" follows it): the text the
    // program writes after a step shows six digits and must not round the rate it shows. The rate
    // stays within 0 to 10 000 000 and the page shows the corrected value.
    constexpr double Highest = 10000000.0;
    // A rate command of the page is served in this tick: the new rate is saved with the settings.
    const QString command = p.Value("commande_animation").toString();
    if (!command.isEmpty())
        p.MarkStored();
    if (command == QLatin1String("Set")) {
        const double factor = p.Value("animation_x").toString().toDouble();
        if (!std::isfinite(factor) || factor < 0.0) {
            s.SetTimeRate(0.0);
            p.Write("animation_x", QStringLiteral("0"));
        } else if (factor > Highest) {
            s.SetTimeRate(Highest);
            p.Write("animation_x", QStringLiteral("10000000"));
        } else {
            s.SetTimeRate(factor);
        }
        p.MarkStored();
    } else if (!(s.timeRate >= 0.0)) {
        s.SetTimeRate(0.0);
        p.Write("animation_x", QStringLiteral("0"));
        p.MarkStored();
    } else if (s.timeRate > Highest) {
        s.SetTimeRate(Highest);
        p.Write("animation_x", QStringLiteral("10000000"));
        p.MarkStored();
    }
}

// The camera page's values: the activation is the view's camera flag (not stored); the inversion,
// field of view, brightness and azimuth correction are the "Camera" settings.
void CameraPage(PageBlock &b)
{
    PageReader &p = b.page;
    FileManager &s = b.settings;
    StoreViewFlag(p, "activer_camera", b.values.cameraBackground);
    p.CopyPageSettings(s);
}

} // namespace configuration
