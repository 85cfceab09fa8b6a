// Least versions of the box openers used by the command handlers of the view:
// each marks its box as asked for and records the call, until the screens
// themselves are built.
#include "screens/ClassMenusQML.h"

namespace
{
void record(ClassMenusQML &m, const char *name, QVariantList args)
{
    m.lastOpened = QString::fromLatin1(name);
    m.lastOpenedArgs = std::move(args);
}
} // namespace




void ClassMenusQML::ShowEphemerides(const QString &page, const QStringList &lines)
{
    boxShown = true;
    record(*this, "ShowEphemerides", {page, lines});
}

void ClassMenusQML::ShowRiseSets(const QString &page, const QStringList &lines, const QString &moonIcon)
{
    boxShown = true;
    record(*this, "ShowRiseSets", {page, lines, moonIcon});
}





void ClassMenusQML::DisplayFontsOptions2(const QString &classWord, int font, int size, const QString &color)
{
    boxShown = true;
    fontSizesPageShown = true;
    record(*this, "DisplayFontsOptions2", {classWord, font, size, color});
}

void ClassMenusQML::DisplayQMLBox(const QString &title, const QString &page, int fontSize, bool night,
                                  int width)
{
    boxShown = true;
    infoBoxShown = true;
    record(*this, "DisplayQMLBox", {title, page, fontSize, night, width});
}

