#pragma once
// The INDI driver executable (in the "indi" folder of the data directory) that
// serves a mount model of the telescope page: one table for the page's driver
// list and for the driver the program starts.
#include <QString>
#include <QStringList>

// The mount model entry of a home-built design driven as an LX200 Basic mount.
inline constexpr const char *kHomeBuiltMountModel = "Home-built LX200 Mount";

// Driver of the model, compared exactly (case-sensitive, whole text); "indi_simulator_telescope"
// for a model that is in no row.
QString IndiDriverForModel(const QString &model);

// Every mount model of the driver table (61 names), sorted by character code: the names that
// begin with an upper-case letter come before those that begin with "iOptron".
QStringList IndiMountModels();
