// Fuzz target of the network layer's text functions: header parsing, quoted
// pair extraction, tag stripping, percent-decoding and the validity checks.
#include "FuzzEntry.h"
#include "network/NetworkText.h"

#include <string>

extern "C" int ORVALON3_FUZZ_ENTRY(const uint8_t *data, size_t size)
{
    const std::string text(reinterpret_cast<const char *>(data), size);
    internet::ParseHeaders(text);
    internet::ExtractQuotedPairs(text);
    internet::StripHtmlTags(text);
    const std::string decoded = internet::PercentDecode(text);
    if (internet::PercentDecode(internet::PercentEncode(text)) != text)
        FuzzPropertyFailed("network text", "percent-encoding does not decode back");
    (void)decoded;
    internet::IsValidHostName(text);
    internet::IsValidIdentifier(text);
    internet::ErrorCategoryFromText(text);
    return 0;
}
