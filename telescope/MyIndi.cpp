// The INDI client: the listener side (MyIndiLink, on the library's thread)
// takes a snapshot of whatever the library reports and hands it to the GUI
// thread; the GUI side keeps the copies of the watched device's properties and
// sends the commands built from them. Nothing is shared between the two
// threads but the queued calls and the connection generation.
#include "telescope/MyIndi.h"
#include "app/Units.h"
#include "telescope/IndiRelay.h"

#include <libindi/baseclient.h>
#include <libindi/basedevice.h>
#include <libindi/indidevapi.h>
#include <libindi/indipropertynumber.h>
#include <libindi/indipropertyswitch.h>

#include <QCoreApplication>
#include <QDebug>
#include <QMetaObject>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <string>

namespace
{

IndiPropertyCopy Snapshot(INDI::Property property)
{
    IndiPropertyCopy copy;
    copy.device = property.getDeviceName();
    copy.name = property.getName();
    copy.permission = IndiPermission(property.getPermission());
    copy.state = IndiState(property.getState());
    switch (property.getType()) {
    case INDI_NUMBER: {
        copy.kind = IndiKind::Number;
        INDI::PropertyNumber numbers(property);
        for (const auto &w : numbers)
            copy.members.push_back({QByteArray(w.getName()), w.getValue(), false});
        break;
    }
    case INDI_SWITCH: {
        copy.kind = IndiKind::Switch;
        INDI::PropertySwitch switches(property);
        copy.rule = IndiSwitchRule(switches.getRule());
        for (const auto &w : switches)
            copy.members.push_back({QByteArray(w.getName()), 0.0, w.getState() == ISS_ON});
        break;
    }
    case INDI_TEXT:
        copy.kind = IndiKind::Text;
        break;
    case INDI_LIGHT:
        copy.kind = IndiKind::Light;
        break;
    case INDI_BLOB:
        copy.kind = IndiKind::Blob;
        break;
    default:
        break;
    }
    return copy;
}
} // namespace

// The library's threaded client. Its notifications run on the listener thread: each takes what it
// needs from the library's records there and posts it to the GUI thread, tagged with the
// connection generation so that a call left in the queue by an earlier connection is dropped.
class MyIndiLink : public INDI::BaseClient
{
  public:
    explicit MyIndiLink(MyIndi *owner) : owner(owner) {}

    std::atomic<int> generation{0};

    MyIndi *Owner() const { return owner; }

    template <typename F> void Post(F &&call)
    {
        const int tag = generation.load();
        QMetaObject::invokeMethod(
            owner,
            [this, tag, call = std::forward<F>(call)]() mutable {
                if (tag == generation.load())
                    call();
            },
            Qt::QueuedConnection);
    }

  protected:
    void newDevice(INDI::BaseDevice device) override
    {
        const QByteArray name(device.getDeviceName());
        Post([o = owner, name] { o->newDevice(name); });
    }
    void removeDevice(INDI::BaseDevice) override {}
    void newProperty(INDI::Property property) override
    {
        IndiPropertyCopy copy = Snapshot(property);
        const quint32 interfaces = property.getBaseDevice().getDriverInterface();
        Post([o = owner, copy, interfaces] { o->newProperty(copy, interfaces); });
    }
    void updateProperty(INDI::Property property) override
    {
        // Images are never asked for, and the relay drops any sent all the same.
        if (property.getType() == INDI_BLOB)
            return;
        IndiPropertyCopy copy = Snapshot(property);
        Post([o = owner, copy] { o->updateProperty(copy); });
    }
    void removeProperty(INDI::Property property) override
    {
        const QByteArray device(property.getDeviceName()), name(property.getName());
        Post([o = owner, device, name] { o->removeProperty(device, name); });
    }
    // The relay takes every message out of the server's data (the library would keep them all):
    // none reaches the library.
    void newMessage(INDI::BaseDevice, int) override {}
    void serverConnected() override {}
    void serverDisconnected(int exitCode) override
    {
        Post([o = owner, exitCode] { o->serverDisconnected(exitCode); });
    }

