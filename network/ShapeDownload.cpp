// 3D-shape downloads: one procedure with the variants of asteroids, comets
// and moons, started at a click or a tick and taken further by later ticks.
#include "network/ShapeDownload.h"

#include "network/Internet.h"
#include "network/ModuleInstaller.h"
#include "network/ZipExtract.h"

#include <QDebug>
#include <QFile>

#include <algorithm>

// For a comet "C/1995 O1" gives "C-1995 O1", a form that can also serve in a file name.
QString ShapeLookupName(ShapeKind kind, const QString &objectName)
{
    if (kind != ShapeKind::Comet)
        return objectName;
    QString name = objectName;
    name.replace(QLatin1Char('/'), QLatin1Char('-'));
    return name;
}

ShapeDownload::ShapeDownload(Internet *engine, ShapeKind kind, const std::vector<DefShape3D> &list,
                             const QString &dataDirectory, const ShapeDownloadHooks &hooks, QObject *parent)
    : QObject(parent), m_engine(engine), m_kind(kind), m_list(list), m_data(dataDirectory), m_hooks(hooks)
{
    // The slot just sets flags; Continue acts on them at a later tick. Without an engine nothing
    // is connected, and startTransfer refuses each transfer.
    if (m_engine)
        connect(m_engine, &Internet::transferEnded, this, [this](int channel, bool success) {
            // Channel 5 carries one transfer at a time: the first end after ours started is ours.
            if (channel != 5 || !m_waiting)
                return;
            m_waiting = false;
            m_arrived = true;
            m_succeeded = success;
        });
}

void ShapeDownload::log(const QString &line) const
{
    if (m_hooks.log)
        m_hooks.log(line);
}

bool ShapeDownload::visible() const
{
    return m_hooks.boxVisible && m_hooks.boxVisible();
}

// Does nothing while the box is hidden, so bars must be set before the box closes.
void ShapeDownload::progress(float first, float second) const
{
    if (visible() && m_hooks.setProgress)
        m_hooks.setProgress(first, second);
}

// Tries the remembered index first and searches by name only when the list has shrunk or shifted,
// then corrects m_index. The pointer holds only until the list changes, so each step asks again
// instead of keeping it.
const DefShape3D *ShapeDownload::entry()
{
    if (m_index < m_list.size() && m_list[m_index].name == m_name)
        return &m_list[m_index];
    const auto it = std::find_if(m_list.begin(), m_list.end(),
                                 [this](const DefShape3D &shape) { return shape.name == m_name; });
    if (it == m_list.end())
        return nullptr;
    m_index = std::size_t(it - m_list.begin());
    return &*it;
}

