/*
 * Turns a request description into address, method and time limit through two fixed rows of rules,
 * one for GET and one for POST. CreateRequestStrategy picks the row by method name, and the
 * strategy reads its answers from it. BuildRequestMap follows that path for a whole request.
 */
#include "network/HttpRequest.h"

namespace internet
{
namespace
{
// Made at first use, so that a strategy made while the program starts finds its row.
const RequestMethodRules &getRules()
{
    // Strategies keep a reference to this row, so it needs static storage to outlive the call.
    static const RequestMethodRules rules{"GET", true, false, {{"Content-Type", "application/json"}},
                                          30000, 3};
    return rules;
}

const RequestMethodRules &postRules()
{
    static const RequestMethodRules rules{
        "POST", false, true, {{"Accept", "application/json"}, {"Content-Type", "application/json"}},
        60000,  2};
    return rules;
}
} // namespace

std::string RequestStrategyFromRules::BuildUrl(const std::string &url,
                                               const std::map<std::string, std::string> &params) const
{
    std::string result = url;
    if (!m_rules.parametersInAddress)
        return result;
    // Parameters a=1 and b=2 append "?a=1&b=2"; an empty map leaves the address without a "?".
    bool first = true;
    for (const auto &[key, value] : params) {
        result += first ? '?' : '&';
        result += key;
        result += '=';
        result += value;
        first = false;
    }
    return result;
}

std::string RequestStrategyFromRules::Body(const std::string &data) const
{
    return m_rules.sendsBody ? data : std::string();
}

GetRequestStrategy::GetRequestStrategy() : RequestStrategyFromRules(getRules()) {}

PostRequestStrategy::PostRequestStrategy() : RequestStrategyFromRules(postRules()) {}

std::shared_ptr<IHttpRequestStrategy> CreateRequestStrategy(const std::string &method)
{
    if (method == "POST")
        return std::make_shared<PostRequestStrategy>();
    return std::make_shared<GetRequestStrategy>();
}

std::map<std::string, std::string> BuildRequestMap(const HttpRequest &request)
{
    // The map takes its method name from the strategy, so a request for "PUT" comes out as "GET"
    // with 30000 ms.
    const auto strategy = CreateRequestStrategy(request.method);
    return {
        {"url", strategy->BuildUrl(request.url, request.params)},
        {"method", strategy->Method()},
        {"headers", std::string()},
        {"body", std::string()},
        {"timeout", std::to_string(strategy->TimeoutMs())},
    };
}
} // namespace internet