  private:
    MyIndi *owner;
};

MyIndi::MyIndi(QObject *parent) : QObject(parent), link(std::make_unique<MyIndiLink>(this))
{
    // The relay's notifications come from its thread: queued to the GUI thread like the library's.
    // A message is cut to what the log keeps on the relay's thread: the GUI thread never receives
    // more of it.
    relay = std::make_unique<IndiRelay>(
        [l = link.get()](const QByteArray &device, const QString &text) {
            const QString kept =
                text.size() > kMessageChars ? text.left(kMessageChars) + QStringLiteral("...") : text;
            l->Post([o = l->Owner(), device, kept] { o->newMessage(device, kept); });
        },
        [l = link.get()](const QString &reason) {
            l->Post([o = l->Owner(), reason] { o->connectionEnded(reason); });
        });
}

MyIndi::~MyIndi()
{
    CloseLibrary();
}

void MyIndi::CloseLibrary()
{
    if (!link)
        return;
    // Nothing the library or the relay still has to tell reaches the queue of an object that goes.
    ++link->generation;
    if (link->isServerConnected())
        link->disconnectServer(0);
    relay->Stop();
    link.reset();
}

MyIndi &MyIndi::Instance()
{
    static MyIndi instance;
    // The program's instance lives until the statics are destroyed, when the library's own records
    // may already be gone: its connection and the library's client end with the application
    // object instead, while both are still there.
    [[maybe_unused]] static const bool closedWithTheApplication = [] {
        qAddPostRoutine([] { instance.CloseLibrary(); });
        return true;
    }();
    return instance;
}

// ---- Link to the server

void MyIndi::setServer(const QString &host, int port)
{
    serverHost = host;
    serverPort = port;
}

void MyIndi::watchDevice(const char *name)
{
    link->watchDevice(name);
}

void MyIndi::BeginConnectServer()
{
    // A connection still open is closed first: the library connects once.
    if (link->isServerConnected())
        link->disconnectServer(0);
    relay->Stop();
    // A new generation: whatever an earlier connection left in the queue is dropped.
    ++link->generation;
    deviceKnown = false;
    properties.clear();
    // The library reaches the server through the relay only.
    relay->BeginOpen(serverHost, serverPort, kConnectTimeoutMs);
}

bool MyIndi::ConnectionUnderWay() const
{
    return relay->OpenUnderWay();
}

MyIndi::Connecting MyIndi::ContinueConnectServer()
{
    switch (relay->PollOpen()) {
    case IndiRelay::Opening::Waiting:
        return Connecting::Waiting;
    case IndiRelay::Opening::Failed:
        return Connecting::Failed;
    case IndiRelay::Opening::Open:
        break;
    }
    // The library connects to the relay's listening socket on this machine: the connection is
    // made at once, and the relay takes it at once.
    link->setServer("127.0.0.1", relay->LibraryPort());
    // A planetarium has no use for images: the server is told first to send none for the watched
    // device, the only one asked for.
    const QByteArray noImages = "<enableBLOB device=\"" +
                                QString::fromUtf8(deviceName.data()).toHtmlEscaped().toUtf8() +
                                "\">Never</enableBLOB>\n";
    if (!link->connectServer() || !relay->Start(kConnectTimeoutMs, noImages)) {
        if (link->isServerConnected())
            link->disconnectServer(0);
        relay->Stop();
        return Connecting::Failed;
    }
    return Connecting::Connected;
}

bool MyIndi::disconnectServer(int exitCode)
{
    // A command sent just before (an abort before "Close connection") still reaches the server.
    relay->Drain(kDrainTimeoutMs);
    const bool done = link->disconnectServer(exitCode);
    relay->Stop();
    ++link->generation;
    deviceKnown = false;
    properties.clear();
    return done;
}

