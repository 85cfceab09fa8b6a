// Command polls of the editing pages: the eyepiece and camera field editor,
// the maintenance page and the two label font pages.
#include "view/Orvalon3View.h"

#include "app/Basic.h"
#include "app/Questions.h"
#include "screens/ClassMenusQML.h"
#include "view/CommandPoll.h"
#include "view/CommandRules.h"

#include <QColor>
#include <QColorDialog>
#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QMessageBox>
#include <QPointer>
#include <QProcess>

using namespace commandpoll;

namespace
{

// Description of a field record in an editor tab: 1 eyepieces, 2 cameras, 3 others.
const QString &descriptionOfTab(const DefEyepieceField &field, int tab)
{
    static const QString none;
    switch (tab) {
    case 1:
        return field.eyepieceDescription;
    case 2:
        return field.ccdDescription;
    case 3:
        return field.othersDescription;
    default:
        return none;
    }
}

void readEyepiece(QObject *b, DefEyepieceField &f)
{
    f.eyepieceDescription = ReadText(b, "eyespieces_description");
    f.eyepieceFocalLength = ReadFloat(b, "eyespieces_length");
    f.telescopeFocalLength = ReadFloat(b, "telescope_length");
    f.apparentField = ReadFloat(b, "apparent_field");
}

void readCcd(QObject *b, DefEyepieceField &f)
{
    f.ccdDescription = ReadText(b, "ccd_description");
    f.ccdWidth = ReadFloat(b, "ccd_width");
    f.ccdHeight = ReadFloat(b, "ccd_height");
    f.ccdMount = ReadInt(b, "currentIndexMount");
}

void readOthers(QObject *b, DefEyepieceField &f)
{
    f.othersDescription = ReadText(b, "others_description");
    f.othersDiameter = ReadFloat(b, "others_diam");
}

// Cache file patterns of "Clear cache", in the order they are summed and removed.
const QStringList &cachePatterns()
{
    static const QStringList patterns = {QStringLiteral("*.jpg"), QStringLiteral("*.png"),
                                         QStringLiteral("*.tmp"), QStringLiteral("*.dat"),
                                         QStringLiteral("*.bin")};
    return patterns;
}

// The record f shown in the fields of its tab (1 eyepieces, 2 cameras, else the other instruments).
void showEyepieceRecord(QObject *bridge, const DefEyepieceField &f, int tab)
{
    if (tab == 1) {
        WriteText(bridge, "eyespieces_description", f.eyepieceDescription);
        Write(bridge, "eyespieces_length", f.eyepieceFocalLength);
        Write(bridge, "telescope_length", f.telescopeFocalLength);
        Write(bridge, "apparent_field", f.apparentField);
    } else if (tab == 2) {
        WriteText(bridge, "ccd_description", f.ccdDescription);
        Write(bridge, "ccd_width", f.ccdWidth);
        Write(bridge, "ccd_height", f.ccdHeight);
        Write(bridge, "currentIndexMount", f.ccdMount);
    } else {
        WriteText(bridge, "others_description", f.othersDescription);
        Write(bridge, "others_diam", f.othersDiameter);
    }
}

// The entry select of the tab's list (the records with a description of that tab, in order) shown
// in the tab's fields; its index in fields, or -1 when the list has no such entry.
int showListEntry(QObject *bridge, const std::vector<DefEyepieceField> &fields, int tab, int select)
{
    int count = 0;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        const DefEyepieceField &f = fields[i];
        if (descriptionOfTab(f, tab).isEmpty())
            continue;
        if (count++ != select)
            continue;
        showEyepieceRecord(bridge, f, tab);
        return static_cast<int>(i);
    }
    return -1;
}

// The tab's list: the descriptions of its records, in order.
void writeEyepieceList(QObject *bridge, const std::vector<DefEyepieceField> &fields, int tab)
{
    QStringList texts;
    for (const DefEyepieceField &f : fields)
        if (!descriptionOfTab(f, tab).isEmpty())
            texts << descriptionOfTab(f, tab);
    Write(bridge, "liste_oculaires", texts);
}

} // namespace

