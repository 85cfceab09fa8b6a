/*
 * Lets a loaded Qt translation answer for a fixed list of contexts only. For the rest a null
 * string makes Qt ask the next installed translator and, when none answers, show the source text.
 */
#include "app/QtDialogsTranslator.h"

#include <cstring>

namespace
{

// The contexts of Qt's translation that belong to its widgets and dialogs.
constexpr const char *kWidgetContexts[] = {
    "CloseButton",      "QAbstractSpinBox", "QApplication",
    "QColorDialog",     "QComboBox",        "QDialog",
    "QDialogButtonBox", "QDirModel",        "QDockWidget",
    "QErrorMessage",    "QFileDialog",      "QFileSystemModel",
    "QFontDialog",      "QGnomeTheme",      "QGuiApplication",
    "QInputDialog",     "QKeySequenceEdit", "QLineEdit",
    "QMdiArea",         "QMdiSubWindow",    "QMessageBox",
    "QPlatformTheme",   "QProgressDialog",  "QScrollBar",
    "QShortcut",        "QTabBar",          "QUnicodeControlCharacterMenu",
    "QWhatsThisAction", "QWidget",          "QWidgetTextControl",
    "QWizard",
};

} // namespace

QString QtDialogsTranslator::translate(const char *context, const char *sourceText,
                                       const char *disambiguation, int n) const
{
    // strcmp must not receive null, so this test comes before the loop.
    if (!context)
        return QString();
    // Whole names are compared, with case: "QFile" does not pass because "QFileDialog" is listed,
    // and a new widget class needs its own entry.
    for (const char *widgets : kWidgetContexts)
        if (std::strcmp(context, widgets) == 0)
            return QTranslator::translate(context, sourceText, disambiguation, n);
    return QString();
}
