#pragma once
// The INDI definitions a scripted server sends for its "Fake Mount": the connection switch (not
// connected yet, so that the client asks for it) and the current place, RA 1.5 h and DEC 20 deg.
inline constexpr char kFakeMountConnectionAndPlace[] = R"xml(
<defSwitchVector device="Fake Mount" name="CONNECTION" label="Connection" group="Main" state="Idle" perm="rw" rule="OneOfMany" timeout="60">
<defSwitch name="CONNECT" label="Connect">Off</defSwitch>
<defSwitch name="DISCONNECT" label="Disconnect">On</defSwitch>
</defSwitchVector>
<defNumberVector device="Fake Mount" name="EQUATORIAL_EOD_COORD" label="Eq. Coordinates" group="Main" state="Idle" perm="rw" timeout="60">
<defNumber name="RA" label="RA (hh:mm:ss)" format="%010.6m" min="0" max="24" step="0">1.5</defNumber>
<defNumber name="DEC" label="DEC (dd:mm:ss)" format="%010.6m" min="-90" max="90" step="0">20</defNumber>
</defNumberVector>
)xml";
