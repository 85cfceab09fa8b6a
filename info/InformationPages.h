#pragma once
// Object information pages and event lists written for the information boxes.
#include <QString>

// Version of the page templates this build writes ("html/<lang>/...").
inline constexpr int kInformationPagesVersion = 1;
