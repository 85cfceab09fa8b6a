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
#include <functional>
#include <utility>

namespace
{

// The view's side of the search box: lock-on and selection on the view's own state.
class ViewSearchActions final : public SearchActions
{
  public:
    // again: the selection in hand made once more, for when a pack it waits for has arrived.
    ViewSearchActions(QOrvalon3View &view, std::function<void()> again) : v(view), again(std::move(again)) {}

    void SelectFromSearch(qint64 index, TYPE type) override { v.SelectFromSearch(index, type, 0); }
    // The lock-on operations of the view.
    void LockOnPlanet(int body, double distance) override { v.LockOnPlanet(body, distance); }
    void LockOnAsteroid(qint64 index, double distance) override { v.LockOnAsteroid(index, distance); }
    void LockOnComet(qint64 index, double distance) override { v.LockOnComet(index, distance); }
    void LockOnExoplanet(qint64 index) override
    {
        if (MenusQML) {
            if (MenusQML->informationBox.window)
                MenusQML->informationBox.window->close();
            MenusQML->infoBoxShown = false;
        }
        v.LockOnExoplanet(index);
    }
    void LockOnNebula(qint64 index, double) override { v.LockOnNebula(index); }
    void LockOnNebulaBig(qint64 index, double) override { v.LockOnNebulaBig(index); }
    void LockOnGalaxy(qint64 index, double distance) override { v.LockOnGalaxy(index, distance); }
    void LockOnStar(qint64 index) override { v.LockOnStar(index); }
    void LockOnStar3D(qint64 index, double distance) override { v.LockOnStar3D(index, distance); }
    bool LockOnObjectByName(const QString &name) override { return v.LockOnObjectByName(name); }
    bool LockOnProbe(const QString &name, const QString &path) override
    {
        return v.LockOnProbe(name, path, again);
    }
    void SetLock(qint64 index, TYPE type, bool follow, bool centreOnce) override
    {
        v.SetLock(type, index);
        v.SetLockedFollow(follow);
        v.SetLockedCenterOnce(centreOnce);
    }
    // True when the pack or its alternative is installed. Otherwise the pack is fetched (module
    // installer) and the selection is made again at the tick that sees it installed.
    bool InstallModule(const QString &module, const QString &alternative) override
    {
        return v.InstallModule(module, alternative, [again = again](bool installed) {
            if (installed && again)
                again();
        });
    }
    // Shape model and texture fetched on demand before the lock.
    void DownloadMoonShape(int body) override { v.DownloadMoonShape(body); }
    void DownloadAsteroidShape(qint64 index) override { v.DownloadAsteroidShape(index); }
    void DownloadCometShape(qint64 index) override { v.DownloadCometShape(index); }
    // The object just put in its list is computed now: the computation's index tables follow the lists
    // first (the tick would map them only after this step, and the page opened now would show an
    // object that was never computed).
    void RecomputePositions() override
    {
        for (int list : {0, 1, 2})
            v.RebuildSelectionIndexes(list);
        v.RefreshPositionsForSky();
    }
    // Etoiles3D is built by the navigation-3D star pass.
    void InitEtoiles3d() override { v.InitEtoiles3d(-1, false); }
    void ModeSwitch() override { v.ModeSwitch(); }
    bool LoadGalaxiesCatalogue() override { return v.LoadGalaxiesCatalogue(v.RepertoireDonnees); }
    void PrepareGalaxies3D() override { v.LoadTextures(); }
    void LoadHubbleOrientation(double julianDay) override { v.LoadHubbleOrientation(julianDay); }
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
        v.SetStarScale(stars);
        if (galaxies)
            v.SetGalaxyScale(true);
    }
    bool StarScale() const override { return v.starScale; }
    void UseGalaxiesCatalogue() override { v.TurnOnGalaxiesCatalogue(); }
    void ShowPickedKind(int list, bool show) override { v.ShowPickedKind(list, show); }
    void SetDisplayIndexPart(std::size_t offset, const std::vector<qint64> &part) override
    {
        v.SetDisplayedObjectsPart(offset, part);
    }

  private:
    QOrvalon3View &v;
    std::function<void()> again;
};

// A clicked result line (lines as they were when clicked) and a quick-pick word, each with the
// view's services; the same call again when a pack it needs has arrived.
void applyResultLine(QOrvalon3View &view, const QStringList &lines, int click, qint64 number)
{
    ViewSearchActions actions(view,
                              [&view, lines, click, number] { applyResultLine(view, lines, click, number); });
    ApplySearchResultLine(view, actions, lines, click, number);
}

bool serveQuickPick(QOrvalon3View &view, const QString &word)
{
    ViewSearchActions actions(view, [&view, word] { serveQuickPick(view, word); });
    return ServeQuickPick(view, actions, word);
}

} // namespace

void QOrvalon3View::SelectFromSearch(qint64 index, TYPE type, int tile)
{
    searchSelection = true;
    SelectObject(index, type, tile);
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
    const QString typed = anchor->property("search").toString();
    const SearchQuery prepared = PrepareSearchQuery(typed, *this);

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
        qDebug() << "Result: " << searchResults;
    }
    // The list shown answers this text now (searched, or the same query as before, or too short to
    // search): the box stops its busy sign, and says so when nothing was found.
    if (anchor->property("answered").toString() != typed)
        anchor->setProperty("answered", typed);

    if (click != -1 && !searchResults.isEmpty())
        applyResultLine(*this, searchResults, click, prepared.number);
    anchor->setProperty("index_result", -1);

    if (!MenusQML->searchSimplified && MenusQML->WindowMovements(box, anchor->property("mouse").toDouble()))
        anchor->setProperty("mouse", 0.0);

    if (serveQuickPick(*this, anchor->property("Text").toString()))
        anchor->setProperty("Text", QString());
}
