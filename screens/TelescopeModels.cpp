#include "screens/TelescopeModels.h"

#include <algorithm>
#include <initializer_list>

namespace
{
struct DriverRow {
    const char *driver;
    std::initializer_list<const char *> models;
};

const DriverRow kDrivers[] = {
    {"indi_lx200basic", {"LX200 Basic", "Avalon Legacy", "Argo Navis", kHomeBuiltMountModel}},
    {"indi_lx200gps", {"LX200 GPS", "LX90", "ETX125", "ETX105", "ETX90"}},
    {"indi_lx200autostar", {"LX200 Autostar"}},
    {"indi_lx200classic", {"LX200 Classic"}},
    {"indi_lx200_OnStep", {"LX200 OnStep"}},
    {"indi_lx200_TeenAstro", {"LX200 TeenAstro"}},
    {"indi_lx200_16", {"LX200 16"}},
    {"indi_lx200_10micron", {"LX200 10micron"}},
    {"indi_eq500x_telescope", {"EQ500X"}},
    {"indi_lx200ap_experimental", {"AstroPhysics Experimental"}},
    {"indi_lx200ap_gtocp2", {"AstroPhysics GTOCP2"}},
    {"indi_lx200ap", {"AstroPhysics"}},
    {"indi_celestron_gps",
     {"Celestron GPS", "Celestron CPC", "Celestron NexStar", "Celestron AVX", "Celestron CGEM",
      "Celestron CGX"}},
    {"indi_lx200fs2", {"Astro-Electronic FS-2"}},
    {"indi_paramount_telescope", {"Paramount"}},
    {"indi_rainbow_telescope", {"Rainbow RST-135"}},
    {"indi_synscan_telescope", {"Sky Scan", "SynScan"}},
    {"indi_synscanlegacy_telescope", {"SynScan Legacy"}},
    {"indi_lx200ss2000pc", {"SkySensor2000PC"}},
    {"indi_ieqlegacy_telescope", {"iOptron iEQ Legacy"}},
    {"indi_ieq_telescope",
     {"iOptron iEQ30 Pro", "iOptron CEM40", "iOptron GEM45", "iOptron iEQ45 Pro", "iOptron CEM60",
      "iOptron CEM25", "iOptron SmartEQ"}},
    {"indi_lx200zeq25", {"iOptron ZEQ25", "iOptron iEQ30", "iOptron iEQ45"}},
    {"indi_lx200gotonova", {"GotoNova 8400 Kit"}},
    {"indi_ioptronHC8406", {"iOptron HC8406"}},
    {"indi_ioptronv3_telescope", {"iOptron v3", "iOptron CEM120", "iOptron CEM70"}},
    {"indi_lx200pulsar2", {"Pulsar2"}},
    {"indi_skycommander_telescope", {"SkyCommander"}},
    {"indi_simulator_telescope", {"Telescope Simulator", "iOptron SkyGuider Pro"}},
    {"indi_skywatcherAltAzMount", {"Skywatcher Alt-Az"}},
    {"indi_skywatcherAltAzSimple", {"Skywatcher Alt-Az Wedge"}},
    {"indi_script_telescope", {"Telescope Scripting Gateway"}},
    {"indi_dsc_telescope", {"Digital Setting Circle"}},
    {"indi_pmc8_telescope", {"ES G-11 PMC-Eight", "ES EXOS2-GT PMC-Eight", "ES iEXOS100 PMC-Eight"}},
    {"indi_lx200gemini", {"Losmandy Gemini"}},
    {"indi_temma_telescope", {"Temma Takahashi"}},
};
} // namespace

QString IndiDriverForModel(const QString &model)
{
    for (const DriverRow &row : kDrivers)
        for (const char *name : row.models)
            if (model == QLatin1String(name))
                return QLatin1String(row.driver);
    return QStringLiteral("indi_simulator_telescope");
}

QStringList IndiMountModels()
{
    QStringList names;
    for (const DriverRow &row : kDrivers)
        for (const char *name : row.models)
            names << QLatin1String(name);
    std::sort(names.begin(), names.end()); // by character code
    return names;
}
