// The help box opener used by the documentation opener of the main view.
#include "screens/ClassMenusQML.h"

void ClassMenusQML::ShowHelp(bool documentationAbsent, const QString &documentation)
{
    helpBox.shown = true;
    boxShown = true;
    RecordOpened(QStringLiteral("ShowHelp"), {documentationAbsent, documentation});
}
