#pragma once
// Helpers of the tests that build a main view in a temporary home: the boxes
// it shows (recorded, answered without blocking), the lines of a log, a
// loopback server root that refuses connections, and a home whose cache
// location is private to the test.
#include "TestSupport.h"
#include "app/Basic.h"
#include "app/CrashReport.h"
#include "view/Orvalon3View.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QHostAddress>
#include <QList>
#include <QMenu>
#include <QMessageBox>
#include <QString>
#include <QStringList>
#include <QTcpServer>

namespace viewhome
{

inline QList<int> g_boxes; // kinds of the boxes shown
inline QStringList g_boxTexts;
inline int g_questionAnswer = QMessageBox::No;

// Message-box function of the tests: records the box and answers it.
inline int recordBox(int kind, const QString &, const QString &text)
{
    g_boxes << kind;
    g_boxTexts << text;
    return kind == 3 ? g_questionAnswer : QMessageBox::Ok;
}

inline QStringList fileLines(const QString &path)
{
    return QString::fromUtf8(testsupport::readFile(path)).split('\n', Qt::SkipEmptyParts);
}

// For a test class's run: the program's message boxes go to box (recorded or answered without a
// window) and the crash-report offer is declined. restoreQuestions() puts the boxes back.
inline void answerQuestionsQuietly(MessageBoxFunction box = recordBox)
{
    SetMessageBoxFunction(box);
    SetCrashReportQuestion([](QWidget *) { return CrashReportAnswer::NotNow; });
}
inline void restoreQuestions()
{
    SetMessageBoxFunction(nullptr);
    SetCrashReportQuestion({});
}

// A loopback port with nobody listening: connections are refused at once.
inline QString closedServerRoot()
{
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost);
    const quint16 port = probe.serverPort();
    probe.close();
    return QStringLiteral("http://127.0.0.1:%1").arg(port);
}

// A temporary home whose cache location (v.ini) is private to the test too.
struct ViewHome {
    testsupport::TemporaryHome home;
    QByteArray previousCache = qgetenv("XDG_CACHE_HOME");
    ViewHome() { qputenv("XDG_CACHE_HOME", (home.path() + "/.cache").toLocal8Bit()); }
    ~ViewHome()
    {
        if (previousCache.isEmpty())
            qunsetenv("XDG_CACHE_HOME");
        else
            qputenv("XDG_CACHE_HOME", previousCache);
    }
    QString data() const { return home.dataDirectory(); }
    QString versionCopy() const
    {
        return home.path() + "/.cache/" + QCoreApplication::applicationName() + "/v.ini";
    }
};

// The entry of the view's menu bar with this label under the menu with this title; null when none.
inline QAction *findEntry(QOrvalon3View &view, const QString &menuTitle, const QString &label)
{
    for (QMenu *menu : view.menus)
        if (menu->title() == menuTitle)
            for (QAction *action : menu->actions())
                if (action->text() == label)
                    return action;
    return nullptr;
}

} // namespace viewhome
