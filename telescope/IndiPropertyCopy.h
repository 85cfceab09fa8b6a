#pragma once
// The INDI client's own copy of one property of the watched device, as the
// server last reported it. The copies live on the GUI thread only: the INDI
// library fills its own records on its listener thread, and each notification
// hands a snapshot to the GUI thread, so that the tick never reads what the
// listener is writing.
#include <QByteArray>

#include <vector>

// One member of a property: its name and its value (numbers) or state (switches).
struct IndiMemberCopy {
    QByteArray name;
    double value = 0.0; // number members, in the unit of the INDI standard (hours, degrees, ms ...)
    bool on = false;    // switch members: state On
};

// Kind of an INDI property, as far as the client uses it.
enum class IndiKind { Number, Switch, Text, Light, Blob, Unknown };

// Permission of a property (the INDI IPerm values in the same order).
enum class IndiPermission { ReadOnly, WriteOnly, ReadWrite };

// State of a property (the INDI IPState values in the same order).
enum class IndiState { Idle, Ok, Busy, Alert };

// Rule of a switch property (the INDI ISRule values in the same order).
enum class IndiSwitchRule { OneOfMany, AtMostOne, AnyOfMany };

struct IndiPropertyCopy {
    QByteArray device; // name of the device that owns the property
    QByteArray name;   // property name ("EQUATORIAL_EOD_COORD" ...)
    IndiKind kind = IndiKind::Unknown;
    IndiPermission permission = IndiPermission::ReadWrite;
    IndiState state = IndiState::Idle;
    IndiSwitchRule rule = IndiSwitchRule::OneOfMany; // switches only
    std::vector<IndiMemberCopy> members;

    // The member of that name, or null.
    IndiMemberCopy *Find(const char *member)
    {
        for (IndiMemberCopy &m : members)
            if (m.name == member)
                return &m;
        return nullptr;
    }
    const IndiMemberCopy *Find(const char *member) const
    {
        return const_cast<IndiPropertyCopy *>(this)->Find(member);
    }
};
