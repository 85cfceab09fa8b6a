// The interface language chosen on the options page while the program runs
// (a real view in a temporary home, the page a stand-in on real windows): the
// next calculation tick installs the translation of the new language, sets the
// speech locale and opens the page again; the page offers only the languages
// with a translation file, and English runs untranslated here (no English file
// in this home).
#include "TestSupport.h"
#include "ViewHomeSupport.h"
#include "app/CrashReport.h"
#include "screens/ClassMenusQML.h"
#include "view/OnlineParameters.h"
#include "view/Orvalon3View.h"

#include <QFile>
#include <QLocale>
#include <QWindow>
#include <QtTest>

class LanguageChangeTest : public QObject
{
    Q_OBJECT
    viewhome::ViewHome home;
    QOrvalon3View *view = nullptr;

    // The options page as the user sees it: opened, then a language picked in its list (0 English,
    // 1 French, 2 Spanish, ...), read by the following tick.
    void pickLanguage(int index)
    {
        ClassMenusQML *m = MenusQML;
        QVERIFY(m->optionsPage.window && m->optionsPage.window->isVisible());
        view->processCalculations(); // the page as it opened is the reference of its changes
        m->anchorConfiguration->setProperty("currentLanguage", index);
        view->processCalculations();
    }

  private slots:
    void initTestCase()
    {
        viewhome::answerQuestionsQuietly();
        onlineparams::SetWebServers(viewhome::closedServerRoot(), viewhome::closedServerRoot());
        view = new QOrvalon3View(QString(), QString());
        view->CloseSplash();
        QVERIFY(MenusQML);
        QVERIFY(QFile::copy(QStringLiteral(LANGUAGE_CHANGE_FRENCH_QM),
                            view->mainDataDirectory + QStringLiteral("/orvalon3_fr.qm")));
    }
    void cleanupTestCase()
    {
        QFile::remove(view->mainDataDirectory + QStringLiteral("/orvalon3_fr.qm"));
        delete view;
        onlineparams::SetWebServers(QString(), QString());
        viewhome::restoreQuestions();
    }

    void languageOfTheOptionsPage()
    {
        QOrvalon3View &v = *view;
        QObject speech; // stands for the speech engine: its "locale" property
        speech.setProperty("locale", QLocale(QLocale::German));
        v.textToSpeech = &speech;
        v.firstFrameDrawn = true;
        v.Language = 1;
        v.ShowOptionsPage(); // "Options" of the display menu
        v.processCalculations();
        QCOMPARE(QObject::tr("Information"), QStringLiteral("Information"));

        // French: the translation is installed, the speech speaks French, the page comes again.
        QWindow *firstPage = MenusQML->optionsPage.window;
        pickLanguage(1);
        QCOMPARE(v.Language, 2);
        QCOMPARE(QObject::tr("Information"), QStringLiteral("Renseignements"));
        QCOMPARE(speech.property("locale").value<QLocale>().language(), QLocale::French);
        QVERIFY(MenusQML->optionsPage.window);
        QVERIFY(MenusQML->optionsPage.window.data() != firstPage);

        // Only the languages with a file are offered (Spanish and the others have none here), and the
        // page opened again shows French. An entry past the list runs English: nothing stays of the
        // French translation.
        QCOMPARE(MenusQML->anchorConfiguration->property("languageList").toStringList(),
                 (QStringList{QStringLiteral("en"), QStringLiteral("fr")}));
        QCOMPARE(MenusQML->anchorConfiguration->property("currentLanguage").toInt(), 1);
        pickLanguage(2);
        QCOMPARE(v.Language, 1);
        QCOMPARE(speech.property("locale").value<QLocale>().language(), QLocale::English);
        QCOMPARE(QObject::tr("Information"), QStringLiteral("Information"));

        // Back to French, then English, which runs untranslated here.
        pickLanguage(1);
        QCOMPARE(QObject::tr("Information"), QStringLiteral("Renseignements"));
        pickLanguage(0);
        QCOMPARE(v.Language, 1);
        QCOMPARE(QObject::tr("Information"), QStringLiteral("Information"));
        QCOMPARE(speech.property("locale").value<QLocale>().language(), QLocale::English);

        v.textToSpeech = nullptr;
        MenusQML->CloseAll();
    }
};

QTEST_MAIN(LanguageChangeTest)
#include "test_language_change.moc"
