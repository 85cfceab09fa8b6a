// The find-an-object box: its poll of the calculation tick, and the view's
// services that the result selection and the quick picks call.
#include "view/Orvalon3View.h"

#include "app/Basic.h"
#include "astro/TYPE.h"
#include "screens/ClassMenusQML.h"
#include "view/ObjectSearch.h"
#include "view/SearchSelection.h"

#include <QDebug>

#include <algorithm>

namespace
{

// The view's side of the search box: lock-on and selection on the view's own state.
class ViewSearchActions final : public SearchActions
{
  public:
    explicit ViewSearchActions(QOrvalon3View &view) : v(view) {}

    void SelectFromSearch(qint64 index, int type) override { v.SelectFromSearch(index, type, 0); }
    void LockOnPlanet(int body, double distance) override
    {
        v.lockApproachDistance = distance;
        v.LockOn(body, TYPE_BODY);
    }
    void LockOnAsteroid(qint64 index, double distance) override
    {
        v.lockApproachDistance = distance;
        v.LockOn(index, TYPE_ASTEROID);
    }
    void LockOnComet(qint64 index, double distance) override
    {
        v.lockApproachDistance = distance;
        v.LockOn(index, TYPE_COMET);
    }
    void LockOnExoplanet(qint64 index) override
    {
        if (MenusQML) {
            MenusQML->CloseSearchMenu();
            if (MenusQML->informationBox.window)
                MenusQML->informationBox.window->close();
            MenusQML->informationBox.shown = false;
            MenusQML->infoBoxShown = false;
        }
        if (v.Planetarium)
            SetLock(index, TYPE_EXOPLANET, false, true);
    }
    void LockOnNebula(qint64 index, double) override
    {
        if (v.Planetarium)
            v.LockOn(index, TYPE_OPENNGC_OBJECT);
    }
    void LockOnNebulaBig(qint64 index, double) override
    {
        if (v.Planetarium)
            v.LockOn(index, TYPE_EDSC_OBJECT);
    }
    void LockOnGalaxy(qint64 index, double distance) override
    {
        if (v.Planetarium)
            return;
        v.lockApproachDistance = distance;
        v.galaxyScale = true;
        v.starScale = false;
        v.LockOn(index, TYPE_COSMIC_FLOW_GALAXY);
    }
    void LockOnStar(qint64 index) override
    {
        if (v.Planetarium)
            v.LockOn(index, TYPE_STAR);
    }
    void LockOnStar3D(qint64 index, double distance) override
    {
        v.lockApproachDistance = distance == 0.0 ? 3.3 : distance;
        v.starScale = true;
        v.LockOn(index, TYPE_STAR);
    }
    bool LockOnObjectByName(const QString &name) override
    {
        for (std::size_t k = 0; k < v.ObjetsSupDef.size(); ++k)
            if (v.ObjetsSupDef[k].name.compare(name, Qt::CaseInsensitive) == 0) {
                v.LockOn(qint64(k), TYPE_ADDITIONAL_OBJECT);
                return true;
            }
        for (std::size_t k = 0; k < v.Satellites.size(); ++k)
            if (v.Satellites[k].name.compare(name, Qt::CaseInsensitive) == 0) {
                v.LockOn(qint64(k), TYPE_ARTIFICIAL_SATELLITE);
                return true;
            }
        Basic log;
        log.Trace(QObject::tr("Unable to load a def file. Please install the good module..."), 4);
        return false;
    }
    // The trajectory itself is loaded by the object's own computation; here the lock.
    bool LockOnProbe(const QString &name, const QString &) override { return LockOnObjectByName(name); }
    void SetLock(qint64 index, int type, bool follow, bool centreOnce) override
    {
        v.lockedIndex = index;
        v.lockedType = type;
        v.lockedFollow = follow;
        v.lockedCenterOnce = centreOnce;
    }
    // Fetches the pack when it is missing (module installer); true when the pack or its
    // alternative is installed afterwards.
    bool InstallModule(const QString &module, const QString &alternative) override
    {
        return v.InstallModule(module, alternative);
    }
    // Shape model and texture fetched on demand before the lock.
    void DownloadMoonShape(int body) override { v.DownloadMoonShape(body); }
    void DownloadAsteroidShape(qint64 index) override { v.DownloadAsteroidShape(index); }
    void DownloadCometShape(qint64 index) override { v.DownloadCometShape(index); }
    void RecomputePositions() override { v.RefreshPositionsForSky(); }
    // Etoiles3D is built by the navigation-3D star pass.
    void InitEtoiles3d() override {}
    void ModeSwitch() override { v.ModeSwitch(); }
    bool LoadGalaxiesCatalogue() override { return v.LoadGalaxiesCatalogue(v.RepertoireDonnees); }
    void PrepareGalaxies3D() override { v.LoadTextures(); }
    void LoadHubbleOrientation(double) override {}
    void CloseAllBoxes() override
    {
        if (!MenusQML)
            return;
        MenusQML->CloseAll();
        MenusQML->boxShown = false;
        MenusQML->reopenParentMenu = false;
    }
    void SlideSearchBoxOut() override
    {
        if (MenusQML)
            MenusQML->slideVelocity = -MenusQML->slideSpeed;
    }
    void SetSceneScale(bool stars, bool galaxies) override
    {
        v.starScale = stars;
        if (galaxies)
            v.galaxyScale = true;
    }
    bool StarScale() const override { return v.starScale; }

  private:
    QOrvalon3View &v;
};

} // namespace

void QOrvalon3View::SelectFromSearch(qint64 index, int type, int)
{
    searchSelection = true;
    SelectObject(index, type);
}

void QOrvalon3View::PollSearchBox()
{
    if (!MenusQML)
        return;
    QmlBoxSlot &box = MenusQML->searchBox;
    QObject *anchor = MenusQML->anchorSelection;
    if (!box.window || !anchor || !box.window->isVisible())
        return;

    const QVariant clicked = anchor->property("index_result");
    const int click = clicked.isValid() ? clicked.toInt() : -1;
    const SearchQuery prepared = PrepareSearchQuery(anchor->property("search").toString(), *this);

    if (MenusQML->searchSimplified) {
        if (MenusQML->touchSearchStarted) {
            if (box.window->height() != 500)
                box.window->setHeight(500);
        } else {
            if (box.window->height() != 100)
                box.window->setHeight(100);
            lastSearch.clear();
        }
    }

    if (prepared.query.size() >= 2 && prepared.query != lastSearch) {
        lastSearch = prepared.query;
        searchSelection = true;
        if (MenusQML->touchMenuShown)
            MenusQML->touchSearchStarted = true;
        qDebug() << "Find :" << prepared.query;
        searchResults.clear();
        anchor->setProperty("result", searchResults);
        searchResults = SearchObjects(*this, prepared);
        anchor->setProperty("result", searchResults);
        anchor->setProperty("Busy", true);
        qDebug() << "Result: " << searchResults;
    }

    ViewSearchActions actions(*this);
    if (click != -1 && !searchResults.isEmpty())
        ApplySearchResultLine(*this, displayedObjectIndex, actions, searchResults, click, prepared.number);
    anchor->setProperty("index_result", -1);

    if (!MenusQML->searchSimplified && MenusQML->WindowMovements(box, anchor->property("mouse").toDouble()))
        anchor->setProperty("mouse", 0.0);

    if (ServeQuickPick(*this, actions, anchor->property("Text").toString()))
        anchor->setProperty("Text", QString());
}
