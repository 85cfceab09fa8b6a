#pragma once
// Rules of the information box's poll that need no widget: the state kept
// between ticks and the chunk of the Infos text shown for a page number.
#include "astro/TYPE.h"
#include "catalogues/BoxFontSizes.h"

#include <QFuture>
#include <QString>

#include <vector>

// Ticks after which the box content is refreshed (the counter must exceed it).
inline constexpr int InformationBoxRefreshTicks = 50;
// Counter value that forces a refresh on the next tick.
inline constexpr int InformationBoxForceRefresh = 1000;
// Characters of one page of the Infos text.
inline constexpr int WikiPageLength = 50000;
// Characters of a Situation or Biblio text, or of the home box's news, that a box lays out at most: the
// layout holds the GUI thread, and a 50 000-character page of nested lists held it 66 to 92 ms on a
// loaded test machine; half of that keeps it well under 100 ms.
inline constexpr int MaxBoxTextLength = WikiPageLength / 2;

// What the information box poll remembers between ticks.
struct InformationBoxState {
    int refreshCounter = InformationBoxForceRefresh; // ticks since the last refresh
    qint64 lastIndex = -1;                           // selection seen last: index in its list
    TYPE lastType = TYPE_NONE;                       // and its kind
    int lastTab = -1;  // tab shown at the last refresh (1 Infos, 2 Situation, 3 Biblio)
    int lastPage = -1; // "wiki_page" shown last
    // Back to the state of a box that shows nothing.
    void Reset() { *this = InformationBoxState(); }
    // Counts one tick; a new selection (index, TYPE) resets the tabs and forces a refresh.
    // Returns true when the selection changed (the caller empties its caches).
    bool Observe(qint64 index, TYPE type);
    // True when this tick refreshes the content (the counter then starts again).
    bool RefreshDue();
};

// The encyclopedia lookup of the selected object, asked of the consultation service at one tick
// and read at a later one: the names still to ask, in order (the second is asked only when the
// first finds nothing), and the answer on its way on the lookup channel. An answer that names an
// article to download (article) is followed by that download on the same channel, started at the
// tick that read the answer (or a later one while the channel is busy) and read at a tick after
// its end. The arXiv list of the Biblio tab travels the same way, its asks the search texts.
struct EncyclopediaLookup {
    struct Ask {
        QString name;
        QString category; // object family of the lookup ("planets", "cp", "const"...)
        int language = 1;
    };
    std::vector<Ask> asks;
    bool started = false;  // asked for the current selection (what is left to ask is in asks)
    bool finished = false; // every ask answered or refused: text is the result
    bool inFlight = false; // an answer is on its way on the lookup channel
    bool arrived = false;  // and its transfer has ended
    bool discard = false;  // the answer on its way belongs to an earlier selection
    QString text;          // the encyclopedia text found (empty: none)
    QString article;       // address of the article the answer names, downloaded next (empty: none)
    // The text being made of what arrived (cleaned off the GUI thread), valid until a later tick takes
    // it up as text; a new selection (Cancel) drops it unread.
    QFuture<QString> making;
    // The lookup channel's transfer ended: an answer on its way has arrived, and one that belongs to an
    // earlier selection is dropped at once (the channel is free).
    void TransferEnded()
    {
        arrived = arrived || inFlight;
        if (discard)
            inFlight = arrived = discard = false;
    }
    // Takes the answer whose transfer has ended: the lookup channel is free again. True when the
    // answer belongs to the current selection.
    bool TakeArrived()
    {
        const bool mine = !discard;
        inFlight = arrived = discard = false;
        return mine;
    }
    // True when nothing is asked any more (not started, or finished); an earlier answer whose transfer
    // has ended is then dropped.
    bool Idle()
    {
        if (started && !finished)
            return false;
        if (inFlight && arrived)
            TakeArrived();
        return true;
    }
    // Forgets the selection's lookup; an answer still on its way is dropped when it arrives.
    void Cancel()
    {
        const bool travelling = inFlight && !arrived;
        *this = EncyclopediaLookup();
        inFlight = discard = travelling;
    }
};

// The part of the Infos text shown for page number page (0 first): pages begin at
// "<h2" headings about WikiPageLength characters apart, at most half a page late (a page
// without one is cut there); a page past the end shows the first page.
QString WikiPageChunk(const QString &text, int page);
// text cut to MaxBoxTextLength characters (before a tag, with a mark that it goes on).
QString BoundedBoxText(const QString &text);

// Style prefix of the "wiki" property.
inline const QString WikiChunkStyle =
    QStringLiteral("<style>a:link {color: '#8a8afe'; text-decoration: none; }</style>");

// Narrowest information box (pixels) the width handle may leave.
inline constexpr int InformationBoxWidthMin = 100;

// The text size of a "fontsize=" request (the decimal number after the first "="), brought
// within BoxFontSizeMin..BoxFontSizeMax; current when the request holds no number.
int FontSizeOfRequest(const QString &request, int current);
// The information box width (pixels) for the width handle's screen x: x + 10 measured from the
// main window's left edge windowX, kept within InformationBoxWidthMin and the view width.
int InformationBoxWidthForHandle(int handleScreenX, int windowX, int viewWidth);
// True for an http or https address (the only links the boxes hand to the browser).
bool IsWebAddress(const QString &link);
