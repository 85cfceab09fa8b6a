/*
 * Holds the callback list behind EventRegistry and a set of byte-string helpers that depend on
 * nothing but their arguments and, for the time check, the clock. Register appends to a list that
 * lives in a function-local static, and Notify walks that same list by index. Character tests
 * compare explicit ASCII ranges, so the locale has no say and a byte above 127 counts as neither
 * letter, digit nor white space. The two percent functions are a pair: decoding an encoded text
 * gives the text back.
 */
#include "network/NetworkText.h"

namespace internet
{
namespace
{
struct Entry {
    std::int32_t key;
    EventRegistry::Callback callback;
};

// Built at the first call, so Register works even from the initialiser of a static object in
// another source file.
std::vector<Entry> &entries()
{
    static std::vector<Entry> registry;
    return registry;
}

bool isAsciiLetterOrDigitByte(unsigned char c)
{
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

int hexValue(unsigned char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    // No digit has this value, so PercentDecode can tell a bad digit from "0".
    return -1;
}

bool isWhiteSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

std::string trimmed(const std::string &text)
{
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && isWhiteSpace(text[begin]))
        ++begin;
    // Stopping at begin keeps a text of white space alone from running below zero; it comes out
    // empty.
    while (end > begin && isWhiteSpace(text[end - 1]))
        --end;
    return text.substr(begin, end - begin);
}
} // namespace

void EventRegistry::Register(std::int32_t key, const Callback &callback)
{
    entries().push_back({key, callback});
}

void EventRegistry::Notify(std::int32_t key, const std::string &payload)
{
    // Index loop: a callback may register further entries while we run.
    for (std::size_t i = 0; i < entries().size(); ++i) {
        if (entries()[i].key != key || !entries()[i].callback)
            continue;
        // Copied out because a callback that registers another entry can make the vector
        // reallocate, which would destroy the function object while it runs. Such a new entry is
        // still reached in this run if its key matches, since the loop reads the size afresh.
        const Callback callback = entries()[i].callback;
        try {
            callback(payload);
        } catch (...) {
            // One failing listener must not silence the others.
        }
    }
}

UrlCache &UrlCache::Instance()
{
    static UrlCache cache;
    return cache;
}

bool UrlCache::Contains(const std::string &) const
{
    return false;
}

std::string UrlCache::Get(const std::string &) const
{
    return std::string();
}

std::string JoinHeader(const std::string &name, const std::string &value)
{
    return name + ": " + value;
}

std::string JoinQuery(const std::vector<std::string> &parts)
{
    std::string query = "?";
    for (std::size_t i = 0; i < parts.size(); ++i) {
        // The separator goes before each part but the first: "a=1" and "b=2" give "?a=1&b=2". The
        // parts are joined as they are, without encoding.
        if (i > 0)
            query += '&';
        query += parts[i];
    }
    return query;
}

std::string PercentEncode(const std::string &text)
{
    static const char digits[] = "0123456789ABCDEF";
    std::string encoded;
    encoded.reserve(text.size());
    for (const char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        // "%" is itself in this range, so it becomes "%25" and cannot be mistaken for an escape
        // later. Encoding twice therefore shows: "/" (0x2F) gives "%2F", and a second pass
        // "%252F".
        if (c >= 32 && c <= 126 && !isAsciiLetterOrDigitByte(c)) {
            encoded += '%';
            encoded += digits[c >> 4];
            encoded += digits[c & 0x0F];
        } else {
            encoded += ch;
        }
    }
    return encoded;
}

std::string PercentDecode(const std::string &text)
{
    std::string decoded;
    decoded.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Both digits must lie inside the text; a "%4" at the end falls through and is copied.
        if (text[i] == '%' && i + 2 < text.size()) {
            const int high = hexValue(static_cast<unsigned char>(text[i + 1]));
            const int low = hexValue(static_cast<unsigned char>(text[i + 2]));
            if (high >= 0 && low >= 0) {
                decoded += static_cast<char>(high * 16 + low);
                // Skips the two digits, and the loop's own step passes the "%". The decoded byte
                // is not looked at again, so "%2541" gives "%41", not "A".
                i += 2;
                continue;
            }
        }
        decoded += text[i];
    }
    return decoded;
}

bool IsHandledHttpStatus(std::int32_t status)
{
    // As unsigned, a negative code becomes a huge number (-1 is 4294967295) outside both ranges.
    const auto code = static_cast<std::uint32_t>(status);
    return (code >= 200 && code <= 299) || (code >= 400 && code <= 599);
}

