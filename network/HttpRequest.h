#pragma once
// A toolkit-free description of an HTTP request and the per-method rules that
// turn it into URL, headers, body, method name and limits. The download
// engine does not use it: it builds its requests with Qt's own classes.
#include <cstdint>
#include <map>
#include <memory>
#include <string>

namespace internet
{
// One request: address without query, query parameters (in byte-wise key
// order), method name and time limit.
struct HttpRequest {
    std::string url;
    std::map<std::string, std::string> params;
    std::string method = "GET";
    std::int32_t timeoutMs = 30000; // ms

    void SetUrl(const std::string &value) { url = value; }
    void SetMethod(const std::string &value) { method = value; }
    void SetTimeoutMs(std::int32_t value) { timeoutMs = value; }
};

// The rules of one method.
class IHttpRequestStrategy
{
  public:
    virtual ~IHttpRequestStrategy() = default;
    // The address to request for url with params (nothing is percent-encoded).
    virtual std::string BuildUrl(const std::string &url,
                                 const std::map<std::string, std::string> &params) const = 0;
    virtual std::map<std::string, std::string> Headers() const = 0;
    virtual std::string Body(const std::string &data) const = 0;
    virtual std::string Method() const = 0;
    virtual std::int32_t TimeoutMs() const = 0; // ms
    virtual std::int32_t MaxRetries() const = 0;
};

// One method's rules: its name, whether the parameters go into the address
// ("?k=v&k=v" in key order) and whether the body is sent, the headers, the
// time limit and the number of retries.
struct RequestMethodRules {
    const char *method;
    bool parametersInAddress;
    bool sendsBody;
    std::map<std::string, std::string> headers;
    std::int32_t timeoutMs; // ms
    std::int32_t maxRetries;
};

// The rules of a method read from its row.
class RequestStrategyFromRules : public IHttpRequestStrategy
{
  public:
    explicit RequestStrategyFromRules(const RequestMethodRules &rules) : m_rules(rules) {}
    std::string BuildUrl(const std::string &url,
                         const std::map<std::string, std::string> &params) const override;
    std::map<std::string, std::string> Headers() const override { return m_rules.headers; }
    std::string Body(const std::string &data) const override;
    std::string Method() const override { return m_rules.method; }
    std::int32_t TimeoutMs() const override { return m_rules.timeoutMs; }
    std::int32_t MaxRetries() const override { return m_rules.maxRetries; }

  private:
    const RequestMethodRules &m_rules;
};

// GET: parameters appended as "?k=v&k=v" in key order; JSON content type; no
// body; 30000 ms; 3 retries.
class GetRequestStrategy : public RequestStrategyFromRules
{
  public:
    GetRequestStrategy();
};

// POST: address unchanged (parameters ignored); JSON accepted and sent; the
// body as given; 60000 ms; 2 retries.
class PostRequestStrategy : public RequestStrategyFromRules
{
  public:
    PostRequestStrategy();
};

// The POST rules for exactly "POST" (case-sensitive), the GET rules for any other text.
std::shared_ptr<IHttpRequestStrategy> CreateRequestStrategy(const std::string &method);

// "url", "method", "headers" (empty), "body" (empty) and "timeout" (the
// strategy's limit in decimal; the description's own timeoutMs is not used).
std::map<std::string, std::string> BuildRequestMap(const HttpRequest &request);
} // namespace internet
