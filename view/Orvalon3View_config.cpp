// Settings file operations of the view: start values, label styles, the pass
// after each write, and the load/save of user configuration files.
#include "view/Orvalon3View.h"

#include "app/Basic.h"
#include "catalogues/FontsColors.h"
#include "view/ConfigurationFiles.h"

#include <QDebug>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QStandardPaths>

void QOrvalon3View::ApplyConstructorDefaults()
{
    // The settings are at their first values since the view was made; only the observer, whose
    // members the computation layer starts at (0, 0), moves to the settings' first place.
    SetObserverPlace(StartValues().LatitudeObservateur, StartValues().LongitudeObservateur);
    SetFieldOfView(FrameState::DefaultFieldOfView);
    boxOpacity = 0.8f;
    SetSceneLuminosity(1.0f);
    SetLock(TYPE_BODY, 3);
    SetSelected(TYPE_NONE, -1);
}

void QOrvalon3View::InitVariables()
{
    Trace(QStringLiteral("Initialisation variables"));
    ResetSettings();

    // Working state that the start and a module reload begin from.
    SetCourseRunning(false);
    SetLockedFollow(false);
    SetLockedCenterOnce(false);
    SetJourneyPending(-1);
    SetModeSwitchRequest(0);
    SetInfoBoxRequest(false);
    SetLoadConfigurationRequest(false);
    variablesInitMs = elapsedClock.isValid() ? elapsedClock.elapsed() : 0;
}

void QOrvalon3View::SetDefaultColors1()
{
    SetDefaultFontsColors();
}

void QOrvalon3View::SetDefaultColors2()
{
    SetSecondFontsColors();
}

void QOrvalon3View::InitFontsAndColors()
{
    Trace(QStringLiteral("Init fonts and colors"));
    SetDefaultColors1();
    ResetFadeCounters();
}

void QOrvalon3View::ModifyCFGFiles(const QString &path, int status)
{
    FinaliseSettingsFile(path, status);
    // Failing saves are told once, in the log and in a box, not at every save.
    if (!SettingsSaveAlert.isEmpty()) {
        Trace(SettingsSaveAlert, 4);
        ClearSettingsSaveAlert();
    }
}

QString ConfigurationFileWithExtension(const QString &path)
{
    // Only the file name counts: a dot in a folder name ("my.settings/sky") is no extension.
    const QString name = QFileInfo(path).fileName();
    if (!path.isEmpty() && !name.contains(QLatin1Char('.')))
        return path + QStringLiteral(".ini");
    return path;
}

namespace
{

// The configuration file the user picks in the open (save false) or the save dialog, which starts in
// the program's data folder; empty when the user cancels.
QString chooseConfigurationFile(QWidget *parent, bool save)
{
    const QString start = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    qDebug() << start;
    const QString filter = QOrvalon3View::tr("configuration file (*.ini)");
    const QString path = save ? QFileDialog::getSaveFileName(parent, QString(), start, filter)
                              : QFileDialog::getOpenFileName(parent, QString(), start, filter);
    return path.isEmpty() ? path : QDir::toNativeSeparators(path);
}

} // namespace

void QOrvalon3View::LoadConfigurationFile()
{
    const QString path = chooseConfigurationFile(this, false);
    if (!path.isEmpty())
        ApplyConfigurationFile(path);
}

bool QOrvalon3View::ApplyConfigurationFile(const QString &path)
{
    qDebug() << path;
    const bool planetarium = Planetarium;
    const qint32 modeMenu = ModeMenu;
    if (ChargementCFG(path) != 0) {
        ShowMessageBox(1, title, tr("Impossible to open ") + path);
        return false;
    }
    MapDisplayedObjects();
    if (ModeMenu != modeMenu) {
        BuildIconBar(0, false);
        CreateMenuBar();
    }
    if (Planetarium != planetarium) {
        // The switch goes through its whole sequence from the mode in use.
        SetPlanetarium(planetarium);
        ModeSwitch();
    }
    RequestRepaint();
    return true;
}

void QOrvalon3View::SaveConfigurationFile()
{
    const QString path = chooseConfigurationFile(this, true);
    if (!path.isEmpty())
        WriteConfigurationFile(path);
}

bool QOrvalon3View::WriteConfigurationFile(const QString &chosen)
{
    const QString path = ConfigurationFileWithExtension(chosen);
    qDebug() << "save file :" << path;
    if (SauvegardeCFG(path) != 0) {
        ShowMessageBox(1, title, tr("Impossible to save ") + path);
        return false;
    }
    ModifyCFGFiles(path, 0);
    ShowMessageBox(2, title, tr("The file has been correctly saved"));
    return true;
}
