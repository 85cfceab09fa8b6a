// The information lookup: the short notice, the encyclopedia links and the
// news of an object, and the illustrated news, from the local information
// database "data/orvalon3.db" when it answers, otherwise from the maker's
// consultation service on channel 8. Either way the answer is the result file
// the caller names (see ResultFile.h); no file means no answer.
#include "app/Endpoints.h"
#include "app/LanguageCodes.h"
#include "network/Internet.h"
#include "network/ResultFile.h"

#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <QUrl>

#include <atomic>

namespace
{
constexpr int kLookupChannel = 8;
constexpr int kLookupTimeoutMs = 30000; // ms, transfer timeout of the consultation service
constexpr int kNoId = -1;               // the object is named by its name
const char *const kConnectionName = "orvalon3_information";

// The tables of the object families, the only ones a family question may read.
const QStringList &familyTables()
{
    static const QStringList tables = {
        QStringLiteral("planets"),     QStringLiteral("cp"),          QStringLiteral("comets"),
        QStringLiteral("asteroids"),   QStringLiteral("objectssups"), QStringLiteral("satellites"),
        QStringLiteral("exoplanetes"), QStringLiteral("starhd"),      QStringLiteral("const")};
    return tables;
}

const QStringList kFamilyColumns = {QStringLiteral("name_fr"),       QStringLiteral("name_en"),
                                    QStringLiteral("name_es"),       QStringLiteral("wiki_fr"),
                                    QStringLiteral("wiki_en"),       QStringLiteral("wiki_es"),
                                    QStringLiteral("wiki_simpl_fr"), QStringLiteral("wiki_simpl_en"),
                                    QStringLiteral("wiki_simpl_es"), QStringLiteral("biblio")};
// The same without the plain-language notices, for tables that have none.
const QStringList kShortFamilyColumns = {QStringLiteral("name_fr"), QStringLiteral("name_en"),
                                         QStringLiteral("name_es"), QStringLiteral("wiki_fr"),
                                         QStringLiteral("wiki_en"), QStringLiteral("wiki_es"),
                                         QStringLiteral("biblio")};
const QStringList kWikiColumns = {QStringLiteral("wiki_fr"),       QStringLiteral("wiki_en"),
                                  QStringLiteral("wiki_es"),       QStringLiteral("wiki_simpl_fr"),
                                  QStringLiteral("wiki_simpl_en"), QStringLiteral("wiki_simpl_es")};
const QStringList kNewsColumns = {QStringLiteral("news_fr"), QStringLiteral("news_en"),
                                  QStringLiteral("news_es")};
const QStringList kNews2Columns = {
    QStringLiteral("date"),        QStringLiteral("title_fr"),    QStringLiteral("abstract_fr"),
    QStringLiteral("url_fr"),      QStringLiteral("authors_fr"),  QStringLiteral("site_fr"),
    QStringLiteral("title_en"),    QStringLiteral("abstract_en"), QStringLiteral("url_en"),
    QStringLiteral("authors_en"),  QStringLiteral("site_en"),     QStringLiteral("title_es"),
    QStringLiteral("abstract_es"), QStringLiteral("url_es"),      QStringLiteral("authors_es"),
    QStringLiteral("site_es"),     QStringLiteral("RA"),          QStringLiteral("De"),
    QStringLiteral("type"),        QStringLiteral("object"),      QStringLiteral("object_name")};
const QStringList kNews2FoundColumns = {QStringLiteral("date"), QStringLiteral("RA"), QStringLiteral("De")};

// The information service's language: "fr" for French (2), "es" for Spanish (3), "en" for every other
// language.
QString languageCode(int language)
{
    const QString code = languages::LanguageCode(language);
    return code == QLatin1String("fr") || code == QLatin1String("es") ? code : QStringLiteral("en");
}

// A news link or article id as the database compares it: a whole number or a
// decimal number when the text is one, the text itself otherwise.
QVariant keyValue(const QString &text)
{
    bool ok = false;
    const qlonglong whole = text.trimmed().toLongLong(&ok);
    if (ok)
        return whole;
    const double number = text.trimmed().toDouble(&ok);
    if (ok)
        return number;
    return text;
}

using Row = QStringList; // the values of one row, as text, in the order of the statement's columns

// The rows of one statement, or its error.
struct Answer {
    bool ok = false;
    QList<Row> rows;
    QString error;
};

// True when any row has a non-empty value in any of the named columns.
bool anyValue(const Answer &answer, const QStringList &columns, const QStringList &names)
{
    for (const Row &row : answer.rows)
        for (const QString &name : names) {
            const qsizetype n = columns.indexOf(name);
            if (n >= 0 && !row.value(n).isEmpty())
                return true;
        }
    return false;
}

// The local information database, open (read-only) for one lookup. Each lookup has a connection of its
// own, so that a notice read on a worker thread and a lookup of the GUI thread never share one.
class InformationDatabase
{
  public:
    explicit InformationDatabase(const QString &path)
        : m_name(QLatin1String(kConnectionName) + QString::number(nextConnection().fetch_add(1)))
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_name);
        db.setDatabaseName(path);
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        m_open = db.open();
    }
    ~InformationDatabase()
    {
        {
            QSqlDatabase db = QSqlDatabase::database(m_name, false);
            db.close();
        }
        QSqlDatabase::removeDatabase(m_name);
    }
    InformationDatabase(const InformationDatabase &) = delete;
    InformationDatabase &operator=(const InformationDatabase &) = delete;

    bool isOpen() const { return m_open; }

    // Runs "SELECT <columns> FROM <table> [WHERE <keyColumn> = ?]" with key
    // bound (no WHERE when keyColumn is empty). The table is one of the known
    // tables: an object family or "news"/"news2".
    Answer select(const QStringList &columns, const QString &table, const QString &keyColumn,
                  const QVariant &key) const
    {
        Answer answer;
        QString statement =
            QStringLiteral("SELECT %1 FROM \"%2\"").arg(columns.join(QStringLiteral(", ")), table);
        if (!keyColumn.isEmpty())
            statement += QStringLiteral(" WHERE %1 = ?").arg(keyColumn);
        QSqlQuery query(QSqlDatabase::database(m_name, false));
        query.setForwardOnly(true);
        if (!query.prepare(statement)) {
            answer.error = query.lastError().text();
            return answer;
        }
        if (!keyColumn.isEmpty())
            query.addBindValue(key);
        if (!query.exec()) {
            answer.error = query.lastError().text();
            return answer;
        }
        while (query.next()) {
            Row row;
            for (int n = 0; n < columns.size(); ++n)
                row << query.value(n).toString();
            answer.rows << row;
        }
        answer.ok = true;
        return answer;
    }

  private:
    static std::atomic<quint64> &nextConnection()
    {
        static std::atomic<quint64> number{0};
        return number;
    }
    QString m_name;
    bool m_open = false;
};

