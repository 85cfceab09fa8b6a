#pragma once
// The warnings a screens test collects while its documents load and run: a reference or type
// error, a failed assignment, a file or picture that cannot be opened, or any warning from QML,
// JavaScript or Qt Quick. Install collectWarnings as the message handler (keeping the previous one
// in previousHandler); the tests fail when qmlWarnings() is not empty.
#include <QMessageLogContext>
#include <QString>
#include <QStringList>
#include <QtGlobal>

namespace screentest
{

// Warnings seen since the last take.
inline QStringList &qmlWarnings()
{
    static QStringList list;
    return list;
}

inline QtMessageHandler previousHandler = nullptr;

inline void collectWarnings(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    const QString category = QString::fromLatin1(context.category ? context.category : "");
    const bool fromQml = category.startsWith("qml") || category.startsWith("js") ||
                         category.startsWith("qt.qml") || category.startsWith("qt.quick") ||
                         message.contains("qrc:/") || message.contains("file:/");
    if (message.contains("ReferenceError") || message.contains("TypeError") ||
        message.contains("Unable to assign") || message.contains("Cannot open") ||
        (type >= QtWarningMsg && fromQml))
        qmlWarnings() << message;
    if (previousHandler)
        previousHandler(type, context, message);
}

} // namespace screentest