// Eyepiece editor: "fct" (emptied every tick), "select", the list refresh and the drawn field.
void QOrvalon3View::PollEyepieceEditor()
{
    QObject *bridge = PolledBridge(MenusQML, &ClassMenusQML::anchorOculaires, &ClassMenusQML::eyepieceEditor);
    if (!bridge)
        return;

    const QString fct = TakeCommand(bridge, "fct");
    const int tab = ReadInt(bridge, "onglet");
    bool changed = false;
    bool deleted = false;
    const std::vector<DefEyepieceField> &fields = EyepieceFields;

    // A choice belongs to the tab it was made in: another tab starts with none, so that Delete or a
    // modification never reaches a record of a tab that is not on screen.
    if (tab != eyepieceListTab)
        eyepieceSelected = -1;
    const int select = ReadInt(bridge, "select");
    // The screen sends the list's current index with "delete": only the record that index names is
    // removed (none when the list has no current entry), never a choice left from earlier.
    if (Equals(fct, "delete"))
        eyepieceSelected = -1;
    if (select >= 0) {
        WriteText(bridge, "select", QStringLiteral("-1"));
        const int chosen = showListEntry(bridge, fields, tab, select);
        if (chosen >= 0)
            eyepieceSelected = chosen;
    }

    const bool selected = eyepieceSelected >= 0 && eyepieceSelected < static_cast<int>(fields.size());
    // "def_…" appends a record read from the tab's fields; "modif_…" rewrites the chosen one with them.
    using FieldsReader = void (*)(QObject *, DefEyepieceField &);
    const auto define = [&](FieldsReader read) {
        return [&, read] {
            DefEyepieceField f;
            read(bridge, f);
            AddEyepieceField(f);
            changed = true;
        };
    };
    const auto modify = [&](FieldsReader read) {
        return [&, read] {
            if (!selected)
                return;
            const std::size_t index = static_cast<std::size_t>(eyepieceSelected);
            DefEyepieceField f = fields[index];
            read(bridge, f);
            ReplaceEyepieceField(index, f);
            eyepieceSelected = -1;
            changed = true;
        };
    };
    DispatchAll(fct, {
                         {"def_eyespiece", define(readEyepiece)},
                         {"def_ccd", define(readCcd)},
                         {"def_others", define(readOthers)},
                         {"modif_eyespiece", modify(readEyepiece)},
                         {"modif_ccd", modify(readCcd)},
                         {"modif_others", modify(readOthers)},
                         {"delete",
                          [&] {
                              if (!selected)
                                  return;
                              RemoveEyepieceField(static_cast<std::size_t>(eyepieceSelected));
                              // The drawn field follows the entries that move up; the removed one is no
                              // longer drawn.
                              if (shownEyepieceField == eyepieceSelected)
                                  shownEyepieceField = -1;
                              else if (shownEyepieceField > eyepieceSelected)
                                  --shownEyepieceField;
                              eyepieceSelected = -1;
                              deleted = true;
                          }},
                     });

    if (changed || deleted || tab != eyepieceListTab) {
        writeEyepieceList(bridge, fields, tab);
        eyepieceListTab = tab;
    }

    if (Equals(fct, "map"))
        shownEyepieceField = shownEyepieceField == -1 ? eyepieceSelected : -1;
}

