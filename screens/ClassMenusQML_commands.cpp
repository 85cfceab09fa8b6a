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

void ClassMenusQML::CloseAndroidMenus()
{
    for (QmlBoxSlot *box : {&touchMenu1, &touchMenu2, &touchMenuFull}) {
        if (box->window)
            box->window->close();
        box->shown = false;
    }
    compactMenuShown = secondaryMenuShown = fullMenuShown = false;
}

void ClassMenusQML::ShowDSSMenu(const QVariantList &settings, const QVariantList &surveys)
{
    boxShown = true;
    record(*this, "ShowDSSMenu", {settings, surveys});
}

void ClassMenusQML::ShowEphemeridesBox(const QStringList &months, int month, int year)
{
    boxShown = true;
    record(*this, "ShowEphemeridesBox", {months, month, year});
}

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

void ClassMenusQML::DisplayOculaires(int tab, int entry)
{
    boxShown = true;
    record(*this, "DisplayOculaires", {tab, entry});
}

void ClassMenusQML::ShowAnimationMenu(bool realTime, bool reversed, double rate)
{
    boxShown = true;
    record(*this, "ShowAnimationMenu", {realTime, reversed, rate});
}

void ClassMenusQML::DisplayVideoMode(const QVariantList &values)
{
    boxShown = true;
    record(*this, "DisplayVideoMode", {values});
}

void ClassMenusQML::DisplayFontsOptions()
{
    boxShown = true;
    fontsPageShown = true;
    record(*this, "DisplayFontsOptions", {});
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

bool ClassMenusQML::WindowMovements(QWindow *window, bool &shown, double mouse)
{
    if (mouse == 0.0)
        return false;
    // The Back key and the back arrow close the box; a release or a drag value is consumed.
    if (mouse == -700.0 || mouse == -100.0) {
        if (window)
            window->close();
        shown = false;
    }
    return true;
}
