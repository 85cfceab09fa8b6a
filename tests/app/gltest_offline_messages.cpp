// What comes empty without a network says why and what helps, as a user meets it: the whole program
// started from a first start's settings on a machine whose servers cannot be reached (endpoints.ini of
// the data directory points every server at a loopback port nothing listens on, so every download is
// refused), a second start of the hour that does not ask for the version page again. The lessons tile
// says that the lessons cannot be downloaded now and that the internet cannot be reached (not to install
// them from the modules page, which offers nothing); the information box's Infos tab says that there is
// no description and why; the rise and set table's copy, which no program can open, tells in a box
// where the file was written; the camera icon's sky-survey page says that no server is configured and
// how to add one. Any QML warning fails the test.
#include "E2EHome.h"
#include "ProgramUnderTest.h"
#include "TestSupport.h"

#include "screens/ClassMenusQML.h"
#include "view/Orvalon3View.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QPointer>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QWheelEvent>
#include <QtTest>

using namespace programtest;

namespace
{

QString plainText(const QString &html)
{
    QTextDocument document;
    document.setHtml(html);
    return document.toPlainText().simplified();
}

} // namespace

class OfflineMessagesTest : public QObject
{
    Q_OBJECT

    ProgramUnderTest program{QStringLiteral("offline-")};
    QPointer<QOrvalon3View> &view = program.view;

    ClassMenusQML &menus() { return *MenusQML; }

    // The text box once it shows, and its text.
    QString textBoxText()
    {
        QQuickWindow *box = shownFadedWindow(menus().messageBox, 30000);
        QQuickItem *text = box ? itemById(box, "textBoite") : nullptr;
        return text ? plainText(text->property("text").toString()) : QString();
    }

    // The home box opened from the icon bar, its tile column turned with the wheel until the tile stands
    // whole in it, and a click on the tile.
    void clickHomeTile(const char *tile)
    {
        QVERIFY(clickIcon(*view, QStringLiteral("newspaper.tga")));
        QQuickWindow *home = shownFadedWindow(menus().homeBox, 30000);
        QVERIFY(home);
        QQuickItem *strip = itemById(home, "flickable2");
        QQuickItem *item = itemById(home, tile);
        QVERIFY(strip && item);
        const auto inColumn = [&] {
            const QRectF column = strip->mapRectToScene(QRectF(0, 0, strip->width(), strip->height()));
            return item->height() > 0 &&
                   column.contains(item->mapRectToScene(QRectF(0, 0, item->width(), item->height())));
        };
        const QPointF over = strip->mapToScene(QPointF(strip->width() / 2, strip->height() / 2));
        for (int turn = 0; turn < 80 && !inColumn(); ++turn) {
            QWheelEvent wheel(over, home->mapToGlobal(over), QPoint(), QPoint(0, -120), Qt::NoButton,
                              Qt::NoModifier, Qt::NoScrollPhase, false);
            wheel.setTimestamp(ulong(QDateTime::currentMSecsSinceEpoch()));
            QCoreApplication::sendEvent(home, &wheel);
            QTRY_VERIFY_WITH_TIMEOUT(!strip->property("moving").toBool(), 5000);
        }
        QVERIFY(inColumn());
        QVERIFY(clickItem(home, item));
        QTRY_VERIFY_WITH_TIMEOUT(!menus().homeBox.window, 10000);
    }

  private slots:
    void initTestCase()
    {
        if (!program.makeHome())
            QFAIL(kNoTestData);
        QVERIFY(e2e::CopyPageTemplates(program.data));
        const QByteArray closed = closedServerRoot().toUtf8();
        QVERIFY(testsupport::writeFile(program.data + "/endpoints.ini",
                                       "[Endpoints]\nmain=" + closed + "\nsecond=" + closed +
                                           "\ninformation=" + closed + "\narxiv=" + closed + "\n"));
        // The version page was fetched within the hour: this start does not ask for it again.
        const double nowJd = QDateTime::currentMSecsSinceEpoch() / 86400000.0 + 2440587.5;
        QVERIFY(program.writeSettings("[Divers]\nShow presentation box=false\n"
                                      "[Update Settings]\nLast parameters download=" +
                                      QByteArray::number(nowJd, 'f', 5) + "\n"));
        ProgramUnderTest::useSurfaceFormatOfSettings();
        QVERIFY(program.start());
        QVERIFY(MenusQML);
        // Every download is refused: the first ones of the start (the orientation of Hubble) say so in
        // the log.
        QTRY_VERIFY_WITH_TIMEOUT(QString::fromUtf8(testsupport::readFile(program.data + "/orvalon3.log"))
                                     .contains("Connection refused"),
                                 60000);
        startCollectingQmlWarnings();
    }
    void cleanupTestCase()
    {
        stopCollectingQmlWarnings();
        program.stop();
    }
    void init() { qmlWarnings().clear(); }
    void cleanup()
    {
        // Whatever a case left open goes, so that the next one starts from the bare sky.
        menus().CloseAll();
        QTRY_VERIFY_WITH_TIMEOUT(!menus().messageBox.window && !menus().informationBox.window &&
                                     !menus().riseSetBox.window && !menus().homeBox.window &&
                                     !menus().dssPage.window,
                                 10000);
        QVERIFY2(qmlWarnings().isEmpty(), qPrintable(qmlWarnings().join('\n')));
    }

