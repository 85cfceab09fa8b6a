// Settings file operations of the view: defaults, label styles, the pass after
// each write, and the load/save of user configuration files.
#include "view/Orvalon3View.h"

#include <QFileDialog>
#include <QMessageBox>
#include <QStandardPaths>

void QOrvalon3View::InitVariables()
{
    InitSettingsDefaults();
}

void QOrvalon3View::SetDefaultColors1()
{
    SetDefaultFontsColors();
}

void QOrvalon3View::ModifyCFGFiles(const QString &path, int status)
{
    FinaliseSettingsFile(path, status);
    // Failing saves are told once, in the log and in a box, not at every save.
    if (!SettingsSaveAlert.isEmpty()) {
        Trace(SettingsSaveAlert, 4);
        SettingsSaveAlert.clear();
    }
}

void QOrvalon3View::LoadConfigurationFile()
{
    const QString path = QFileDialog::getOpenFileName(
        this, QString(), QStandardPaths::writableLocation(QStandardPaths::AppDataLocation),
        QStringLiteral("configuration file (*.ini)"));
    if (path.isEmpty())
        return;
    if (ChargementCFG(path) != 0) {
        QMessageBox::critical(this, title, QStringLiteral("Impossible to open ") + path);
        return;
    }
    // Re-applying the menus and the display mode belongs to the screen manager
    // and the mode switch, which read the members just loaded.
    RequestRepaint();
}

void QOrvalon3View::SaveConfigurationFile()
{
    QString path = QFileDialog::getSaveFileName(
        this, QString(), QStandardPaths::writableLocation(QStandardPaths::AppDataLocation),
        QStringLiteral("configuration file (*.ini)"));
    if (path.isEmpty())
        return;
    if (!path.contains(QLatin1Char('.')))
        path += QStringLiteral(".ini");
    if (SauvegardeCFG(path) != 0) {
        QMessageBox::critical(this, title, QStringLiteral("Impossible to save ") + path);
        return;
    }
    ModifyCFGFiles(path, 0);
    QMessageBox::information(this, title, QStringLiteral("The file has been correctly saved"));
}
