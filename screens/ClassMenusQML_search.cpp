// Screen-manager services of the find-an-object box.
#include "screens/ClassMenusQML.h"

#include <QQuickWindow>
#include <QVariant>

void ClassMenusQML::ShowSearchMenu(const QStringList &lines, bool simplified)
{
    QmlBoxConfig config;
    config.contextName = QStringLiteral("anchorselection");
    config.box = &searchBox;
    config.anchor = anchorSelection;
    config.url = QStringLiteral("qrc:///qml/selection.qml");
    config.initializer = [lines, simplified](QObject *anchor) {
        anchor->setProperty("Simplifie", simplified);
        anchor->setProperty("liste_ephemerides", lines);
    };
    AfficherBoiteQML(config);
    // The opener paints every box black; the simplified form lies on the sky from its first frame.
    if (simplified && searchBox.window)
        static_cast<QQuickWindow *>(searchBox.window.data())->setColor(Qt::transparent);
    returnToConfigurationHub = returnToObservationHub = false;
    boxShown = !simplified;
    if (!simplified)
        slideVelocity = slideSpeed;
    searchBoxShown = !simplified; // opened in its full form
    searchBox.shown = true;       // opened in either form
    searchSimplified = simplified;
    // Nothing picked yet; the text and the lines of the last search stay, so that a reopened box
    // shows them (the rise and set times go to their own property).
    anchorSelection->setProperty("index_result", -1);
    RecordOpened(QStringLiteral("ShowSearchMenu"), {lines, simplified});
}

bool ClassMenusQML::WindowMovements(QmlBoxSlot &box, double mouse)
{
    return WindowMovements(box.window, box.shown, mouse);
}