bool MyIndi::IsServerConnected() const
{
    return relay->Relaying() && link->isServerConnected();
}

bool MyIndi::SetDeviceName(const QByteArray &name)
{
    if (name.size() + 1 > int(deviceName.size()))
        return false;
    std::fill(deviceName.begin(), deviceName.end(), '\0');
    std::copy(name.begin(), name.end(), deviceName.begin());
    return true;
}

// ---- Notifications (GUI thread)

bool MyIndi::WatchedDevice(const QByteArray &device) const
{
    // Exact comparison: a name that differs only in case is another device.
    return deviceName[0] != '\0' && device == QByteArray(deviceName.data());
}

void MyIndi::newDevice(const QByteArray &device)
{
    if (!WatchedDevice(device))
        return;
    IDLog("INDI: Receiving %s Device...\n", device.constData());
    deviceKnown = true;
    properties.clear();
}

void MyIndi::newProperty(const IndiPropertyCopy &property, quint32 driverInterface)
{
    telescopeDevices.insert(property.device, driverInterface);
    if (!WatchedDevice(property.device))
        return;
    properties.insert(property.name, property);
    if (property.name == "CONNECTION") {
        // Asks the server to connect the device (as the library's connectDevice does), built from
        // this thread's copy so that the library's records stay the listener's alone.
        IndiPropertyCopy connection = property;
        IndiMemberCopy *connect = connection.Find("CONNECT");
        if (!connect || connect->on)
            return;
        for (IndiMemberCopy &m : connection.members)
            m.on = false;
        connect->on = true;
        SendSwitch(connection);
    }
}

void MyIndi::updateProperty(const IndiPropertyCopy &property)
{
    if (!WatchedDevice(property.device))
        return;
    properties.insert(property.name, property);
}

void MyIndi::removeProperty(const QByteArray &device, const QByteArray &name)
{
    if (WatchedDevice(device))
        properties.remove(name);
}

void MyIndi::newMessage(const QByteArray &device, const QString &text)
{
    if (!WatchedDevice(device))
        return;
    TraceMessage(text);
    AppendToLog(text);
}

void MyIndi::TraceMessage(const QString &text)
{
    if (!traceClock.isValid())
        traceClock.start();
    const qint64 now = traceClock.elapsed();
    traceTokens = std::min(kTracedMessagesBurst,
                           traceTokens + double(now - traceLastMs) / 1000.0 * kTracedMessagesPerSecond);
    traceLastMs = now;
    if (traceTokens < 1.0) {
        ++untracedMessages;
        return;
    }
    traceTokens -= 1.0;
    QString shown =
        text.size() > kTracedMessageChars ? text.left(kTracedMessageChars) + QStringLiteral("...") : text;
    if (untracedMessages > 0)
        shown += QStringLiteral(" (%1 messages before it not traced)").arg(untracedMessages);
    untracedMessages = 0;
    IDLog("INDI: Receving message from Server:\n\n########################\n%s\n########################\n\n",
          shown.toUtf8().constData());
}

void MyIndi::connectionEnded(const QString &reason)
{
    if (!reason.isEmpty()) {
        const QString line = QStringLiteral("ERROR: INDI connection closed: the server sent %1").arg(reason);
        IDLog("%s\n", line.toUtf8().constData());
        AppendToLog(line);
    }
    // The library's side of the connection goes too (its listener thread ends).
    disconnectServer(0);
}

void MyIndi::AppendToLog(const QString &line)
{
    messageLog += line + QStringLiteral("\r\n");
    if (messageLog.size() <= kMessageLogLimit)
        return;
    // The oldest lines go, whole.
    qsizetype cut = messageLog.indexOf(QStringLiteral("\r\n"), messageLog.size() - kMessageLogLimit);
    cut = cut < 0 ? messageLog.size() - kMessageLogLimit : cut + 2;
    messageLog.remove(0, cut);
}