std::int32_t ErrorCategoryFromText(const std::string &text)
{
    // Just these two spellings match; "Timeout" ends as 0.
    if (text == "timeout" || text == "TIMEOUT")
        return 3;
    if (text == "network" || text == "NETWORK")
        return 2;
    if (text == "server" || text == "SERVER")
        return 1;
    return 0;
}

bool HasElapsed(std::chrono::steady_clock::time_point start, std::int32_t limitMs)
{
    // The cast drops fractions: 999.9 ms counts as 999 and does not yet reach a limit of 1000. A
    // limit of 0 is reached at once.
    const auto passed =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start)
            .count();
    return passed >= limitMs;
}

// Changes the caller's variable as well as returning it; there is no lower bound.
std::int32_t ClampToMax(std::int32_t &value, std::int32_t maximum)
{
    if (value > maximum)
        value = maximum;
    return value;
}

bool IsValidIdentifier(const std::string &text)
{
    if (text.empty() || text.size() > 64)
        return false;
    for (const char ch : text)
        if (!isAsciiLetterOrDigitByte(static_cast<unsigned char>(ch)) && ch != '_')
            return false;
    return true;
}

bool IsValidHostName(const std::string &text)
{
    if (text.empty() || text.size() > 253)
        return false;
    for (const char ch : text)
        if (!isAsciiLetterOrDigitByte(static_cast<unsigned char>(ch)) && ch != '-' && ch != '.')
            return false;
    return true;
}

// The 64-bit parameter lets a number too large for 32 bits be refused instead of wrapping into the
// range. 0 is accepted.
bool IsValidPort(std::int64_t port)
{
    return port >= 0 && port <= 65535;
}

std::map<std::string, std::string> ParseHeaders(const std::string &text)
{
    std::map<std::string, std::string> headers;
    std::size_t start = 0;
    // "<=" is enough to take a last line without a newline; after a final newline it adds one
    // empty pass, which has no colon and stores nothing.
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        const std::string line = text.substr(start, end - start);
        // The first colon divides, so later ones stay in the value: "Host: a:80\r" stores "a:80"
        // under "Host", the "\r" going with the trimming.
        const std::size_t colon = line.find(':');
        if (colon != std::string::npos)
            headers[trimmed(line.substr(0, colon))] = trimmed(line.substr(colon + 1));
        start = end + 1;
    }
    return headers;
}

std::vector<std::string> ExtractQuotedPairs(const std::string &text)
{
    // A plain scan, linear in the text: a match starts at a quote, takes the key up to the
    // next quote, white space, a colon, white space, and a quoted value. A failed attempt
    // goes on from the key's closing quote, the next place a match could start.
    std::vector<std::string> found;
    std::size_t start = text.find('"');
    while (start != std::string::npos) {
        const std::size_t keyEnd = text.find('"', start + 1);
        if (keyEnd == std::string::npos)
            break;
        std::size_t i = keyEnd + 1;
        while (i < text.size() && isWhiteSpace(text[i]))
            ++i;
        bool matched = false;
        if (i < text.size() && text[i] == ':') {
            ++i;
            while (i < text.size() && isWhiteSpace(text[i]))
                ++i;
            if (i < text.size() && text[i] == '"') {
                const std::size_t valueEnd = text.find('"', i + 1);
                if (valueEnd != std::string::npos) {
                    found.push_back(text.substr(start, valueEnd + 1 - start));
                    // Goes on behind the value's closing quote, so that quote cannot open the next
                    // key.
                    start = text.find('"', valueEnd + 1);
                    matched = true;
                }
            }
        }
        // In "a" "b":"c" (quotes included) no colon follows the first key. The scan resumes at its
        // closing quote, fails once more on the quoted space, then matches "b":"c".
        if (!matched)
            start = keyEnd;
    }
    return found;
}

std::string StripHtmlTags(const std::string &text)
{
    // A plain scan: each "<" up to the next ">" goes; a "<" without a later ">" stays with the rest.
    std::string kept;
    kept.reserve(text.size());
    std::size_t from = 0;
    while (from < text.size()) {
        const std::size_t open = text.find('<', from);
        if (open == std::string::npos) {
            kept.append(text, from, std::string::npos);
            break;
        }
        const std::size_t close = text.find('>', open + 1);
        if (close == std::string::npos) {
            kept.append(text, from, std::string::npos);
            break;
        }
        // Keeps what stands before the tag. The nearest ">" closes whatever "<" came first, so "1
        // < 2 <b>x" becomes "1 x".
        kept.append(text, from, open - from);
        from = close + 1;
    }
    return trimmed(kept);
}
} // namespace internet