    // The lessons tile: the pack is not installed and cannot be fetched, because the internet cannot be
    // reached; not a word of the modules page.
    void lessonsTileSaysTheInternetCannotBeReached()
    {
        clickHomeTile("image7");
        if (QTest::currentTestFailed())
            return;
        QTRY_VERIFY_WITH_TIMEOUT(menus().messageBox.window && !view->moduleRunBusy, 60000);
        const QString text = textBoxText();
        QVERIFY2(text.contains("cannot be downloaded now") &&
                     text.contains(QOrvalon3View::NoInternetText()) && !text.contains("Modules"),
                 qPrintable(text));
        program.grabOverSky(QStringLiteral("lessons"));
        closePage(menus().messageBox);
    }

    // The Infos tab of Jupiter's information box: no description, the service cannot be reached, open
    // the box again once the connection is back.
    void infosTabSaysWhyItIsEmpty()
    {
        pickFromFindBox(*view, QStringLiteral("Jupiter"), QStringLiteral("Solar system: Jupiter"));
        if (QTest::currentTestFailed())
            return;
        QQuickWindow *box = shownFadedWindow(menus().informationBox, 30000);
        QVERIFY(box);
        QQuickItem *tab = itemById(box, "tab1");
        QVERIFY(tab);
        QVERIFY(clickItem(box, tab));
        QString shown;
        QTRY_VERIFY2_WITH_TIMEOUT(
            [&] {
                QQuickItem *text = itemById(box, "textEdit1");
                shown = text && text->isVisible() ? plainText(text->property("text").toString()) : QString();
                return shown.contains(QOrvalon3View::NoDescriptionText());
            }(),
            qPrintable(shown), 30000);
        QVERIFY(shown.contains("the information service cannot be reached"));
        program.grabOverSky(QStringLiteral("infos-tab"));
        closePage(menus().informationBox);
    }

    // The rise and set table's copy: the page is written, no program opens it (this machine has no
    // launcher, and the program's path finds none), and a box says where the file is.
    void exportSaysWhereTheFileIs()
    {
        clickHomeTile("image6");
        if (QTest::currentTestFailed())
            return;
        QQuickWindow *table = shownFadedWindow(menus().riseSetBox, 30000);
        QVERIFY(table);
        const QString path = program.data + "/html/index.html";
        QFile::remove(path);
        // No launcher on the program's path.
        QTemporaryDir noPrograms;
        const QByteArray path_ = qgetenv("PATH");
        qputenv("PATH", noPrograms.path().toLocal8Bit());
        QVERIFY(clickItem(table, itemById(table, "image_copy")));
        const QString text = textBoxText();
        qputenv("PATH", path_);
        QVERIFY2(text.contains(path) && text.contains("no program could be started"), qPrintable(text));
        QVERIFY(QFile::exists(path));
        program.grabOverSky(QStringLiteral("export"));
        closePage(menus().messageBox);
    }

    // The camera icon opens the sky-survey page: dss.ini lists no server, and the page says so and how
    // to add one.
    void skySurveyPageSaysNoServerIsConfigured()
    {
        QVERIFY(clickIcon(*view, QStringLiteral("photo.tga")));
        QQuickWindow *page = shownFadedWindow(menus().dssPage, 30000);
        QVERIFY(page);
        QQuickItem *note = page->findChild<QQuickItem *>("text_no_server");
        QVERIFY(note);
        QTRY_VERIFY(note->isVisible());
        const QString text = note->property("text").toString();
        QVERIFY2(text.startsWith("No sky-survey server is configured") &&
                     text.contains(QDir::toNativeSeparators(program.data + "/dss.ini")),
                 qPrintable(text));
        // The note lies inside the page, not cut by its bottom.
        const QRectF shown = note->mapRectToScene(QRectF(0, 0, note->width(), note->height()));
        QVERIFY2(shown.bottom() <= page->height(), qPrintable(QString::number(shown.bottom())));
        program.grabOverSky(QStringLiteral("sky-survey-page"), {page});
        closePage(menus().dssPage);
    }
};

QTEST_MAIN(OfflineMessagesTest)
#include "gltest_offline_messages.moc"
