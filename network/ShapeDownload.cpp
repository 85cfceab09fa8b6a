// 3D-shape downloads: one procedure with the variants of asteroids, comets
// and moons.
#include "network/ShapeDownload.h"

#include "network/Internet.h"
#include "network/ModuleInstaller.h"
#include "network/ZipExtract.h"

#include <QCoreApplication>
#include <QDebug>
#include <QFile>
#include <QThread>

#include <algorithm>

QString ShapeLookupName(ShapeKind kind, const QString &objectName)
{
    if (kind != ShapeKind::Comet)
        return objectName;
    QString name = objectName;
    name.replace(QLatin1Char('/'), QLatin1Char('-'));
    return name;
}

int DownloadShape(Internet *engine, ShapeKind kind, const QString &objectName, std::vector<DefShape3D> &list,
                  const QString &dataDirectory, const ShapeDownloadHooks &hooks, float *diameter)
{
    const auto log = [&](const QString &line) {
        if (hooks.log)
            hooks.log(line);
    };
    const auto visible = [&] { return hooks.boxVisible && hooks.boxVisible(); };
    const auto progress = [&](float first, float second) {
        if (visible() && hooks.setProgress)
            hooks.setProgress(first, second);
    };
    const auto finish = [&] {
        if (kind == ShapeKind::Moon && hooks.showLoading)
            hooks.showLoading();
        if (hooks.closeBox)
            hooks.closeBox();
    };

    if (kind != ShapeKind::Moon && hooks.openBox)
        hooks.openBox();
    const QString wanted = ShapeLookupName(kind, objectName);
    const auto it = std::find_if(list.begin(), list.end(), [&](const DefShape3D &entry) {
        return entry.name.compare(wanted, Qt::CaseInsensitive) == 0;
    });
    if (it == list.end()) {
        finish();
        return -1;
    }
    DefShape3D &entry = *it;
    const int index = int(it - list.begin());
    const QString objects = dataDirectory + QStringLiteral("/objects/");
    const QString plyPath = objects + entry.name + QStringLiteral(".ply");
    const QString objPath = objects + entry.name + QStringLiteral(".obj");

    // The model's kind comes from its address; comets have no ".zip" models.
    const bool zipModel = kind != ShapeKind::Comet && entry.modelUrl.contains(QLatin1String(".zip"));
    QString localPath;
    if (entry.modelUrl.contains(QLatin1String(".ply")))
        localPath = plyPath;
    if (entry.modelUrl.contains(QLatin1String(".obj")))
        localPath = objPath;
    if (zipModel) {
        if (QFile::exists(plyPath))
            localPath = plyPath;
        else if (QFile::exists(objPath))
            localPath = objPath;
    }
    if (diameter && kind != ShapeKind::Moon)
        *diameter = entry.meanDiameter;

    const bool known = zipModel || !localPath.isEmpty();
    const bool fetch = known && (localPath.isEmpty() || !QFile::exists(localPath));
    if (!known)
        log(QStringLiteral("ERROR: Unknown 3D model kind for %1: %2").arg(entry.name, entry.modelUrl));
    if (fetch) {
        if (kind == ShapeKind::Moon && hooks.openBox)
            hooks.openBox();
        if (zipModel) {
            log(QStringLiteral("Downloading %1 file").arg(entry.modelUrl));
            const QString zipTarget = objects + entry.name + QStringLiteral(".zip");
            progress(0.0f, 0.0f);
            if (engine && engine->DownloadFile(entry.modelUrl, zipTarget, false)) {
                bool cancelled = false;
                QString command;
                for (;;) {
                    QThread::msleep(static_cast<unsigned long>(std::max(0, hooks.pollMs)));
                    QCoreApplication::processEvents(QEventLoop::AllEvents);
                    if (hooks.quitting && hooks.quitting())
                        return index;
                    if (!engine)
                        break;
                    if (entry.size > 0) {
                        const int p = ModuleProgress(engine->channels[5].bytes, entry.size);
                        log(QStringLiteral("Downloading %1 (%2 %)")
                                .arg(entry.name + QStringLiteral(".zip"))
                                .arg(p));
                        if (visible()) {
                            if (hooks.setProgress)
                                hooks.setProgress(float(p), -1.0f);
                            if (hooks.readCommand)
                                command = hooks.readCommand();
                        }
                        if (command == QLatin1String("cancel")) {
                            if (hooks.clearCommand)
                                hooks.clearCommand();
                            command.clear();
                            qDebug() << "Canceled...";
                            engine->ResetChannels();
                            cancelled = true;
                        }
                    }
                    if (engine->channelDone[5] || cancelled)
                        break;
                }
                progress(100.0f, -1.0f);
                // Unpacked on a worker thread, the first bar showing the entries done, the event
                // loop turning meanwhile.
                if (!cancelled && engine->channelSucceeded[5])
                    extractZipInBackground(
                        zipTarget, dataDirectory, [&](int percent) { progress(float(percent), -1.0f); },
                        std::max(1, hooks.pollMs));
                QFile::remove(zipTarget);
            } else {
                log(QStringLiteral("ERROR: Download of %1 not started").arg(entry.modelUrl));
            }
        } else {
            log(QStringLiteral("Downloading %1 file")
                    .arg(kind == ShapeKind::Comet ? entry.name + QStringLiteral(".obj") : entry.localFile));
            progress(0.0f, 0.0f);
            if (!engine || !engine->DownloadFile(entry.modelUrl, localPath, true))
                log(QStringLiteral("ERROR: Download of %1 not started").arg(entry.modelUrl));
            progress(100.0f, -1.0f);
        }
    }
    if (fetch || !known) {
        if (QFile::exists(plyPath))
            entry.localFile = entry.name + QStringLiteral(".ply");
        else if (QFile::exists(objPath))
            entry.localFile = entry.name + QStringLiteral(".obj");
        else
            entry.enabled = false;
    }

    if (!entry.texture.isEmpty()) {
        const QString textureName =
            (kind == ShapeKind::Asteroid ? entry.name.toLower() : entry.name) + QStringLiteral(".jpg");
        const QString texturePath = dataDirectory + QStringLiteral("/textures/") + textureName;
        if (!QFile::exists(texturePath)) {
            log(QStringLiteral("Downloading %1 file").arg(entry.name + QStringLiteral(".jpg")));
            progress(0.0f, 50.0f);
            if (!engine || !engine->DownloadFile(entry.texture, texturePath, true))
                log(QStringLiteral("ERROR: Download of %1 not started").arg(entry.texture));
        }
    }
    progress(100.0f, 100.0f);
    finish();
    return index;
}
