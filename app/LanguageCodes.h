#pragma once
// The interface languages: the value kept in LANGUAGES (1 English and the
// nine translated languages, 2..10) and its two-letter ISO 639-1 code, which
// names the page-template folders, the information service's language and
// the default locale of each language.
#include <QFileInfo>
#include <QString>
#include <QStringList>

#include <array>

namespace languages
{

// LANGUAGES values: English and the last translated language.
inline constexpr int English = 1;
inline constexpr int Last = 10;

// Two-letter code of a LANGUAGES value: 2 "fr", 3 "es", 4 "de", 5 "ru", 6 "bg", 7 "fa", 8 "ar",
// 9 "ja", 10 "zh"; "en" for 1 and for any value outside 2..10.
inline QString LanguageCode(int language)
{
    static constexpr std::array<const char *, Last + 1> codes = {"en", "en", "fr", "es", "de", "ru",
                                                                 "bg", "fa", "ar", "ja", "zh"};
    if (language < English || language > Last)
        return QStringLiteral("en");
    return QString::fromLatin1(codes[std::size_t(language)]);
}

// LANGUAGES value of a two-letter code; English for "en" and for a code of no language.
inline int LanguageOfCode(const QString &code)
{
    for (int language = English + 1; language <= Last; ++language)
        if (LanguageCode(language) == code)
            return language;
    return English;
}

// Codes of the languages a user can choose: English, then, by LANGUAGES value, every language whose
// translation file ("orvalon3_<code>.qm") the data directory holds.
inline QStringList TranslatedLanguages(const QString &dataDirectory)
{
    QStringList codes{LanguageCode(English)};
    for (int language = English + 1; language <= Last; ++language)
        if (QFileInfo::exists(dataDirectory + QStringLiteral("/orvalon3_") + LanguageCode(language) +
                              QStringLiteral(".qm")))
            codes << LanguageCode(language);
    return codes;
}

} // namespace languages