// Maintenance page: "commande" read and emptied at once; each request is confirmed first. The
// question does not hold the tick: the answer is acted on when the user gives it, and words that
// arrive while a question is open are dropped.
void QOrvalon3View::PollMaintenancePage()
{
    const auto [bridge, text] = PolledCommand(MenusQML, &ClassMenusQML::anchorConfiguration,
                                              &ClassMenusQML::maintenancePage, "commande", Reading::Take);
    if (text.isEmpty() || maintenanceQuestionOpen)
        return;
    QPointer<QOrvalon3View> self(this);
    const auto ask = [this, self](const QString &question, std::function<void()> onYes) {
        maintenanceQuestionOpen = true;
        AskQuestion(this, title, question, [self, onYes](bool yes) {
            if (!self)
                return;
            self->maintenanceQuestionOpen = false;
            if (yes && !self->closing)
                onYes();
        });
    };

    if (Equals(text, "Reset all parameters")) {
        ask(tr("Reset all parameters. Are you sure ?"), [this] {
            Trace(tr("Orvalon will stop to reset all parameters. Please restart it afterwards..."), 4);
            QFile::remove(RepertoireDonnees + QStringLiteral("/orvalon3.ini"));
            // ShutdownAndQuit sets the no-save flag: nothing writes the settings file again on the way out.
            ShutdownAndQuit();
        });
        return;
    }

    if (Equals(text, "Clear cache")) {
        const QString cache = RepertoireDonnees + QStringLiteral("/cache");
        const bool exists = QDir(cache).exists();
        qint64 total = 0;
        if (exists) {
            for (const QString &pattern : cachePatterns()) {
                QDirIterator it(cache, {pattern}, QDir::Files, QDirIterator::Subdirectories);
                while (it.hasNext()) {
                    it.next();
                    total += it.fileInfo().size();
                }
            }
        }
        ask(tr("You'll delete all cache data (%1 MB used). Are you sure ?").arg(total / 1048576), [cache] {
            if (!QDir(cache).exists())
                return;
            for (const QString &pattern : cachePatterns()) {
                QDirIterator it(cache, {pattern}, QDir::Files, QDirIterator::Subdirectories);
                while (it.hasNext())
                    QFile::remove(it.next());
            }
        });
        return;
    }

    if (Equals(text, "Uninstall Orvalon")) {
        ask(tr("Uninstall Orvalon. Are you sure ?"), [this] {
            const QString tool = QCoreApplication::applicationDirPath() + QStringLiteral("/MaintenanceTool");
            Trace(QStringLiteral("Run MaintenanceTool... ") + tool);
            const bool started = startDetachedProgram ? startDetachedProgram(tool)
                                                      : QProcess::startDetached(tool, QStringList());
            if (!started) {
                // Without the maintenance program the user's data stays and the program keeps running.
                const QString failure = QStringLiteral("ERROR: Can't start the maintenance program ") + tool;
                Trace(failure);
                TellUser(this, 4, title, failure);
                return;
            }
            // The program stops first, so that nothing it writes on its way out (settings, eyepieces,
            // session marks) lands in the folder after it is gone.
            ShutdownAndQuit();
            if (MenusQML)
                MenusQML->exitRequested = true;
            if (RepertoireDonnees.contains(QLatin1String("Orvalon3")) && QDir(RepertoireDonnees).exists())
                QDir(RepertoireDonnees).removeRecursively();
        });
    }
}

// Fonts page (no visibility test, its open flag instead; clear first), then the font-size page
// (standard guard; containment words).
void QOrvalon3View::PollFontPages()
{
    PollFontsPage();
    PollFontSizesPage();
}

void QOrvalon3View::PollFontsPage()
{
    if (!MenusQML || !MenusQML->fontsPage.window || !MenusQML->anchorConfiguration ||
        !MenusQML->fontsPageShown)
        return;
    const QString text = TakeCommand(MenusQML->anchorConfiguration, "commande");
    if (text.isEmpty())
        return;
    if (const LabelClass c = commandrules::LabelClassOfWord(text); c != LABEL_CLASS_COUNT && MenusQML) {
        MenusQML->fontEditorClass = -1; // the editor opens: no colour chosen yet
        const DefLabelStyle &style = LabelStyles[c];
        MenusQML->DisplayFontsOptions2(text, style.font, style.size, ColorToHex(style.color));
    }
    // A preset restyles every class: the settings file keeps it at the next deferred save.
    if (Equals(text, "colors default 1")) {
        SetDefaultColors1();
        SetupFonts();
        if (MenusQML)
            MenusQML->saveRequested = true;
    }
    if (Equals(text, "colors default 2")) {
        SetDefaultColors2();
        SetupFonts();
        if (MenusQML)
            MenusQML->saveRequested = true;
    }
}

