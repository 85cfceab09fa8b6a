/*
 * Opens and closes the information box on behalf of a command object. Executing picks the screen
 * address through a strategy, packs it with the box, its anchor and a property initializer into
 * one request, and hands that to the screen manager's common opener. The screen manager's flags
 * are then set to match a shown box. Without a receiver both operations do nothing.
 */
#include "screens/InformationsBoxCommand.h"
#include "screens/ClassMenusQML.h"

#include <QCoreApplication>
#include <QDebug>

#include <memory>

QString InformationsBoxConfig::Refusal() const
{
    // The font size is tested first, so a request wrong in both values reports only that one.
    // Execute does not call this check.
    if (fonts_size < 6 || fonts_size > 72)
        return QStringLiteral("InformationsBoxConfig: fonts_size out of range (6-72):");
    if (informationBoxWidth < 100)
        return QStringLiteral("InformationsBoxConfig: informationBoxWidth too small:");
    return QString();
}

QString StandardContentStrategy::GetQmlUrl() const
{
    return QStringLiteral("qrc:///qml/informations.qml");
}

QString WebViewContentStrategy::GetQmlUrl() const
{
    return QStringLiteral("qrc:///qml/informations_webview.qml");
}

void AfficherInformationsBoxCommand::execute()
{
    if (!receiver)
        return;
    receiver->informationBoxWidth = config.informationBoxWidth;
    std::unique_ptr<InformationsContentStrategy> strategy;
    if (config.contentType == 1)
        strategy = std::make_unique<WebViewContentStrategy>();
    else
        strategy = std::make_unique<StandardContentStrategy>();
    QmlBoxConfig request;
    request.contextName = QStringLiteral("anchorinformations");
    request.box = &receiver->informationBox;
    request.anchor = receiver->anchorInformations;
    request.url = strategy->GetQmlUrl();
    // The initializer refers to this command's own config, so the command must outlive each call
    // of it.
    const InformationsBoxConfig &values = config;
    request.initializer = [&values](QObject *anchor) {
        if (!anchor)
            return;
        // The wiki and biblio texts start with this waiting message.
        const QString wait = QCoreApplication::translate("QObject", "One moment please...");
        anchor->setProperty("selectTab", 2);
        anchor->setProperty("situation", values.situation);
        anchor->setProperty("wiki", wait);
        anchor->setProperty("biblio", wait);
        anchor->setProperty("TabUnique", values.TabUnique);
        anchor->setProperty("wiki_page", 0);
        anchor->setProperty("NightMode", values.NightMode);
        anchor->setProperty("fonts_size", values.fonts_size);
        anchor->setProperty("selectbymouse", values.selectbymouse);
    };
    receiver->AfficherBoiteQML(request);
    receiver->returnToConfigurationHub = false;
    receiver->returnToObservationHub = false;
    receiver->searchBoxShown = false;
    receiver->loadingShown = false;
    receiver->infoBoxShown = true;
}

void AfficherInformationsBoxCommand::close()
{
    if (!receiver)
        return;
    // The flag falls even when the window is absent or already hidden.
    receiver->infoBoxShown = false;
    if (receiver->informationBox.window && receiver->informationBox.window->isVisible())
        receiver->informationBox.window->close();
}