void MyIndi::serverDisconnected(int)
{
    // The device's data went with the connection: commands are refused until a server announces it.
    deviceKnown = false;
    properties.clear();
}

// ---- Copies and sending

bool MyIndi::CanSend() const
{
    // Once the relay has ended, the library's connection to it is shut: a write there would fail,
    // and the library answers a failed write by clearing its device records on the writing
    // thread, under the listener thread that may still be reading the last of the server's data.
    // Commands go only while the relay passes them on; its sockets close on this thread alone.
    return relay->Relaying() && link->isServerConnected();
}

IndiPropertyCopy *MyIndi::Find(const char *name)
{
    if (!deviceKnown)
        return nullptr;
    auto it = properties.find(QByteArray(name));
    return it == properties.end() ? nullptr : &it.value();
}

const IndiPropertyCopy *MyIndi::Find(const char *name) const
{
    return const_cast<MyIndi *>(this)->Find(name);
}

const IndiPropertyCopy *MyIndi::Property(const char *name) const
{
    return Find(name);
}

bool MyIndi::SendSwitch(const IndiPropertyCopy &copy)
{
    if (!CanSend())
        return false;
    INDI::PropertySwitch out(copy.members.size());
    out.fill(copy.device.constData(), copy.name.constData(), "", "", IPerm(copy.permission),
             ISRule(copy.rule), 0, IPState(copy.state));
    for (size_t i = 0; i < copy.members.size(); ++i) {
        out[i].setName(copy.members[i].name.constData());
        out[i].setState(copy.members[i].on ? ISS_ON : ISS_OFF);
    }
    link->sendNewSwitch(out);
    return true;
}

bool MyIndi::SendNumber(const IndiPropertyCopy &copy)
{
    if (!CanSend())
        return false;
    INDI::PropertyNumber out(copy.members.size());
    out.fill(copy.device.constData(), copy.name.constData(), "", "", IPerm(copy.permission), 0,
             IPState(copy.state));
    for (size_t i = 0; i < copy.members.size(); ++i) {
        out[i].setName(copy.members[i].name.constData());
        out[i].setValue(copy.members[i].value);
    }
    link->sendNewNumber(out);
    return true;
}

// ---- Commands

bool MyIndi::CanSync() const
{
    const IndiPropertyCopy *p = Find("ON_COORD_SET");
    return p && p->kind == IndiKind::Switch && p->Find("SYNC");
}

bool MyIndi::CanPark() const
{
    const IndiPropertyCopy *p = Find("TELESCOPE_PARK");
    return p && p->kind == IndiKind::Switch && p->Find("PARK");
}

bool MyIndi::CanGuide() const
{
    const IndiPropertyCopy *ns = Find("TELESCOPE_TIMED_GUIDE_NS");
    const IndiPropertyCopy *we = Find("TELESCOPE_TIMED_GUIDE_WE");
    return ns && we && ns->kind == IndiKind::Number && we->kind == IndiKind::Number;
}

bool MyIndi::IsSlewing() const
{
    const IndiPropertyCopy *p = Find("EQUATORIAL_EOD_COORD");
    return p && p->state == IndiState::Busy;
}

bool MyIndi::GetRaDec(double &raHours, double &decDegrees) const
{
    const IndiPropertyCopy *p = Find("EQUATORIAL_EOD_COORD");
    if (!p || p->kind != IndiKind::Number)
        return false;
    const IndiMemberCopy *ra = p->Find("RA");
    const IndiMemberCopy *dec = p->Find("DEC");
    if (!ra || !dec)
        return false;
    raHours = ra->value;
    decDegrees = dec->value;
    return true;
}

bool MyIndi::Abort()
{
    const IndiPropertyCopy *p = Find("TELESCOPE_ABORT_MOTION");
    if (!p || p->kind != IndiKind::Switch || !p->Find("ABORT"))
        return false;
    IndiPropertyCopy out = *p;
    out.Find("ABORT")->on = true;
    return SendSwitch(out);
}

