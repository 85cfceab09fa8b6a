#include "network/HttpRequest.h"

namespace internet
{
std::string GetRequestStrategy::BuildUrl(const std::string &url,
                                         const std::map<std::string, std::string> &params) const
{
    std::string result = url;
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

std::map<std::string, std::string> GetRequestStrategy::Headers() const
{
    return {{"Content-Type", "application/json"}};
}

std::string GetRequestStrategy::Body(const std::string &) const
{
    return std::string();
}

std::string GetRequestStrategy::Method() const
{
    return "GET";
}

std::int32_t GetRequestStrategy::TimeoutMs() const
{
    return 30000;
}

std::int32_t GetRequestStrategy::MaxRetries() const
{
    return 3;
}

std::string PostRequestStrategy::BuildUrl(const std::string &url,
                                          const std::map<std::string, std::string> &) const
{
    return url;
}

std::map<std::string, std::string> PostRequestStrategy::Headers() const
{
    return {{"Accept", "application/json"}, {"Content-Type", "application/json"}};
}

std::string PostRequestStrategy::Body(const std::string &data) const
{
    return data;
}

std::string PostRequestStrategy::Method() const
{
    return "POST";
}

std::int32_t PostRequestStrategy::TimeoutMs() const
{
    return 60000;
}

std::int32_t PostRequestStrategy::MaxRetries() const
{
    return 2;
}

std::shared_ptr<IHttpRequestStrategy> CreateRequestStrategy(const std::string &method)
{
    if (method == "POST")
        return std::make_shared<PostRequestStrategy>();
    return std::make_shared<GetRequestStrategy>();
}

std::map<std::string, std::string> BuildRequestMap(const HttpRequest &request)
{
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
