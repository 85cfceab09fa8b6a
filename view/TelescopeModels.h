#pragma once
// The INDI driver executable (in the "indi" folder of the data directory) that
// serves a mount model of the telescope page.
#include <QString>

// The mount model entry of a home-built design driven as an LX200 Basic mount.
inline constexpr const char *kHomeBuiltMountModel = "Home-built LX200 Mount";

// Driver of the model, compared exactly (case-sensitive, whole text); "indi_simulator_telescope"
// for a model that is in no row; empty for the models this system has no driver for.
QString IndiDriverForModel(const QString &model);
