#pragma once
// The download engine: eight channels, each with a done flag that is true
// while the channel is idle, owned by the main view.
#include <QObject>
#include <QString>

#include <array>

class Internet : public QObject {
    Q_OBJECT
public:
    // dataDirectory: the main data directory, root of the caches.
    explicit Internet(const QString &dataDirectory, QObject *parent = nullptr);
    ~Internet() override;

    QString dataDirectory;
    std::array<bool, 9> channelDone{true, true, true, true, true, true, true, true, true}; // 1..8, true while idle
    bool gaiaIdle = true;  // no Gaia tile download runs
    bool abortFlag = false;
    bool stopFlag = false;
};
