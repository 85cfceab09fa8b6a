#include "app/Basic.h"
#include "app/Questions.h"

#include <QCoreApplication>
#include <QDebug>
#include <QFile>
#include <QMessageBox>
#include <QNetworkInformation>
#include <QPixmap>
#include <QSplashScreen>
#include <QTextStream>
#include <QThread>
#include <QTime>
#include <QTimer>
#include <QWindow>

#include <atomic>

namespace
{

const QString kShadowDebugMarker = QStringLiteral("[SHADOW-DBG]");

// Basic::Trace is sending the copy of a log line to the Qt debug stream on this thread.
thread_local bool traceCopy = false;

QFile *g_logFile = nullptr;
// Bumped whenever the log handle changes, so that the streams re-bind even
// when a new file object happens to get the address of the old one.
quint64 g_logGeneration = 1;

MessageBoxFunction g_messageBox = nullptr;

// What the last transfer that tried to reach a server found: -1 nothing yet, 0 no network (no
// connection could be made), 1 a server answered.
std::atomic<int> g_networkFound{-1};

int showQMessageBox(int kind, const QString &title, const QString &text)
{
    switch (kind) {
    case 1:
        return QMessageBox::critical(nullptr, title, text, QMessageBox::Ok);
    case 2:
        return QMessageBox::information(nullptr, title, text, QMessageBox::Ok);
    case 3:
        return QMessageBox::question(nullptr, title, text, QMessageBox::Yes | QMessageBox::No);
    case 4:
        return QMessageBox::warning(nullptr, title, text, QMessageBox::Ok);
    default:
        return QMessageBox::NoButton;
    }
}

// A text stream over the program-wide log file that follows handle changes.
class LogStream
{
  public:
    QTextStream *bound()
    {
        if (!g_logFile || !g_logFile->isOpen())
            return nullptr;
        if (m_generation != g_logGeneration) {
            m_stream.setDevice(g_logFile);
            m_generation = g_logGeneration;
        }
        return &m_stream;
    }
    void release()
    {
        m_stream.setDevice(nullptr);
        m_generation = 0;
    }

  private:
    QTextStream m_stream;
    quint64 m_generation = 0;
};

LogStream &traceStream()
{
    static LogStream stream;
    return stream;
}

LogStream &diagStream()
{
    static LogStream stream;
    return stream;
}

// Last download progress line written to the log.
QString &lastProgressLine()
{
    static QString line;
    return line;
}

// Text shown for a loading line: folders of a path are dropped ("Loading
// C:/data/stars.cat" is shown as "Loading stars.cat"). A web address
// ("scheme://host/...") is no path: a line that names one is shown whole.
QString shortenedEchoText(const QString &text)
{
    const qsizetype firstSlash = text.indexOf('/');
    if (firstSlash < 0 || text.mid(firstSlash - 1, 3) == QLatin1String("://"))
        return text;
    QString head = text.left(firstSlash);
    if (head.endsWith(':'))
        head.chop(2); // drive letter and its colon
    return head + text.mid(text.lastIndexOf('/') + 1);
}

bool isEchoedLine(const QString &text)
{
    static const char *const words[] = {"load", "unzip", "error", "init", "make"};
    for (const char *word : words) {
        if (text.contains(QObject::tr(word), Qt::CaseInsensitive))
            return true;
    }
    return false;
}

void echoToWindow(const TraceEchoWindow &target, const char *property, const QString &shown)
{
    if (!target.window || !target.window->isVisible() || !target.bridge)
        return;
    target.bridge->setProperty(property, shown);
    QCoreApplication::processEvents();
}

} // namespace

Basic::Basic() = default;

Basic::~Basic()
{
    if (splash) {
        QTimer::singleShot(1, splash, &QWidget::close);
        QThread::msleep(10);
        splash->deleteLater();
        splash = nullptr;
    }
}

void Basic::Trace(const QString &text, int kind)
{
    if (text.contains(kShadowDebugMarker))
        return;

    if (QTextStream *log = traceStream().bound()) {
        const bool progress =
            text.contains(QObject::tr("Download"), Qt::CaseInsensitive) && text.contains('%');
        if (!progress || text != lastProgressLine()) {
            *log << text << Qt::endl;
            traceCopy = true;
            qDebug().noquote() << text;
            traceCopy = false;
            if (progress)
                lastProgressLine() = text;
        }
    }

    if (kind != TraceNotShown && isEchoedLine(text)) {
        const QString shown = shortenedEchoText(text);
        if (splash && splash->isVisible() && !shown.contains(QLatin1String("Video card extensions:")) &&
            !text.contains(QLatin1String("/CP/")) && !text.contains(QLatin1String("/icons/")))
            splash->showMessage(shown, Qt::AlignBottom | Qt::AlignHCenter, Qt::white);
        const TraceEchoTargets &targets = TraceEchoWindows();
        if (targets.screenManagerExists) {
            echoToWindow(targets.logo, "Text", shown);
            echoToWindow(targets.loading, "Text", shown);
            echoToWindow(targets.downloads, "text", shown);
        }
    }

    if (kind >= 1 && kind <= 4)
        ShowMessageBox(kind, title, text);
}

void Basic::CreateSplash()
{
    const QPixmap picture(QStringLiteral(":/res/Hubble_Sees_a_Horsehead_of_a_Different_Color.jpg"));
    splash = new QSplashScreen(picture);
    splash->show();
    splashShown = true;
    Trace("Create splash!");
}