bool MyIndi::SelectOne(const char *property, int index)
{
    const IndiPropertyCopy *p = Find(property);
    if (!p || p->kind != IndiKind::Switch || index < 0 || index >= int(p->members.size()))
        return false;
    IndiPropertyCopy out = *p;
    for (IndiMemberCopy &m : out.members)
        m.on = false;
    out.members[size_t(index)].on = true;
    return SendSwitch(out);
}

bool MyIndi::SetSlewRate(int index)
{
    return SelectOne("TELESCOPE_SLEW_RATE", index);
}

bool MyIndi::SetTrackRate(int index)
{
    return SelectOne("TELESCOPE_TRACK_MODE", index);
}

bool MyIndi::Move(const char *property, const char *member, int rate)
{
    const IndiPropertyCopy *p = Find(property);
    if (!p || p->kind != IndiKind::Switch || !p->Find(member))
        return false;
    IndiPropertyCopy out = *p;
    if (rate != -1)
        SetSlewRate(rate);
    out.Find(member)->on = rate != -1;
    return SendSwitch(out);
}

bool MyIndi::MoveNorth(int rate)
{
    return Move("TELESCOPE_MOTION_NS", "MOTION_NORTH", rate);
}

bool MyIndi::MoveSouth(int rate)
{
    return Move("TELESCOPE_MOTION_NS", "MOTION_SOUTH", rate);
}

bool MyIndi::MoveEast(int rate)
{
    return Move("TELESCOPE_MOTION_WE", "MOTION_EAST", rate);
}

bool MyIndi::MoveWest(int rate)
{
    return Move("TELESCOPE_MOTION_WE", "MOTION_WEST", rate);
}

bool MyIndi::SetParkSwitch(const char *wanted, const char *other)
{
    const IndiPropertyCopy *p = Find("TELESCOPE_PARK");
    if (!p || p->kind != IndiKind::Switch || !p->Find("PARK") || !p->Find("UNPARK"))
        return false;
    IndiPropertyCopy out = *p;
    if (!out.Find(wanted)->on) {
        out.Find(wanted)->on = true;
        out.Find(other)->on = false;
        return SendSwitch(out);
    }
    if (out.Find(other)->on) {
        out.Find(other)->on = false;
        return SendSwitch(out);
    }
    return true;
}

bool MyIndi::Park()
{
    return SetParkSwitch("PARK", "UNPARK");
}

bool MyIndi::Unpark()
{
    return SetParkSwitch("UNPARK", "PARK");
}

bool MyIndi::SwitchAloneOn(const char *property, const char *member)
{
    const IndiPropertyCopy *p = Find(property);
    if (!p || p->kind != IndiKind::Switch || !p->Find(member))
        return false;
    if (p->Find(member)->on)
        return true;
    IndiPropertyCopy out = *p;
    for (IndiMemberCopy &m : out.members)
        m.on = false;
    out.Find(member)->on = true;
    return SendSwitch(out);
}