int ShapeDownload::Start(const QString &objectName, float *diameter)
{
    // Once a download has left Idle, a further call changes nothing.
    if (m_stage != Stage::Idle)
        return -1;
    if (m_kind != ShapeKind::Moon && m_hooks.openBox)
        m_hooks.openBox();
    const QString wanted = ShapeLookupName(m_kind, objectName);
    const auto it = std::find_if(m_list.begin(), m_list.end(), [&](const DefShape3D &shape) {
        return shape.name.compare(wanted, Qt::CaseInsensitive) == 0;
    });
    if (it == m_list.end()) {
        // Calls finish rather than end, so the bars are not moved to 100. The signal comes within
        // this call, so a listener must be connected before Start.
        finish();
        m_stage = Stage::Ended;
        emit finished();
        return -1;
    }
    const DefShape3D &shape = *it;
    m_index = std::size_t(it - m_list.begin());
    m_name = shape.name;
    const QString objects = m_data + QStringLiteral("/objects/");
    const QString plyPath = objects + shape.name + QStringLiteral(".ply");
    const QString objPath = objects + shape.name + QStringLiteral(".obj");

    // The model's kind comes from its address; comets have no ".zip" models.
    m_zip = m_kind != ShapeKind::Comet && shape.modelUrl.contains(QLatin1String(".zip"));
    QString localPath;
    if (shape.modelUrl.contains(QLatin1String(".ply")))
        localPath = plyPath;
    if (shape.modelUrl.contains(QLatin1String(".obj")))
        localPath = objPath;
    // The archive's address does not tell which format is inside, so either file on disk counts as
    // the model, ".ply" first. With neither, the archive is fetched.
    if (m_zip) {
        if (QFile::exists(plyPath))
            localPath = plyPath;
        else if (QFile::exists(objPath))
            localPath = objPath;
    }
    if (diameter && m_kind != ShapeKind::Moon)
        *diameter = shape.meanDiameter;

    const bool known = m_zip || !localPath.isEmpty();
    const bool fetch = known && (localPath.isEmpty() || !QFile::exists(localPath));
    if (!known)
        log(QStringLiteral("ERROR: Unknown 3D model kind for %1: %2").arg(shape.name, shape.modelUrl));
    // A model already on disk leaves the entry as it is. An unknown kind is recorded although
    // nothing is fetched, so an entry without any model file gets disabled.
    m_record = fetch || !known;
    // Taken now, because recordModel can search the list again and move m_index.
    const int index = int(m_index);
    if (!fetch) {
        recordModel();
        return index;
    }
    if (m_kind == ShapeKind::Moon && m_hooks.openBox)
        m_hooks.openBox();
    m_stage = Stage::Model;
    if (m_zip) {
        log(QStringLiteral("Downloading %1 file").arg(shape.modelUrl));
        m_zipTarget = objects + shape.name + QStringLiteral(".zip");
        progress(0.0f, 0.0f);
        if (startTransfer(shape.modelUrl, m_zipTarget)) {
            // Starts the interval here, so the first progress pass waits pollMs too.
            m_passClock.start();
            return index;
        }
        recordModel();
        return index;
    }
    log(QStringLiteral("Downloading %1 file")
            .arg(m_kind == ShapeKind::Comet ? shape.name + QStringLiteral(".obj") : shape.localFile));
    progress(0.0f, 0.0f);
    // A model that could not be started does not end the download: recordModel still runs and the
    // texture gets its turn.
    if (!startTransfer(shape.modelUrl, localPath)) {
        progress(100.0f, -1.0f);
        recordModel();
    }
    return index;
}

bool ShapeDownload::startTransfer(const QString &url, const QString &path)
{
    // Model and texture use the same flags one after the other, so the end of the first must not
    // pass for the end of the second.
    m_arrived = m_succeeded = false;
    m_waiting = true; // set first: an end told within the call is this transfer's
    if (!m_engine || !m_engine->DownloadFile(url, path, false, 0, Carried::Shape)) {
        m_waiting = false;
        log(QStringLiteral("ERROR: Download of %1 not started").arg(url));
        return false;
    }
    if (m_waiting && m_engine->channelDone[5]) {
        // Nothing travels: the file was already there.
        m_waiting = false;
        // The next Continue then goes on just as after a transfer that ended by signal.
        m_arrived = m_succeeded = true;
    }
    return true;
}

bool ShapeDownload::Continue()
{
    if (m_stage == Stage::Idle || m_stage == Stage::Ended)
        return false;
    // Tested before the stages, so no further step starts; neither finish nor the bars are
    // touched.
    if (m_hooks.quitting && m_hooks.quitting()) {
        // The program goes: the download stops here and leaves the box as it is.
        m_stage = Stage::Ended;
        emit finished();
        return true;
    }
    switch (m_stage) {
    case Stage::Model:
        if (m_zip) {
            // A progress pass every pollMs ms, and one more when the transfer has ended.
            if (!m_arrived && m_passClock.isValid() && m_passClock.elapsed() < std::max(0, m_hooks.pollMs))
                return false;
            m_passClock.start();
            zipPass();
            // Read after zipPass, which may just have set m_cancelled; a cancel found in the last
            // pass thus wins over a model that has arrived.
            if (m_arrived || m_cancelled)
                modelArrived();
        } else if (m_arrived) {
            progress(100.0f, -1.0f);
            recordModel();
        }
        break;
    case Stage::Unpacking:
        // The archive may go only now that the worker is done with it. The list the worker hands
        // back is not used; recordModel judges by the files on disk.
        if (m_unpacked) {
            QFile::remove(m_zipTarget);
            recordModel();
        }
        break;
    case Stage::Texture:
        // Success or failure makes no difference here: the texture is the last step.
        if (m_arrived)
            end();
        break;
    default:
        break;
    }
    // One call can run through several steps, such as from the unpacked model to the end when no
    // texture is needed.
    return m_stage == Stage::Ended;
}