void Basic::CloseSplash()
{
    if (!splashShown)
        return;
    splashShown = false;
    if (splash) {
        splash->hide();
        splash->deleteLater();
        splash = nullptr;
        QCoreApplication::processEvents();
    }
    Trace("Close splash!");
}

int Basic::ShowCriticalMessage(const QString &text, const QString &boxTitle)
{
    ShowMessageBox(1, boxTitle.isEmpty() ? title : boxTitle, text);
    return 1;
}

void TraceDiag(const QString &text)
{
    if (!g_logFile || !g_logFile->isOpen() || text.contains(kShadowDebugMarker))
        return;
    QTextStream *log = diagStream().bound();
    const QString line =
        QTime::currentTime().toString(QStringLiteral("HH:mm:ss.zzz")) + QStringLiteral(" DIAG: [tid=") +
        QString::number(reinterpret_cast<quintptr>(QThread::currentThreadId())) + QStringLiteral("] ") + text;
    *log << line << Qt::endl;
}

bool TraceCopyInProgress()
{
    return traceCopy;
}

bool DebugTracesOn()
{
    const QByteArray value = qgetenv("OVDBG_DIAG");
    return value == "1" || value.toLower() == "on";
}

void TraceDebug(const QString &text)
{
    if (DebugTracesOn())
        TraceDiag(text);
}

namespace
{

// The last line of TraceDiagReplacingLast: where it begins and ends in the log file of generation.
struct ReplaceableLine {
    quint64 generation = 0;
    qint64 begin = -1;
    qint64 end = -1;
};

ReplaceableLine &replaceableLine()
{
    static ReplaceableLine line;
    return line;
}

} // namespace

void TraceDiagReplacingLast(const QString &text)
{
    if (!g_logFile || !g_logFile->isOpen() || text.contains(kShadowDebugMarker))
        return;
    QTextStream *log = diagStream().bound();
    ReplaceableLine &last = replaceableLine();
    // Every writer flushes its stream at the end of each line, so the file ends where the last
    // written line ends.
    const qint64 size = g_logFile->size();
    const bool replace =
        last.generation == g_logGeneration && last.begin >= 0 && last.end == size && g_logFile->pos() == size;
    if (replace)
        log->seek(last.begin);
    else
        last.begin = size;
    const QString line =
        QTime::currentTime().toString(QStringLiteral("HH:mm:ss.zzz")) + QStringLiteral(" DIAG: [tid=") +
        QString::number(reinterpret_cast<quintptr>(QThread::currentThreadId())) + QStringLiteral("] ") + text;
    *log << line << Qt::endl;
    last.end = g_logFile->pos();
    last.generation = g_logGeneration;
    // A shorter line than the one replaced leaves no tail of it behind.
    if (replace && last.end < size && !g_logFile->resize(last.end))
        last.begin = -1;
}

void NoteNetworkReach(bool reached)
{
    g_networkFound = reached ? 1 : 0;
}

bool IsNetworkOffline()
{
    const int found = g_networkFound;
    if (found >= 0)
        return found == 0;
    const QNetworkInformation *information = QNetworkInformation::instance();
    if (!information)
        return false;
    return information->reachability() != QNetworkInformation::Reachability::Online;
}

QFile *ProgramLogFile()
{
    return g_logFile;
}

void SetProgramLogFile(QFile *file)
{
    if (file == g_logFile)
        return;
    traceStream().release();
    diagStream().release();
    g_logFile = file;
    ++g_logGeneration;
}

MessageBoxFunction SetMessageBoxFunction(MessageBoxFunction function)
{
    MessageBoxFunction previous = g_messageBox;
    g_messageBox = function;
    return previous;
}

int ShowMessageBox(int kind, const QString &title, const QString &text)
{
    return (g_messageBox ? g_messageBox : showQMessageBox)(kind, title, text);
}

TraceEchoTargets &TraceEchoWindows()
{
    static TraceEchoTargets targets;
    return targets;
}

void AskQuestion(QWidget *parent, const QString &title, const QString &text,
                 std::function<void(bool yes)> answered)
{
    // A box function installed by a test answers at once.
    if (g_messageBox) {
        const bool yes = g_messageBox(3, title, text) == QMessageBox::Yes;
        if (answered)
            answered(yes);
        return;
    }
    auto *box =
        new QMessageBox(QMessageBox::Question, title, text, QMessageBox::Yes | QMessageBox::No, parent);
    box->setObjectName(QStringLiteral("questionBox"));
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setEscapeButton(QMessageBox::No);
    box->setWindowModality(Qt::NonModal);
    QObject::connect(box, &QMessageBox::finished, box, [box, answered](int) {
        const bool yes = box->clickedButton() == box->button(QMessageBox::Yes);
        if (answered)
            answered(yes);
    });
    box->show();
}

void TellUser(QWidget *parent, int kind, const QString &title, const QString &text)
{
    if (g_messageBox) {
        g_messageBox(kind, title, text);
        return;
    }
    const QMessageBox::Icon icon = kind == 4 ? QMessageBox::Warning : QMessageBox::Information;
    auto *box = new QMessageBox(icon, title, text, QMessageBox::Ok, parent);
    box->setObjectName(QStringLiteral("noticeBox"));
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setWindowModality(Qt::NonModal);
    box->show();
}
