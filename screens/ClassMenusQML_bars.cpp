// The record of the openers called, read by the view's dispatch and its tests.
#include "screens/ClassMenusQML.h"

void ClassMenusQML::RecordOpened(const QString &name, const QVariantList &values)
{
    openedScreens.append(name);
    lastOpened = name;
    lastOpenedArgs = values;
}
