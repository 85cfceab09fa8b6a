#pragma once
// The texts the program looked up and found no translation for, while recording: a translator
// installed before the program's own, so that Qt asks it only when every translator installed after
// it (the program's and Qt's) had none. Compared with a translation source file (.ts), it names the
// lookups made under a context the file does not hold the text in while it holds the text under
// another: a text the user sees untranslated because the code asks for it in the wrong place.
#include <QCoreApplication>
#include <QFile>
#include <QHash>
#include <QMutex>
#include <QMutexLocker>
#include <QPair>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QTranslator>
#include <QXmlStreamReader>

#include <atomic>

class TranslationLookups : public QTranslator
{
  public:
    // Installed once, before the program's translators (which a start installs after it).
    void install() { QCoreApplication::installTranslator(this); }
    void remove() { QCoreApplication::removeTranslator(this); }
    // Lookups are kept only while recording.
    void setRecording(bool on) { m_recording = on; }

    bool isEmpty() const override { return false; }
    QString translate(const char *context, const char *sourceText, const char *disambiguation = nullptr,
                      int n = -1) const override
    {
        Q_UNUSED(disambiguation);
        Q_UNUSED(n);
        if (m_recording && context && sourceText && *sourceText) {
            const QMutexLocker lock(&m_mutex); // the program translates on worker threads too
            m_missed.insert({QString::fromUtf8(context), QString::fromUtf8(sourceText)});
        }
        return QString();
    }

    // The recorded lookups whose text the translation file holds, translated, under another context
    // only: "context: text (held under other contexts)", sorted; one line when the file cannot be read.
    QStringList underAnotherContext(const QString &tsPath) const
    {
        QHash<QString, QStringList> contextsOf; // source text -> contexts that translate it
        QFile file(tsPath);
        if (!file.open(QIODevice::ReadOnly))
            return {QStringLiteral("the translation file %1 cannot be read").arg(tsPath)};
        QXmlStreamReader xml(&file);
        QString context, source;
        while (!xml.atEnd()) {
            if (!xml.readNext() || !xml.isStartElement())
                continue;
            if (xml.name() == QLatin1String("name"))
                context = xml.readElementText();
            else if (xml.name() == QLatin1String("source"))
                source = xml.readElementText();
            else if (xml.name() == QLatin1String("translation")) {
                const QString type = xml.attributes().value(QLatin1String("type")).toString();
                // A plural's forms are elements of their own.
                const QString translation = xml.readElementText(QXmlStreamReader::IncludeChildElements);
                if (type.isEmpty() && !translation.isEmpty() && translation != source)
                    contextsOf[source] << context;
            }
        }
        if (xml.hasError())
            return {QStringLiteral("the translation file %1 cannot be read at line %2: %3")
                        .arg(tsPath)
                        .arg(xml.lineNumber())
                        .arg(xml.errorString())};
        QStringList found;
        const QMutexLocker lock(&m_mutex);
        for (const auto &[lookedUpIn, text] : std::as_const(m_missed)) {
            const QStringList holders = contextsOf.value(text);
            if (!holders.isEmpty() && !holders.contains(lookedUpIn))
                found
                    << QStringLiteral("%1: \"%2\" (held under %3)").arg(lookedUpIn, text, holders.join(", "));
        }
        found.sort();
        return found;
    }

  private:
    std::atomic<bool> m_recording{false};
    mutable QMutex m_mutex;
    mutable QSet<QPair<QString, QString>> m_missed;
};