// The rows as the result file's lines: one block per row, keys the column
// names, followed by the row number (from 1) when numbered.
ResultFile resultOf(const QStringList &columns, const Answer &answer, bool numbered)
{
    ResultFile file;
    for (qsizetype n = 0; n < answer.rows.size(); ++n)
        for (qsizetype c = 0; c < columns.size(); ++c)
            file.Add(numbered ? columns[c] + QString::number(n + 1) : columns[c], answer.rows[n].value(c));
    return file;
}
} // namespace

void Internet::ConsultInformation(const QString &path, int &language, const QString &type, int id,
                                  const QString &name, const QString &rubrique)
{
    consult(path, language, type, id, name, rubrique, true);
}

Internet::LookupStart Internet::StartConsultInformation(const QString &path, int &language,
                                                        const QString &type, int id, const QString &name,
                                                        const QString &rubrique)
{
    return consult(path, language, type, id, name, rubrique, false);
}

Internet::LookupStart Internet::consult(const QString &path, int &language, const QString &type, int id,
                                        const QString &name, const QString &rubrique, bool wait)
{
    const QString code = languageCode(language);
    // No answer of an earlier lookup survives in the file.
    QFile::remove(path);

    const bool notice = rubrique == QLatin1String("notice");
    const bool wiki = rubrique == QLatin1String("wiki");
    const bool news = rubrique == QLatin1String("news");
    const bool news2 = rubrique == QLatin1String("news2");
    const QString databasePath = dataDirectory + QStringLiteral("/data/orvalon3.db");

    if ((notice || wiki || news || news2) && QFileInfo(databasePath).size() > 0) {
        InformationDatabase database(databasePath);
        if (database.isOpen()) {
            const auto failed = [this](const Answer &answer) {
                logWriter.Trace(QStringLiteral("ERROR: Information database: ") + answer.error);
            };
            // Writes a good answer to the file (rows numbered or not) and tells whether it holds a value
            // in one of the found columns (any answer counts when none are named); a failed one is logged.
            const auto written = [&](const QStringList &columns, const Answer &answer, bool numbered,
                                     const QStringList &found) {
                if (!answer.ok) {
                    failed(answer);
                    return false;
                }
                resultOf(columns, answer, numbered).Write(path, true);
                return found.isEmpty() || anyValue(answer, columns, found);
            };
            if (notice || wiki) {
                const QString key = QStringLiteral("name_") + code;
                Answer answer;
                if (familyTables().contains(type))
                    answer = database.select(kFamilyColumns, type, key, name);
                else
                    answer.error = QStringLiteral("no object family \"%1\"").arg(type);
                if (answer.ok) {
                    resultOf(kFamilyColumns, answer, false).Write(path, true);
                    if (notice || anyValue(answer, kFamilyColumns, kWikiColumns))
                        return LookupStart::Answered;
                } else {
                    failed(answer);
                    if (notice)
                        return LookupStart::Answered;
                    // Tables without the plain-language notices.
                    if (familyTables().contains(type))
                        answer = database.select(kShortFamilyColumns, type, key, name);
                    if (written(kShortFamilyColumns, answer, false, kWikiColumns))
                        return LookupStart::Answered;
                }
            } else if (news) {
                const Answer answer = database.select(kNewsColumns, QStringLiteral("news"),
                                                      QStringLiteral("link"), keyValue(name));
                if (written(kNewsColumns, answer, false, QStringList()))
                    return LookupStart::Answered;
            } else {
                const bool all = name == QLatin1String("all");
                const Answer answer = database.select(kNews2Columns, QStringLiteral("news2"),
                                                      all ? QString() : QStringLiteral("id"), keyValue(name));
                if (written(kNews2Columns, answer, true, kNews2FoundColumns))
                    return LookupStart::Answered;
            }
        }
    }
    if (notice)
        return LookupStart::Answered;

    // The consultation service: every value travels percent-encoded, so that
    // a name holding "&", "#" or "+" reaches the service whole.
    const auto encoded = [](const QString &text) {
        return QString::fromLatin1(QUrl::toPercentEncoding(text));
    };
    QString url = endpoints::Base(QStringLiteral("information")) +
                  QStringLiteral("/consultation.php?language=") + encoded(code) + QStringLiteral("&type=") +
                  encoded(type);
    if (id == kNoId)
        url += QStringLiteral("&name=") + encoded(name);
    else
        url += QStringLiteral("&id=") + QString::number(id);
    url += QStringLiteral("&rubriques=") + encoded(rubrique);
    // The answer is written under a temporary name and becomes the result file
    // only when complete; a failed or cut-off transfer leaves no file.
    // The news list and an object's answer each have their row.
    const Carried carried = (news || news2) ? Carried::News : Carried::Information;
    if (!PrepareChannel(kLookupChannel, url, path, wait, kLookupTimeoutMs, false, false, BoundsOf(carried)))
        return LookupStart::Refused;
    return wait ? LookupStart::Answered : LookupStart::Started;
}
