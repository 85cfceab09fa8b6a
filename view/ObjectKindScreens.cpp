/*
 * Describes how the view treats each kind of object through one constant table, with a row of
 * functions, member pointers and flags per kind. Code that holds a TYPE asks Of for its row and
 * uses what it finds there, so kinds differ by data and not by branches spread over the program.
 * The small templates adapt page builders and record lists to the signatures the rows expect. A
 * compile-time check refuses a table in which a kind has no row or a rule lacks the data it reads.
 * PickedObject finds its index through the same rows.
 */
#include "view/ObjectKindScreens.h"

#include "astro/KindRows.h"
#include "info/ObjectPages.h"
#include "view/Orvalon3View.h"

namespace kindscreens
{
namespace
{

// The object pages built from the record alone, and those that carry the selected object's notice.
template <QString (*Build)(FileManager &, qint64)> QString pageOf(QOrvalon3View &view, qint64 index, qint32)
{
    // The builder is a template argument, so each use makes a plain function whose address can
    // stand in a constant row. The view itself is passed as the FileManager, and the last
    // parameter is ignored: it is there to fit the signature that the page field expects.
    return Build(view, index);
}
// Same adapter for builders that also take a notice. The notice is read from the view when the
// page is built and describes the object selected at that moment; it is not looked up from index.
// A caller that builds a page for some other record therefore still gets the current selection's
// notice.
template <QString (*Build)(FileManager &, qint64, const QString &)>
QString pageWithNotice(QOrvalon3View &view, qint64 index, qint32)
{
    return Build(view, index, view.SelectedObjectNotice());
}

// The horizontal place of date of the record n of a list, and of a body of the ephemeris.
template <auto List>
bool recordHorizontal(const QOrvalon3View &view, qint64 n, double &azimuth, double &altitude)
{
    // List is a pointer to a member of the view, so recordHorizontal<&QOrvalon3View::Cometes>
    // reads the comets and the asteroid row reads Asteroides with the same code. The reference
    // avoids copying the whole list for one lookup. A list used here needs records with azimuth
    // and altitude fields.
    const auto &records = view.*List;
    // The cast turns a negative n into a very large number, so one comparison rejects both ends:
    // with 3 records, 2 passes while 3 and -1 fail. On false the two outputs keep their earlier
    // values, so the caller has to test the result before using them.
    if (std::size_t(n) >= records.size())
        return false;
    // Copied as stored, with no computation: the place is as recent as the last update of the
    // record.
    azimuth = records[std::size_t(n)].azimuth;
    altitude = records[std::size_t(n)].altitude;
    return true;
}
// Bodies need their own function because Planete names these fields Azimut and Hauteur, which the
// template above cannot read. The signature is the same, so the body row can put it in
// markerHorizontal like the others.
bool bodyHorizontal(const QOrvalon3View &view, qint64 n, double &azimuth, double &altitude)
{
    // Slot 40 is the last one accepted: 41 returns false and leaves the outputs as they were.
    if (n > 40)
        return false;
    azimuth = view.Planete[std::size_t(n)].Azimut;
    altitude = view.Planete[std::size_t(n)].Hauteur;
    return true;
}

// The label under the pointer: the name of the record of that kind the picked index names.
template <TYPE Kind> QString namedAt(const QOrvalon3View &view, const frame::PointerPick &pick)
{
    // The kind comes from the template argument and not from the pick, which supplies the index
    // alone. The space probe row relies on this: it uses namedAt<TYPE_ADDITIONAL_OBJECT>, so a
    // picked probe gets its label from the additional objects.
    return view.ObjectOfKind(Kind, pick.index).name;
}

// Kinds the picking hands over without a page or a menu of their own get the navigation 3D lock entry,
// as every kind but the deep-sky objects and the constellations does.
constexpr Row kNoRow{.kind = TYPE_NONE, .navigationLockEntry = true};

// The fields of a row must be written in the order Row declares them, as designated initializers
// require, and those left out take Row's defaults. An absent function or member pointer means the
// kind lacks that feature, so code reading a row tests it first, as indexOfKind does with
// pickedIndex. The journey scale also decides InStarFrame, so changing it affects more than the
// journey. To add a kind, give it a row here; when a flag depends on other fields, set those in
// the same row or RowsComplete stops the build.
constexpr Row kRows[] = {
    // Nothing picked (and no lock).
    {.kind = TYPE_NONE, .navigationLockEntry = true, .pickedNothing = true},
    {.kind = TYPE_STAR,
     .pickedIndex = &PickedObject::star3D,
     .pickedIndexElse = &PickedObject::star,
     .page = StarPage,
     .shownName = StarName,
     .category = "starhd",
     .noticeInPlanetarium = true,
     .infosAsks = StarInfosAsks,
     .biblioAsks = StarBiblioAsks,
     .menuTitle = StarMenuTitle,
     .recordPlace = StarRecordPlace,
     .navigationLockEntry = true,
     .planetariumLockStores = true,
     .choiceShowsPointer = true,
     .journeyPreparation = StarJourneyPreparation,
     .menuIndex = StarMenuIndex,
     .journey = {.scale = JourneyScale::Star,
                 .startLine = "Going to star...",
                 .endError = "ERROR: problem with the Etoiles3D array - QOrvalon3View::EndJourney",
                 .targetError =
                     "ERROR: problem with the Etoiles3D array - VoyagerVers module - QOrvalon3View::updated",
                 .followBefore = "ERROR: problem with the Etoiles3D array - QOrvalon3View::updated",
                 .followAfter = "ERROR: problem with the Etoiles3D array QOrvalon3View::updated",
                 .place = StarJourneyPlace,
                 .arrive = StarArrival},
     .lockText = StarLockText,
     .pointerLabel = StarPointerLabel,
     .markerAtLockPointer = true,
     .camera = {.starPace = true, .centreApproach = true, .keepsApproach = true},
     .lockPlace = StarLockPlace,
     .longPauseSteps = true,
     .lessonName = StarLessonName},
    {.kind = TYPE_GAIA_PART2_STAR,
     .pickedIndex = &PickedObject::star2,
     .page = pageOf<infopages::BuildGaiaPart2StarPage>,
     .menuTitle = GaiaStarMenuTitle,
     .recordPlace = FactsRecordPlace,
     .navigationLockEntry = true,
     .planetariumLockStores = true,
     .choiceShowsPointer = true,
     .markerAtLockPointer = true,
     .lockPlace = GaiaPart2StarLockPlace},
    {.kind = TYPE_GAIA_PART3_STAR,
     .pickedIndex = &PickedObject::star3,
     .page = pageOf<infopages::BuildGaiaPart3StarPage>,
     .menuTitle = GaiaStarMenuTitle,
     .recordPlace = FactsRecordPlace,
     .navigationLockEntry = true,
     .planetariumLockStores = true,
     .choiceShowsPointer = true,
     .markerAtLockPointer = true,
     .lockPlace = GaiaPart3StarLockPlace},
    {.kind = TYPE_TILE_STAR,
     .pickedIndex = &PickedObject::tileStar,
     .page = TileStarPage,
     .navigationLockEntry = true,
     .planetariumLockStores = true,
     .lockNamesTile = true,
     .choiceShowsPointer = true,
     .markerAtLockPointer = true},
    {.kind = TYPE_BODY,
     .pickedIndex = &PickedObject::body,
     .page = pageWithNotice<infopages::BuildPlanetPage>,
     .category = "planets",
     .infosAsks = BodyInfosAsks,
     .biblioAsks = BodyBiblioAsks,
     .englishName = BodyEnglishName,
     .menuTitle = BodyMenuTitle,
     .navigationLockEntry = true,
     .planetariumLockStores = true,
     .choiceShowsPointer = true,
     .journeyPreparation = BodyJourneyPreparation,
     .journey = {.scale = JourneyScale::SolarSystem,
                 .startLine = "Going to planet...",
                 .endError = "ERROR: problem with the Planets array  - QOrvalon3View::EndJourney",
                 .targetError =
                     "ERROR: problem with the Planets array - VoyagerVers module - QOrvalon3View::updated",
                 .followBefore = "ERROR: problem with the Planets array - QOrvalon3View::updated",
                 .followAfter = "ERROR: problem with the Planets arraye - QOrvalon3View::updated",
                 .place = BodyJourneyPlace,
                 .arrive = BodyArrival,
                 .follow = BodyFollow,
                 .keepsTargetDistance = true,
                 .holdsModelLoads = true},
     .lockText = BodyLockText,
     .pointerLabel = namedAt<TYPE_BODY>,
     .markerHorizontal = bodyHorizontal,
     .landscapeFromRecord = true,
     .lockedDistances = BodyDistances,
     .camera = {.centreApproach = true,
                .groundFloor = true,
                .keepsApproach = true,
                .orbitBySize = true,
                .orbitRadius = true},
     .lockPlace = BodyLockPlace},
    {.kind = TYPE_SPACE_PROBE, .navigationLockEntry = true, .pointerLabel = namedAt<TYPE_ADDITIONAL_OBJECT>},
    {.kind = TYPE_ASTEROID,
     .pickedIndex = &PickedObject::asteroid,
     .page = pageWithNotice<infopages::BuildAsteroidPage>,
     .category = "asteroids",
     .infosAsks = RecordNameInfosAsks,
     .biblioAsks = RecordNameBiblioAsks,
     .menuTitle = MinorBodyMenuTitle,
     .recordPlace = AsteroidRecordPlace,
     .navigationLockEntry = true,
     .planetariumLockStores = true,
     .choiceShowsPointer = true,
     .journeyPreparation = AsteroidJourneyPreparation,
     .journey = {.scale = JourneyScale::SolarSystem,
                 .startLine = "Going to asteroid...",
                 .endError = "ERROR: problem with the Asteroids array- QOrvalon3View::EndJourney",
                 .targetError =
                     "ERROR: problem with the Asteroids array - VoyagerVers module - QOrvalon3View::updated",
                 .followBefore = "ERROR: problem with the Asteroids array- QOrvalon3View::updated",
                 .followAfter = "ERROR: problem with the Asteroids array - QOrvalon3View::updated",
                 .place = AsteroidJourneyPlace,
                 .arrive = AsteroidArrival,
                 .follow = AsteroidFollow},
     .lockText = RecordLockText,
     .pointerLabel = namedAt<TYPE_ASTEROID>,
     .markerHorizontal = recordHorizontal<&QOrvalon3View::Asteroides>,
     .lockedDistances = AsteroidDistances,
     .lockPlace = AsteroidLockPlace,
     .sceneSkyAngles = AsteroidSkyAngles,
     .lockPointerRefracted = true},
    {.kind = TYPE_SHAPED_MOON, .navigationLockEntry = true},
    {.kind = TYPE_COMET,
     .pickedIndex = &PickedObject::comet,
     .page = pageWithNotice<infopages::BuildCometPage>,
     .category = "comets",
     .infosAsks = RecordNameInfosAsks,
     .biblioAsks = RecordNameBiblioAsks,
     .menuTitle = MinorBodyMenuTitle,
     .recordPlace = CometRecordPlace,
     .navigationLockEntry = true,
     .planetariumLockStores = true,
     .choiceShowsPointer = true,
     .journeyPreparation = CometJourneyPreparation,
     .journey = {.scale = JourneyScale::SolarSystem,
                 .startLine = "Going to comet...",
                 .endError = "ERROR: problem with the Comets array - QOrvalon3View::EndJourney",
                 .targetError =
                     "ERROR: problem with the Comets array - VoyagerVers module - QOrvalon3View::updated",
                 .followBefore = "ERROR: problem with the Comets array - QOrvalon3View::updated",
                 .followAfter = "ERROR: problem with the Comets arrays - QOrvalon3View::updated",
                 .place = CometJourneyPlace,
                 .arrive = CometArrival,
                 .follow = CometFollow},
     .lockText = RecordLockText,
     .pointerLabel = namedAt<TYPE_COMET>,
     .markerHorizontal = recordHorizontal<&QOrvalon3View::Cometes>,
     .lockedDistances = CometDistances,
     .lockPlace = CometLockPlace,
     .sceneSkyAngles = CometSkyAngles,
     .lockPointerRefracted = true},
    {.kind = TYPE_EXOPLANET,
     .pickedIndex = &PickedObject::exoplanet,
     .page = pageWithNotice<infopages::BuildExoplanetPage>,
     .category = "exoplanetes",
     .menuTitle = ExoplanetMenuTitle,
     .navigationLockEntry = true,
     .planetariumLockStores = true,
     .lockText = ExoplanetLockText,
     .pointerLabel = namedAt<TYPE_EXOPLANET>,
     .markerHorizontal = recordHorizontal<&QOrvalon3View::Exoplanetes>,
     .lockPlace = ExoplanetLockPlace},
    {.kind = TYPE_COSMIC_FLOW_GALAXY,
     .pickedIndex = &PickedObject::galaxy,
     .page = GalaxyPage,
     .menuTitle = GalaxyMenuTitle,
     .navigationLockEntry = true,
     .journeyPreparation = GalaxyJourneyPreparation,
     .journey =
         {.scale = JourneyScale::Galaxy,
          .startLine = "Going to galaxy...",
          .endError = "ERROR: problem with the CasmicFlows array - QOrvalon3View::EndJourney",
          .targetError =
              "ERROR: problem with the CosmicFlows array - VoyagerVers module - QOrvalon3View::updated",
          .followBefore = "ERROR: problem with the CosmicFlows array- QOrvalon3View::updated",
          .followAfter = "ERROR: problem with the CosmicFlows array - QOrvalon3View::updated",
          .place = GalaxyJourneyPlace,
          .arrive = GalaxyArrival},
     .lockText = GalaxyLockText,
     .pointerLabel = namedAt<TYPE_COSMIC_FLOW_GALAXY>,
     .lockedDistances = GalaxyDistances,
     .camera = {.galaxyPace = true}},
    {.kind = TYPE_ADDITIONAL_OBJECT,
     .pickedIndex = &PickedObject::objetSup,
     .page = pageWithNotice<infopages::BuildProbePage>,
     .category = "objectssups",
     .infosAsks = RecordNameInfosAsks,
     .biblioAsks = RecordNameBiblioAsks,
     .menuTitle = RecordMenuTitle,
     .recordPlace = FactsRecordPlace,
     .navigationLockEntry = true,
     .menuLink = AdditionalObjectMenuLink,
     .planetariumLockStores = true,
     .choiceShowsPointer = true,
     .journeyPreparation = AdditionalObjectJourneyPreparation,
     .journey =
         {.scale = JourneyScale::SolarSystem,
          .startLine = "Going to object...",
          .endError = "ERROR: problem with the ObjetsSupDef array - QOrvalon3View::EndJourney",
          .targetError =
              "ERROR: problem with the ObjetSupsDef array - VoyagerVers module - QOrvalon3View::updated",
          .followBefore = "ERROR: problem with the ObjetsSupDef array - QOrvalon3View::updated",
          .followAfter = "ERROR: problem with the ObjetsSupDef array - QOrvalon3View::updated",
          .place = AdditionalObjectJourneyPlace,
          .arrive = AdditionalObjectArrival,
          .follow = AdditionalObjectFollow},
     .lockText = AdditionalObjectLockText,
     .pointerLabel = namedAt<TYPE_ADDITIONAL_OBJECT>,
     .markerHorizontal = recordHorizontal<&QOrvalon3View::ObjetsSupDef>,
     .lockedDistances = AdditionalObjectDistances,
     .camera = {.orbitBySize = true},
     .lockPlace = AdditionalObjectLockPlace,
     .sceneSkyAngles = AdditionalObjectSkyAngles,
     .timeline = true,
     .stopsWalking = true,
     .pointedAtItself = true},
    {.kind = TYPE_OPENNGC_OBJECT,
     .pickedIndex = &PickedObject::nebula,
     .page = OpenNGCPage,
     .category = "cp",
     .infosAsks = OpenNGCInfosAsks,
     .biblioAsks = OpenNGCBiblioAsks,
     .menuTitle = OpenNGCMenuTitle,
     .recordPlace = FactsRecordPlace,
     .planetariumLockStores = true,
     .choiceShowsPointer = true,
     .lockText = OpenNGCLockText,
     .pointerLabel = OpenNGCPointerLabel,
     .markerAtLockPointer = true,
     .lockPlace = OpenNGCLockPlace},
    {.kind = TYPE_EDSC_OBJECT,
     .pickedIndex = &PickedObject::nebulaBig,
     .page = pageWithNotice<infopages::BuildDeepSkyPageEDSC>,
     .shownName = EDSCName,
     .category = "cp",
     .infosAsks = EDSCInfosAsks,
     .biblioAsks = EDSCBiblioAsks,
     .menuTitle = EDSCMenuTitle,
     .recordPlace = FactsRecordPlace,
     .planetariumLockStores = true,
     .choiceShowsPointer = true,
     .lockText = EDSCLockText,
     .markerAtLockPointer = true,
     .lockPlace = EDSCLockPlace},
    {.kind = TYPE_ARTIFICIAL_SATELLITE,
     .pickedIndex = &PickedObject::satellite,
     .page = pageWithNotice<infopages::BuildSatellitePage>,
     .category = "satellites",
     .menuTitle = RecordMenuTitle,
     .recordPlace = FactsRecordPlace,
     .navigationLockEntry = true,
     .menuLink = SatelliteMenuLink,
     .planetariumLockStores = true,
     .choiceShowsPointer = true,
     .journeyPreparation = SatelliteJourneyPreparation,
     .journey = {.scale = JourneyScale::SolarSystem,
                 .startLine = "Going to satellite...",
                 .endError = "ERROR: problem with the Satellites array - QOrvalon3View::EndJourney",
                 .targetError =
                     "ERROR: problem with the Satellites array - VoyagerVers module - QOrvalon3View::updated",
                 .followBefore = "ERROR: problem with the Satellites array - QOrvalon3View::updated",
                 .followAfter = "ERROR: problem with the Satellites array - QOrvalon3View::updated",
                 .place = SatelliteJourneyPlace,
                 .arrive = SatelliteArrival,
                 .follow = SatelliteFollow},
     .lockText = RecordLockText,
     .pointerLabel = namedAt<TYPE_ARTIFICIAL_SATELLITE>,
     .markerHorizontal = recordHorizontal<&QOrvalon3View::Satellites>,
     .lockedDistances = SatelliteDistances,
     .camera = {.orbitBySize = true, .orbitRadius = true},
     .lockPlace = SatelliteLockPlace,
     .sceneSkyAngles = SatelliteSkyAngles},
    {.kind = TYPE_CONSTELLATION,
     .pickedIndex = &PickedObject::constellation,
     .page = ConstellationPage,
     .onlyTabCategory = "const",
     .menuTitle = ConstellationMenuTitle,
     .recordPlace = ConstellationRecordPlace,
     .planetariumLockStores = true,
     .choiceShowsPointer = true,
     .lockText = ConstellationLockText,
     .lockPlace = ConstellationLockPlace,
     .lessonName = ConstellationLessonName},
    // The space view's surface place names, which only their glyphs carry: offered what a kind without a
    // row of its own is.
    {.kind = TYPE_SURFACE_PLACE, .navigationLockEntry = true},
    // The Seti@Home marker the picking reports: a menu title, no record.
    {.kind = TYPE_SETI_MARKER,
     .menuTitle = SetiMenuTitle,
     .navigationLockEntry = true,
     .pointerLabel = SetiPointerLabel},
    {.kind = TYPE_NEWS_ARTICLE,
     .pickedIndex = &PickedObject::news,
     .navigationLockEntry = true,
     .newsArticle = true},
};

// Every kind has its row. A rule of the camera, the journeys or the lessons has what it reads: a star's or
// a galaxy's pace its journey scale, the steps towards a lock a journey scale, the ground floor the
// record's fields; a journey's own rules its place; a lesson's description its category; the menu's
// index, the tile and the news article the picked index; the landscape the record's horizontal place.
constexpr bool RowsComplete()
{
    // Completeness is measured against AllKinds: a kind added there without a row above makes the
    // build fail, so it cannot slip silently into the fallback row.
    for (const TYPE kind : AllKinds)
        if (!RowOfKind(kRows, kind))
            return false;
    // Each test below reads as "if this rule is set, its data must be set too", and the first one
    // broken ends the check. Rows that use none of these rules, such as the shaped moon's, pass
    // untouched.
    for (const Row &row : kRows) {
        const Camera3D &c = row.camera;
        const JourneyScale scale = row.journey.scale;
        // The star row passes with starPace and a Star scale. Copying starPace into the body row,
        // whose scale is SolarSystem, would fail here. The galaxy pace is bound to the Galaxy
        // scale in the same way.
        if ((c.starPace && scale != JourneyScale::Star) || (c.galaxyPace && scale != JourneyScale::Galaxy))
            return false;
        // Any one of the four flags is enough to require a scale. The body row sets all four with
        // a SolarSystem scale and adds groundFloor, which its BodyDistances function satisfies.
        const bool stepsTowards = c.centreApproach || c.keepsApproach || c.orbitBySize || c.orbitRadius;
        if ((stepsTowards && scale == JourneyScale::None) || (c.groundFloor && !row.lockedDistances))
            return false;
        // A set place pointer is taken as the sign that a journey to the kind exists. The body row
        // uses both rules and names BodyJourneyPlace.
        if ((row.journey.keepsTargetDistance || row.journey.holdsModelLoads) && !row.journey.place)
            return false;
        // Either category will do: the star row's lesson name goes with category "starhd", the
        // constellation row's with onlyTabCategory "const".
        if (row.lessonName && !row.category && !row.onlyTabCategory)
            return false;
        // These three rules depend on the index the picking stored. The star row uses the first,
        // the tile star row the second and the news row the third, and each names its own member
        // of PickedObject.
        if ((row.menuIndex || row.lockNamesTile || row.newsArticle) && !row.pickedIndex)
            return false;
        // The first half works the other way round: a row for nothing picked must have neither an
        // index nor a menu title, as both describe an object. The second half makes
        // landscapeFromRecord depend on markerHorizontal, which the body row fills with
        // bodyHorizontal.
        if ((row.pickedNothing && (row.pickedIndex || row.menuTitle)) ||
            (row.landscapeFromRecord && !row.markerHorizontal))
            return false;
    }
    return true;
}
// Evaluated by the compiler, so the check costs nothing when the program runs. It also means that
// everything in a row must be a constant expression, such as a function address, a member pointer
// or a literal. The message is the same whichever test fails; compare the row last edited with the
// tests in RowsComplete.
static_assert(RowsComplete(), "one row per kind; each rule of a row has what it reads");

} // namespace

// Gives a row for any value, so callers need no null test. The table and the fallback both live as
// long as the program, and the reference may be kept. As the table covers AllKinds, the fallback
// serves values outside that list; its own kind field reads TYPE_NONE, so do not use it to recover
// the kind asked for.
const Row &Of(TYPE kind)
{
    return RowOfKindOr(kRows, kind, kNoRow);
}

// Tells a real row from the fallback, a difference that Of hides: for a value without a row Of
// still answers, with the navigation lock entry set, while this returns false.
bool HasRow(TYPE kind)
{
    return RowOfKind(kRows, kind) != nullptr;
}

// Derived from the journey scale and not from a list of kinds. In the table above TYPE_STAR and
// TYPE_COSMIC_FLOW_GALAXY answer true, while planets, comets and satellites travel at SolarSystem
// scale and answer false. A new kind given a Star or Galaxy journey joins without a change here.
bool InStarFrame(TYPE kind)
{
    const JourneyScale scale = Of(kind).journey.scale;
    return scale == JourneyScale::Star || scale == JourneyScale::Galaxy;
}

} // namespace kindscreens

// Turns the separate index members into one answer for the picked kind. The row names the member
// to read, so a kind with a new member needs its row filled in and no branch here.
qint64 PickedObject::indexOfKind() const
{
    const kindscreens::Row &row = kindscreens::Of(kind);
    // Kinds without a member of their own, such as space probes, shaped moons and surface places,
    // share otherKindIndex.
    if (!row.pickedIndex)
        return otherKindIndex;
    const qint64 index = this->*row.pickedIndex;
    // The second member is tried only when the first is negative. For a star, star3D = 42 gives 42
    // whatever star holds, while star3D = -1 and star = 812 gives 812. If both are negative, the
    // value of star is returned. Kinds without a second member return their negative index
    // unchanged, so the caller still has to check the sign.
    return index < 0 && row.pickedIndexElse ? this->*row.pickedIndexElse : index;
}
