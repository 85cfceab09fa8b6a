#pragma once
// The client of the INDI server that drives the telescope mount: one instance
// for the program (Instance), built on the INDI client library's threaded
// client. The library reads the server on a listener thread of its own; every
// notification it gives is turned into a snapshot and handed to the GUI thread
// by a queued call, so that the device copies, the message log and every
// command live on the GUI thread alone and the tick reads them without locks.
// The library never talks to the server directly: it is connected to an
// IndiRelay, which screens what the server sends (bounded elements, no
// images, messages taken out) and closes the connection, with a line in the
// message log, when the server breaks the bounds.
// Until the server has announced the watched device every command is refused
// (false), so the callers' fallbacks apply.
#include "telescope/IndiPropertyCopy.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QHash>
#include <QObject>
#include <QString>

#include <array>
#include <memory>

class IndiRelay;
class MyIndiLink;

class MyIndi : public QObject
{
    Q_OBJECT
  public:
    explicit MyIndi(QObject *parent = nullptr);
    // Disconnects from the server (the listener thread ends) before the copies go.
    ~MyIndi() override;

    // The program's instance; its connection and the library's client end with the application
    // object (no call reaches the library after that).
    static MyIndi &Instance();

    // ---- Link to the server (the library's operations, called on the GUI thread)
    // Server to reach: host name and TCP port.
    void setServer(const QString &host, int port);
    // Only this device's data is asked of the server.
    void watchDevice(const char *name);
    // Begins the TCP connection to the server through the relay without waiting for it (a
    // connection still open is closed first); ContinueConnectServer finishes it.
    void BeginConnectServer();
    // Where the connection begun by BeginConnectServer stands; once the server is reached the
    // library is connected to the relay and the server is told to send no images (Connected).
    // Waiting until then; Failed when the server could not be reached within kConnectTimeoutMs,
    // or nothing was begun. Never waits on the network.
    enum class Connecting { Waiting, Connected, Failed };
    Connecting ContinueConnectServer();
    // A connection begun by BeginConnectServer has not been finished by ContinueConnectServer.
    bool ConnectionUnderWay() const;
    // Closes the connection (the listener and relay threads are stopped and joined); the watched
    // device is forgotten.
    bool disconnectServer(int exitCode = 0);
    // The connection to the server is open (false once the server, the library or the relay closed it).
    bool IsServerConnected() const;
    // Longest time for the server's connection, and longest wait for the library's connection to
    // the relay, made on this machine (ms).
    static constexpr int kConnectTimeoutMs = 3000;
    // Longest wait, on disconnecting, for the commands already sent to be passed to the server (ms).
    static constexpr int kDrainTimeoutMs = 250;

    // Writes the name of the device to watch into deviceName; false (buffer unchanged) when the
    // name with its terminating NUL does not fit the buffer.
    bool SetDeviceName(const QByteArray &name);

    // ---- Commands (GUI thread; false without a watched device or without the property or member)
    bool CanSync() const;  // "ON_COORD_SET" has a "SYNC" member
    bool CanPark() const;  // "TELESCOPE_PARK" has a "PARK" member
    bool CanGuide() const; // both timed-guide number properties exist
    // The state of "EQUATORIAL_EOD_COORD" is Busy.
    bool IsSlewing() const;
    // Where the telescope points: right ascension (hours) and declination (degrees) of
    // "EQUATORIAL_EOD_COORD"; outputs untouched on false.
    bool GetRaDec(double &raHours, double &decDegrees) const;
    // "ABORT" On, the other members as they are.
    bool Abort();
    // Slew rate of manual motions: member index of "TELESCOPE_SLEW_RATE" On, the others Off;
    // false unless 0 <= index < member count.
    bool SetSlewRate(int index);
    // Tracking mode: member index of the switch "TELESCOPE_TRACK_MODE" On, the others Off (the
    // standard's "TELESCOPE_TRACK_RATE" is the number vector of custom rates, not a choice);
    // false unless 0 <= index < member count.
    bool SetTrackRate(int index);
    // Manual motion: rate != -1 sets that slew rate first (its result ignored) and switches the
    // direction On; rate -1 switches the direction Off. The opposite direction is not touched.
    bool MoveNorth(int rate);
    bool MoveSouth(int rate);
    bool MoveEast(int rate);
    bool MoveWest(int rate);
    // "PARK" On and "UNPARK" Off (Park) or the reverse (Unpark); a member already in its state
    // is not sent again.
    bool Park();
    bool Unpark();
    // Slew to the position and track it there: right ascension and declination of date (apparent,
    // without refraction), azimuth, altitude, all in radians (azimuth and altitude are sent only to
    // a device with a writable "HORIZONTAL_COORD"). "ON_COORD_SET" is set to "TRACK" ("SLEW" when
    // the device has no "TRACK") and "TELESCOPE_TRACK_STATE", where it exists, to "TRACK_ON";
    // false when the slew was not requested.
    bool Goto(double ra, double dec, double azimuth, double altitude);
    // Tells the mount it points at the position (radians, as Goto).
    bool Sync(double ra, double dec, double azimuth, double altitude);
    // Two guide pulses (directions 1 west, 2 east, 3 north, 4 south; durations in ms); both are
    // sent, true only when both were.
    bool Guide(int direction1, int ms1, int direction2, int ms2);
    bool SendGuidePulse(int direction, int ms);
    // One debug line "INDI Telescope Name: <name>" per device of the telescope interface seen.
    void ListTelescopes() const;

