#pragma once
// Small shared pieces of the network layer on byte strings: a registry of
// event callbacks keyed by event kind, a URL cache that caches nothing, and
// text and check functions (header and query joining, percent-encoding and
// decoding, status and error classification, a time-limit check, validity
// checks, a header parser and two extractions by plain scans, linear in the
// text). The
// functions are pure unless their comment says otherwise.
#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace internet
{
// Callbacks per event kind, in registration order. Not locked: every user must
// be on one thread.
class EventRegistry
{
  public:
    using Callback = std::function<void(const std::string &)>;
    // Appends a copy of callback for the event kind key.
    static void Register(std::int32_t key, const Callback &callback);
    // Calls, in registration order, every callback registered for key with
    // payload; an empty callback is passed over, an exception thrown by a
    // callback is caught and the next one is still called.
    static void Notify(std::int32_t key, const std::string &payload);
};

// A URL cache that holds nothing: every look-up misses.
class UrlCache
{
  public:
    static UrlCache &Instance();
    bool Contains(const std::string &url) const;   // always false
    std::string Get(const std::string &url) const; // always empty

  private:
    UrlCache() = default;
};

// name + ": " + value.
std::string JoinHeader(const std::string &name, const std::string &value);
// "?" followed by the parts joined by "&" ("?" alone for an empty list).
std::string JoinQuery(const std::vector<std::string> &parts);
// Every printable ASCII byte that is not a letter or a digit (space and the 32
// punctuation marks) becomes "%" and two upper-case hexadecimal digits;
// letters, digits, control bytes and bytes above 127 are kept.
std::string PercentEncode(const std::string &text);
// Every "%" followed by two hexadecimal digits becomes the byte they name,
// once, left to right; any other "%" (at the end, before one byte only, or
// before a byte that is not a hexadecimal digit) is kept as it is.
std::string PercentDecode(const std::string &text);
// True for an HTTP status in 200..299 or 400..599 (negative codes: false).
bool IsHandledHttpStatus(std::int32_t status);
// 3 for exactly "timeout"/"TIMEOUT", 2 for "network"/"NETWORK", 1 for
// "server"/"SERVER", 0 for anything else.
std::int32_t ErrorCategoryFromText(const std::string &text);
// True when the whole milliseconds passed since start (steady clock) reach limitMs.
bool HasElapsed(std::chrono::steady_clock::time_point start, std::int32_t limitMs);
// value = maximum when value is greater; returns the new value.
std::int32_t ClampToMax(std::int32_t &value, std::int32_t maximum);
// 1 to 64 bytes, each an ASCII letter, digit or "_".
bool IsValidIdentifier(const std::string &text);
// 1 to 253 bytes, each an ASCII letter, digit, "-" or ".".
bool IsValidHostName(const std::string &text);
// 0 to 65535.
bool IsValidPort(std::int64_t port);
// "Key: value" lines (split at newlines) into a map, key and value trimmed of
// white space; lines without ":" are skipped; a later key replaces the earlier.
std::map<std::string, std::string> ParseHeaders(const std::string &text);
// The whole text of every "key" : "value" match (quotes and colon included),
// left to right without overlap.
std::vector<std::string> ExtractQuotedPairs(const std::string &text);
// The text without its "<...>" tags, trimmed of white space; a "<" without a
// later ">" stays.
std::string StripHtmlTags(const std::string &text);
} // namespace internet
