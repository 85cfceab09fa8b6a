#pragma once
// On-demand downloads of the 3D shape model and texture of one asteroid, comet
// or moon, named by the 3D-shape lists; progress and cancellation go through
// the downloads box that the view supplies in ShapeDownloadHooks. A download
// is started and left: its transfers end by signal, its unpacking on a worker
// thread, and the caller's tick (Continue) takes each end up, so nothing of it
// waits.
#include "catalogues/DefShape3D.h"

#include <QElapsedTimer>
#include <QObject>
#include <QString>

#include <functional>
#include <vector>

class Internet;

// What the shape downloads need of the program and its screens. Each may be empty.
struct ShapeDownloadHooks {
    std::function<bool()> quitting;                // the program is quitting
    std::function<void()> openBox;                 // opens the downloads box
    std::function<void()> closeBox;                // closes the downloads box
    std::function<bool()> boxVisible;              // the downloads box is shown
    std::function<void(float, float)> setProgress; // "progressbar1", "progressbar2" (0..100; < 0 unchanged)
    std::function<QString()> readCommand;          // the box's "command" text
    std::function<void()> clearCommand;            // writes an empty "command"
    std::function<void()> showLoading;             // asks for the loading window (moons)
    std::function<void(const QString &)> log;      // one log line (kind 0)
    // The model file now on disk recorded in entry index of the kind's list (RecordShapeModelFile:
    // its localFile, or, empty, the entry disabled).
    std::function<void(ShapeKind, std::size_t, const QString &)> recordModel;
    int pollMs = 100; // ms, least time between two progress passes of a ".zip" model (and between
                      // two progress readings of its unpacking)
};

// The name under which an object is looked up in its list: comets with every
// "/" replaced by "-", others unchanged.
QString ShapeLookupName(ShapeKind kind, const QString &objectName);

// One download of the model and the texture of one object, from its entry in
// a shape list (found ignoring case by ShapeLookupName) into dataDirectory +
// "/objects/" and "/textures/". Start opens the downloads box (moons: only when
// the model must be fetched), copies the mean diameter and starts the first
// transfer on channel 5; each Continue (one per tick) takes up what ended since
// the last one: a ".zip" model (asteroids and moons) shows its progress and
// reads the box's "cancel" at most every pollMs ms, is unpacked into
// dataDirectory on a worker thread (the first bar showing the entries done)
// and removed; then recordModel records the model file now on disk in the entry
// (localFile, "name.ply" or "name.obj"; enabled cleared when none), the texture is fetched
// (its name in lower case for asteroids), the bars go to 100, the loading
// window is asked for (moons) and the box closes. A model address that names
// no known kind is not fetched (logged). When the program starts quitting, the
// download ends at the next Continue, leaving the box open. list must outlive
// the download; an entry that leaves the list meanwhile (the lists read again)
// is looked up again by name, and when it is gone the download ends without
// recording anything. finished() comes once, when it has ended (within Start
// when nothing was to fetch or no entry bears the name).
class ShapeDownload : public QObject
{
    Q_OBJECT
  public:
    ShapeDownload(Internet *engine, ShapeKind kind, const std::vector<DefShape3D> &list,
                  const QString &dataDirectory, const ShapeDownloadHooks &hooks, QObject *parent = nullptr);
    // Steps up to the first transfer; diameter (may be null; not for moons) receives the entry's
    // mean diameter. Returns the index of the entry used, -1 when no entry bears the name (the
    // download has then ended). Called once.
    int Start(const QString &objectName, float *diameter);
    // Takes up what ended since the last call; true when the download ended in this call.
    bool Continue();
    bool Ended() const { return m_stage == Stage::Ended; }

  signals:
    void finished();

  private:
    enum class Stage { Idle, Model, Unpacking, Texture, Ended };
    void log(const QString &line) const;
    bool visible() const;
    void progress(float first, float second) const;
    // The entry, looked up again by name when the list changed; null when it is gone.
    const DefShape3D *entry();
    // Starts a transfer on channel 5 (url into path); false when it was not started (logged).
    bool startTransfer(const QString &url, const QString &path);
    // One progress pass of a ".zip" model: the bar, the log line, the "cancel" command.
    void zipPass();
    // The transfer of the model ended (or was cancelled).
    void modelArrived();
    // The model files on disk recorded in the entry, then the texture step.
    void recordModel();
    void textureStep();
    void finish();
    void end();

    Internet *m_engine;
    ShapeKind m_kind;
    const std::vector<DefShape3D> &m_list;
    QString m_data;
    ShapeDownloadHooks m_hooks;
    Stage m_stage = Stage::Idle;
    std::size_t m_index = 0;   // the entry in the list
    QString m_name;            // its name
    bool m_zip = false;        // the model travels as a ".zip" archive
    bool m_record = false;     // the model files are recorded in the entry after the model step
    QString m_zipTarget;       // where a ".zip" model is fetched to
    bool m_waiting = false;    // a transfer of this download is on its way on channel 5
    bool m_arrived = false;    // and it has ended
    bool m_succeeded = false;  // complete under its final name
    bool m_cancelled = false;  // the user cancelled the ".zip" model
    bool m_unpacked = false;   // the worker thread has unpacked the archive
    QString m_command;         // the box's "command" text read last
    QElapsedTimer m_passClock; // since the last progress pass
};