void QOrvalon3View::PollFontSizesPage()
{
    const auto [bridge, text] = PolledCommand(MenusQML, &ClassMenusQML::anchorConfiguration,
                                              &ClassMenusQML::fontSizesPage, "commande", Reading::Keep);
    if (text.isEmpty())
        return;
    const auto strip = [](QObject *o, const char *name, const QVariant &value) {
        if (o)
            o->setProperty(name, value);
    };
    const auto closePagesAndReopenFonts = [this] {
        if (!MenusQML)
            return;
        if (MenusQML->fontsPage.window)
            MenusQML->fontsPageShown = false;
        if (MenusQML->fontSizesPage.window)
            MenusQML->fontSizesPageShown = false;
    };

    if (Contains(text, "changecolorcolor")) {
        MenusQML->slideVelocity = -MenusQML->slideSpeed;
        const quint32 packed = HexToColor(ReadText(bridge, "currentColorFont"));
        const QColor initial =
            QColor::fromRgba64(static_cast<quint16>(((packed >> 8) & 0xFF) * 257),
                               static_cast<quint16>(((packed >> 16) & 0xFF) * 257),
                               static_cast<quint16>(((packed >> 24) & 0xFF) * 257), 0xFFFF);
        const QColor chosen =
            chooseColor ? chooseColor(initial) : QColorDialog::getColor(initial, this, QString());
        QString classWord = text;
        classWord.remove(QLatin1String("changecolorcolor "));
        WriteText(bridge, "commande", classWord);
        qDebug().noquote() << "1: " + classWord;
        if (chosen.isValid()) {
            qDebug().noquote() << "Color Choosen : " + chosen.name();
            const LabelClass c = commandrules::LabelClassOfWord(classWord);
            if (c != LABEL_CLASS_COUNT && MenusQML) {
                // The colour in place when the editor opened, for "Cancel ".
                if (MenusQML->fontEditorClass != int(c)) {
                    MenusQML->fontEditorClass = int(c);
                    MenusQML->fontEditorColourAtOpen = LabelStyles[c].color;
                }
                SetLabelColor(c, PackedColor(static_cast<quint32>(chosen.red()),
                                             static_cast<quint32>(chosen.green()),
                                             static_cast<quint32>(chosen.blue())));
                MenusQML->DisplayFontsOptions2(classWord, LabelStyles[c].font, LabelStyles[c].size,
                                               ColorToHex(LabelStyles[c].color));
                if (c == LABEL_STATUS_BAR)
                    strip(MenusQML->anchorInformationsSups, "Couleur", ColorToHex(LabelStyles[c].color));
            }
        }
    }
    if (Contains(text, "Ok ") && MenusQML) {
        const qint32 family = commandrules::FontFamilyOfChoice(ReadInt(bridge, "currentFont"));
        QString classWord = text;
        classWord.remove(QLatin1String("Ok "));
        Clear(bridge, "commande");
        qDebug().noquote() << "2: " + classWord;
        const LabelClass c = commandrules::LabelClassOfWord(classWord);
        if (c != LABEL_CLASS_COUNT) {
            SetLabelFont(c, family, ReadInt(bridge, "currentSizeFont"));
            if (c == LABEL_STATUS_BAR)
                strip(MenusQML->anchorInformationsSups, "font_size", LabelStyles[c].size);
        }
        MenusQML->fontEditorClass = -1; // the chosen colour stays
        closePagesAndReopenFonts();
        SetupFonts();
        if (MenusQML)
            MenusQML->DisplayFontsOptions();
    }
    if (Contains(text, "Cancel ") && MenusQML) {
        QString classWord = text;
        classWord.remove(QLatin1String("Cancel "));
        Clear(bridge, "commande");
        qDebug().noquote() << "3: " + classWord;
        // A colour chosen since the editor opened is taken back.
        const LabelClass c = commandrules::LabelClassOfWord(classWord);
        if (c != LABEL_CLASS_COUNT && MenusQML->fontEditorClass == int(c)) {
            SetLabelColor(c, MenusQML->fontEditorColourAtOpen);
            if (c == LABEL_STATUS_BAR)
                strip(MenusQML->anchorInformationsSups, "Couleur", ColorToHex(LabelStyles[c].color));
        }
        MenusQML->fontEditorClass = -1;
        closePagesAndReopenFonts();
        if (MenusQML)
            MenusQML->DisplayFontsOptions();
    }
}