void ShapeDownload::zipPass()
{
    const DefShape3D *shape = entry();
    // A model without a declared size shows no progress and cannot be cancelled.
    if (!shape || shape->size <= 0 || !m_engine)
        return;
    const int p = ModuleProgress(m_engine->channels[5].bytes, shape->size);
    log(QStringLiteral("Downloading %1 (%2 %)").arg(shape->name + QStringLiteral(".zip")).arg(p));
    if (visible()) {
        if (m_hooks.setProgress)
            m_hooks.setProgress(float(p), -1.0f);
        // The text read last stays in use while the box is hidden.
        if (m_hooks.readCommand)
            m_command = m_hooks.readCommand();
    }
    if (m_command == QLatin1String("cancel")) {
        if (m_hooks.clearCommand)
            m_hooks.clearCommand();
        // Forgotten here too, since the stored text outlives a pass and would otherwise cancel
        // again.
        m_command.clear();
        qDebug() << "Canceled...";
        // Cleared before the reset, so an end signalled during it is not taken for this
        // transfer's.
        m_waiting = false;
        m_engine->ResetChannels();
        m_cancelled = true;
    }
}

void ShapeDownload::modelArrived()
{
    progress(100.0f, -1.0f);
    if (!m_cancelled && m_succeeded) {
        // Unpacked on a worker thread, the first bar showing the entries done; a later tick takes
        // up its end.
        m_stage = Stage::Unpacking;
        // Reset before the start, so an early end report is not overwritten.
        m_unpacked = false;
        StartZipExtraction(
            m_zipTarget, m_data, this, [this](int percent) { progress(float(percent), -1.0f); },
            [this](const QStringList &) { m_unpacked = true; }, std::max(1, m_hooks.pollMs));
        return;
    }
    // After a failure or a cancel, whatever arrived of the archive is dropped. recordModel then
    // finds no model file and passes an empty name, unless one has appeared on disk meanwhile.
    QFile::remove(m_zipTarget);
    recordModel();
}

void ShapeDownload::recordModel()
{
    const DefShape3D *shape = entry();
    if (!shape) {
        log(QStringLiteral("ERROR: 3D shape %1 no longer listed").arg(m_name));
        end();
        return;
    }
    // Skipped when the model was there from the start. With both formats on disk, ".ply" is
    // recorded.
    if (m_record) {
        const QString objects = m_data + QStringLiteral("/objects/") + shape->name;
        QString file; // none on disk: the entry is disabled
        if (QFile::exists(objects + QStringLiteral(".ply")))
            file = shape->name + QStringLiteral(".ply");
        else if (QFile::exists(objects + QStringLiteral(".obj")))
            file = shape->name + QStringLiteral(".obj");
        if (m_hooks.recordModel)
            m_hooks.recordModel(m_kind, m_index, file);
    }
    textureStep();
}

void ShapeDownload::textureStep()
{
    const DefShape3D *shape = entry();
    if (shape && !shape->texture.isEmpty()) {
        // An asteroid listed as "Eros" is stored as "eros.jpg", while a comet or moon keeps its
        // case.
        const QString textureName =
            (m_kind == ShapeKind::Asteroid ? shape->name.toLower() : shape->name) + QStringLiteral(".jpg");
        const QString texturePath = m_data + QStringLiteral("/textures/") + textureName;
        if (!QFile::exists(texturePath)) {
            log(QStringLiteral("Downloading %1 file").arg(shape->name + QStringLiteral(".jpg")));
            progress(0.0f, 50.0f);
            // Set before the transfer starts, so Continue looks for the texture's end. If the
            // start fails, end below replaces the stage.
            m_stage = Stage::Texture;
            if (startTransfer(shape->texture, texturePath))
                return;
        }
    }
    // Reached when the entry is gone, names no texture, has its texture on disk already, or the
    // transfer did not start.
    end();
}

// Leaves the stage and the signal to the caller.
void ShapeDownload::finish()
{
    if (m_kind == ShapeKind::Moon && m_hooks.showLoading)
        m_hooks.showLoading();
    if (m_hooks.closeBox)
        m_hooks.closeBox();
}

void ShapeDownload::end()
{
    // The bars come first, while the box is still visible. The signal comes last, so a listener
    // already sees Ended() as true.
    progress(100.0f, 100.0f);
    finish();
    m_stage = Stage::Ended;
    emit finished();
}
