#pragma once
// Version, build number and build date of the program, as written in the log,
// the session record and the application object.
inline constexpr char kProgramVersion[] = "3.0.316";
inline constexpr char kProgramBuildNumber[] = "5350";
inline constexpr char kProgramBuildDate[] = "2026-11-26";
