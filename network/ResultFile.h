#pragma once
// The result file of the information lookup: an INI file with the one group
// "[RESULT]" and one line key="value" per value, UTF-8 with CR LF line ends.
// The information pages and the news readers read it with the INI reader of
// QSettings, so every value is written the way that reader reads it back
// unchanged: a double quote, a backslash, a line break or another control
// character inside a value is escaped, and a leading "@" doubled. Keys may
// repeat (one block of lines per database row): a reader gets the last value.
#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

class ResultFile
{
  public:
    // Appends the line key="value".
    void Add(const QString &key, const QString &value);
    // The file's bytes: "[RESULT]", the lines in the order they were added and,
    // when fromLocalDatabase, the last line "From local database".
    QByteArray Text(bool fromLocalDatabase) const;
    // Replaces the file at path with Text(fromLocalDatabase) (written whole or
    // not at all); false when it cannot be written.
    bool Write(const QString &path, bool fromLocalDatabase) const;
    // value between double quotes, escaped for the QSettings INI reader.
    static QByteArray QuotedValue(const QString &value);

  private:
    QList<QPair<QString, QString>> m_lines;
};
