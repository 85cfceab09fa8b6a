// Download requests of the view: the sky-survey and Gaia tile forwarders
// between the tile scheduler and the download engine, the Hubble pointing
// page, and the opener of the sky-survey page.
#include "view/Orvalon3View.h"

#include "network/Internet.h"
#include "screens/ClassMenusQML.h"
#include "view/DownloadRules.h"

namespace
{
const QString kHubble = QStringLiteral("Hubble");
}

void QOrvalon3View::DownloadDSS1(DssTileRequest request)
{
    // The call below has no null check of its own: it relies on this test, which also gets both
    // shutdown flags as one condition.
    if (downloads::ForwardAllowed(internet, closing || QuittingApplication))
        internet->DownloadDSSTile1(request);
}

void QOrvalon3View::DownloadDSS2(DssTileRequest request)
{
    if (downloads::ForwardAllowed(internet, closing || QuittingApplication))
        internet->DownloadDSSTile2(request);
}

void QOrvalon3View::DownloadDSS3(DssTileRequest request)
{
    if (downloads::ForwardAllowed(internet, closing || QuittingApplication))
        internet->DownloadDSSTile3(request);
}

void QOrvalon3View::DownloadDSS4(DssTileRequest request)
{
    if (downloads::ForwardAllowed(internet, closing || QuittingApplication))
        internet->DownloadDSSTile4(request);
}

// Each channel goes through its own forwarder, so the shutdown test applies here too: channel 3
// ends in DownloadDSSTile3, while 0 or 5 is dropped silently.
void QOrvalon3View::DownloadDSSChannel(int channel, const DssTileRequest &request)
{
    switch (channel) {
    case 1:
        DownloadDSS1(request);
        break;
    case 2:
        DownloadDSS2(request);
        break;
    case 3:
        DownloadDSS3(request);
        break;
    case 4:
        DownloadDSS4(request);
        break;
    default:
        break;
    }
}

void QOrvalon3View::DownloadGaiaTile(GaiaTileRequest request)
{
    if (downloads::ForwardAllowed(internet, closing || QuittingApplication))
        internet->DownloadGaiaTile(request);
}

void QOrvalon3View::LoadHubbleOrientation(double julianDay)
{
    // Stored before the tests below, so a call that returns without asking for the page still
    // updates the date.
    lastHubbleLoadJd = julianDay;
    // A negative index means not found: the page is asked for when at least one of the two lists
    // holds the name.
    if (downloads::FirstNamed(ObjetsSupDef, kHubble) < 0 && downloads::FirstNamed(Satellites, kHubble) < 0)
        return;
    if (!internet)
        return;
    if (hubblePageAsked)
        return; // one page on its way is enough
    // The flag is set only when the download call returns true; after a refusal it stays false and
    // a later call can try again.
    if (internet->DownloadHubbleOrientation(downloads::HubbleOrientationPath(tempDirectory)))
        hubblePageAsked = true;
}

void QOrvalon3View::ApplyHubbleOrientation()
{
    // Both flags are cleared before the file is read, so an unreadable page does not block the
    // next request.
    hubblePageAsked = false;
    hubblePageArrived = false;
    double ra = 0.0, dec = 0.0;
    if (!downloads::ReadHubblePointing(downloads::HubbleOrientationPath(tempDirectory), ra, dec))
        return;
    // Ticks went by since the page was asked: the lists may have changed meanwhile, so the records
    // are looked up now.
    const qint64 object = downloads::FirstNamed(ObjetsSupDef, kHubble);
    const qint64 satellite = downloads::FirstNamed(Satellites, kHubble);
    // Index 0 is a valid record, and the two tests are independent: a name present in both lists
    // updates both.
    if (object >= 0)
        SetObjectAttitude(size_t(object), ra, dec);
    if (satellite >= 0)
        SetSatelliteOrientation(size_t(satellite), ra, dec);
    Trace(QStringLiteral("Loading\tHubble orientation"), 0);
}

DefDssDynamic QOrvalon3View::DssPageSettings() const
{
    return CurrentDssSettings(*this);
}

void QOrvalon3View::DisplayDSS(std::vector<DefDSS> surveys, int boxWidth)
{
    ClassMenusQML *m = MenusQML;
    if (!m)
        return;
    m->ShowDSSMenu(DssPageSettings(), std::move(surveys), boxWidth, false);
}

void QOrvalon3View::NoteHubbleTransferEnded()
{
    // A transfer that ends with no page asked for changes nothing. Once true, the flag holds until
    // ApplyHubbleOrientation clears it; hubblePageAsked stays set until then, which keeps
    // LoadHubbleOrientation from asking again.
    hubblePageArrived = hubblePageArrived || hubblePageAsked;
}