    // The server has announced the watched device.
    bool DeviceKnown() const { return deviceKnown; }
    // The copy of a property of the watched device, or null.
    const IndiPropertyCopy *Property(const char *name) const;

    std::array<char, 1000> deviceName{}; // NUL-terminated name of the device to watch
    // Server messages about the watched device and the relay's reason for a closed connection, each
    // + "\r\n"; the oldest whole lines go once it holds more than kMessageLogLimit characters.
    QString messageLog;
    static constexpr qsizetype kMessageLogLimit = 16 * 1024;
    // Characters of a server message kept (for the log and the trace); a longer one is cut there
    // and "..." follows, as soon as it is taken out of the server's data.
    static constexpr qsizetype kMessageChars = 1024;
    // Server messages traced (debug output), a second on average and at once; the others are
    // counted, and the next traced line says how many were left out.
    static constexpr double kTracedMessagesPerSecond = 2.0;
    static constexpr double kTracedMessagesBurst = 10.0;
    // Characters of a message in its trace line.
    static constexpr qsizetype kTracedMessageChars = 200;

    // ---- Notifications, on the GUI thread (the listener thread's snapshots arrive here)
    // A device appeared (name).
    void newDevice(const QByteArray &device);
    // A property appeared or changed; the copy replaces the previous one (driverInterface: the
    // INDI interface bits of its device). A new "CONNECTION" of the watched device makes the
    // client ask the server to connect the device.
    void newProperty(const IndiPropertyCopy &property, quint32 driverInterface);
    void updateProperty(const IndiPropertyCopy &property);
    // A property went away with its device's data.
    void removeProperty(const QByteArray &device, const QByteArray &name);
    // A message for a device ("timestamp: text").
    void newMessage(const QByteArray &device, const QString &text);
    // The connection ended without disconnectServer: the server closed it (reason empty), or the
    // relay did because of what the server sent (reason: a line "ERROR: INDI connection closed: the
    // server sent <reason>" in the message log). The client disconnects as disconnectServer does.
    void connectionEnded(const QString &reason);
    // The connection ended: the watched device and its copies are forgotten.
    void serverDisconnected(int exitCode);

  private:
    // Ends the connection and the relay and lets the library's client go (once; nothing after).
    void CloseLibrary();
    // The writable equatorial and horizontal targets; shared by Goto and Sync.
    bool SendCoordinates(double ra, double dec, double azimuth, double altitude);
    // Sets member On in the switch property (all others Off) unless it is already On; false when
    // the property or the member is missing.
    bool SwitchAloneOn(const char *property, const char *member);
    bool SelectOne(const char *property, int index);
    // "TELESCOPE_PARK": member wanted On and member other Off, sent only when a state changes; false
    // when the property or either member is missing.
    bool SetParkSwitch(const char *wanted, const char *other);
    bool Move(const char *property, const char *member, int rate);
    // Sends a copy with the given switch states / number values (the device's data is not touched);
    // false, nothing sent, once the connection is over.
    bool SendSwitch(const IndiPropertyCopy &copy);
    bool SendNumber(const IndiPropertyCopy &copy);
    bool CanSend() const;
    bool WatchedDevice(const QByteArray &device) const;
    // Appends the line and "\r\n" to the message log, the oldest lines going past its limit.
    void AppendToLog(const QString &line);
    // Traces a server message within kTracedMessagesPerSecond (the others counted in untracedMessages).
    void TraceMessage(const QString &text);
    QElapsedTimer traceClock;                  // since the first message traced
    double traceTokens = kTracedMessagesBurst; // messages that may be traced now
    qint64 traceLastMs = 0;                    // traceClock when traceTokens was last refilled
    qint64 untracedMessages = 0;               // messages left out since the last traced one
    IndiPropertyCopy *Find(const char *name);
    const IndiPropertyCopy *Find(const char *name) const;

    std::unique_ptr<MyIndiLink> link;
    std::unique_ptr<IndiRelay> relay; // the library's only way to the server
    QString serverHost;               // the server's host name and TCP port
    int serverPort = 0;
    bool deviceKnown = false;
    QHash<QByteArray, IndiPropertyCopy> properties; // copies of the watched device's properties
    QHash<QByteArray, quint32> telescopeDevices;    // devices seen with their interface bits
};