bool MyIndi::SendCoordinates(double ra, double dec, double azimuth, double altitude)
{
    if (!deviceKnown)
        return false;
    auto writable = [this](const char *name) -> const IndiPropertyCopy * {
        const IndiPropertyCopy *p = Find(name);
        return p && p->kind == IndiKind::Number && p->permission != IndiPermission::ReadOnly ? p : nullptr;
    };
    const IndiPropertyCopy *equatorial = writable("EQUATORIAL_EOD_COORD");
    if (!equatorial)
        equatorial = writable("EQUATORIAL_COORD");
    const IndiPropertyCopy *horizontal = writable("HORIZONTAL_COORD");
    qDebug() << "Skymap click - RA: " << ra << " DEC: " << dec;

    // Requests are built on copies: the device's copy keeps what the device last reported until
    // it answers.
    // A copy of source with its two members set; false when either is missing.
    const auto withPair = [](IndiPropertyCopy &out, const IndiPropertyCopy &source, const char *first,
                             double firstValue, const char *second, double secondValue) {
        out = source;
        IndiMemberCopy *a = out.Find(first);
        IndiMemberCopy *b = out.Find(second);
        if (!a || !b)
            return false;
        a->value = firstValue;
        b->value = secondValue;
        return true;
    };
    IndiPropertyCopy equatorialOut, horizontalOut;
    if (equatorial && !withPair(equatorialOut, *equatorial, "RA", ra * units::RadiansToDegrees / 15.0, "DEC",
                                dec * units::RadiansToDegrees))
        return false;
    if (horizontal && !withPair(horizontalOut, *horizontal, "AZ", azimuth * units::RadiansToDegrees, "ALT",
                                altitude * units::RadiansToDegrees))
        return false;
    if (!equatorial && !horizontal)
        return false;
    bool sent = true;
    if (equatorial)
        sent = SendNumber(equatorialOut) && sent;
    if (horizontal)
        sent = SendNumber(horizontalOut) && sent;
    return sent;
}

bool MyIndi::Goto(double ra, double dec, double azimuth, double altitude)
{
    const IndiPropertyCopy *p = Find("ON_COORD_SET");
    if (!p || p->kind != IndiKind::Switch)
        return false;
    // "TRACK" slews and then follows the sky; after a plain "SLEW" the mount may stand and let the
    // target drift away.
    const char *action = p->Find("TRACK") ? "TRACK" : p->Find("SLEW") ? "SLEW" : nullptr;
    if (!action || !SwitchAloneOn("ON_COORD_SET", action))
        return false;
    // A mount that is not tracking when the slew begins loses the sky's turn during the slew (minutes
    // of right ascension on a long one): its tracking is switched on first, where it can be.
    SwitchAloneOn("TELESCOPE_TRACK_STATE", "TRACK_ON");
    return SendCoordinates(ra, dec, azimuth, altitude);
}

bool MyIndi::Sync(double ra, double dec, double azimuth, double altitude)
{
    if (!SwitchAloneOn("ON_COORD_SET", "SYNC"))
        return false;
    return SendCoordinates(ra, dec, azimuth, altitude);
}

bool MyIndi::SendGuidePulse(int direction, int ms)
{
    if (!CanGuide())
        return false;
    // Per direction (1 west, 2 east, 3 north, 4 south): the property and member of its pulse.
    static const struct {
        const char *property;
        const char *member;
    } pulses[4] = {{"TELESCOPE_TIMED_GUIDE_WE", "TIMED_GUIDE_W"},
                   {"TELESCOPE_TIMED_GUIDE_WE", "TIMED_GUIDE_E"},
                   {"TELESCOPE_TIMED_GUIDE_NS", "TIMED_GUIDE_N"},
                   {"TELESCOPE_TIMED_GUIDE_NS", "TIMED_GUIDE_S"}};
    if (direction < 1 || direction > 4)
        return false;
    const char *property = pulses[direction - 1].property;
    const char *member = pulses[direction - 1].member;
    IndiPropertyCopy out = *Find(property);
    IndiMemberCopy *m = out.Find(member);
    if (!m)
        return false;
    m->value = ms;
    if (!SendNumber(out))
        return false;
    qDebug() << "Sending pulse for " << property << " in direction " << member << " for " << ms << " ms ";
    return true;
}

bool MyIndi::Guide(int direction1, int ms1, int direction2, int ms2)
{
    if (!CanGuide())
        return false;
    const bool first = SendGuidePulse(direction1, ms1);
    const bool second = SendGuidePulse(direction2, ms2);
    return first && second;
}

void MyIndi::ListTelescopes() const
{
    for (auto it = telescopeDevices.begin(); it != telescopeDevices.end(); ++it)
        if (it.value() & INDI::BaseDevice::TELESCOPE_INTERFACE)
            qDebug() << "INDI Telescope Name: " << it.key().constData();
}
