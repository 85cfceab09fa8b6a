// The network layer's text and check functions, the request description with
// its per-method rules, and the event registry: tables of cases against the
// rules of each function.
#include "network/HttpRequest.h"
#include "network/NetworkText.h"

#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QtTest>

#include <stdexcept>
#include <thread>

namespace
{
// Builds the array from pointer and length, so a zero byte inside the text would not cut it short.
// As a QByteArray the result can be compared with the table columns, and QCOMPARE can print both
// sides when they differ.
QByteArray bytes(const std::string &text)
{
    return QByteArray(text.data(), qsizetype(text.size()));
}
} // namespace

// Qt Test runs each private slot as a test. A slot whose name ends in _data only fills a table,
// and the slot of the same name without the suffix then runs once per row. QFETCH finds a column
// by its name and type, so a change to an addColumn line has to be repeated in the matching slot.
class NetworkTextTest : public QObject
{
    Q_OBJECT
  private slots:
    // The rows fix three groups: ASCII letters and digits stay, printable marks and the space
    // become a percent sign with two upper-case hexadecimal digits, and control bytes and bytes
    // above 127 pass through. For example "/" is 0x2F and becomes %2F.
    void percentEncode_data()
    {
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<QByteArray>("expected");
        QTest::newRow("space") << QByteArray("a b") << QByteArray("a%20b");
        QTest::newRow("slash") << QByteArray("a/b") << QByteArray("a%2Fb");
        QTest::newRow("percent") << QByteArray("100%") << QByteArray("100%25");
        QTest::newRow("unreserved marks encoded too") << QByteArray("-._~") << QByteArray("%2D%2E%5F%7E");
        QTest::newRow("letters and digits kept") << QByteArray("AZaz09") << QByteArray("AZaz09");
        // The hexadecimal escape ends at the "t" because that is no hexadecimal digit. A letter
        // from a to f in its place would be read as part of the escape.
        QTest::newRow("bytes above 127 kept")
            << QByteArray("\xc3\xa9t\xc3\xa9") << QByteArray("\xc3\xa9t\xc3\xa9");
        QTest::newRow("control bytes kept") << QByteArray("a\tb\n") << QByteArray("a\tb\n");
        QTest::newRow("empty") << QByteArray() << QByteArray();
    }
    void percentEncode()
    {
        QFETCH(QByteArray, input);
        QFETCH(QByteArray, expected);
        QCOMPARE(bytes(internet::PercentEncode(input.toStdString())), expected);
    }

    // An escape is decoded only if two hexadecimal digits of either case follow the percent sign;
    // otherwise its bytes are kept, also at the end of the text.
    void percentDecode_data()
    {
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<QByteArray>("expected");
        QTest::newRow("space") << QByteArray("a%20b") << QByteArray("a b");
        QTest::newRow("lower-case digits") << QByteArray("%2f%7e") << QByteArray("/~");
        QTest::newRow("percent at the end") << QByteArray("ab%") << QByteArray("ab%");
        QTest::newRow("one byte after the percent") << QByteArray("ab%2") << QByteArray("ab%2");
        // %25 gives "%", and the 41 behind it is plain text by then. Decoding the result a second
        // time would turn it into "A".
        QTest::newRow("decoded once") << QByteArray("%2541") << QByteArray("%41");
        // An escape that is not one stays as written instead of becoming a control byte.
        QTest::newRow("not hexadecimal") << QByteArray("%zz%") << QByteArray("%zz%");
        QTest::newRow("half hexadecimal") << QByteArray("%2G") << QByteArray("%2G");
        // The input is computed by PercentEncode while the table is filled, so a failure of this
        // row can come from either function.
        QTest::newRow("round trip of everything printable")
            << bytes(internet::PercentEncode(" !\"#$%&'()*+,-./:;<=>?@[\\]^_`{|}~"))
            << QByteArray(" !\"#$%&'()*+,-./:;<=>?@[\\]^_`{|}~");
    }
    void percentDecode()
    {
        QFETCH(QByteArray, input);
        QFETCH(QByteArray, expected);
        QCOMPARE(bytes(internet::PercentDecode(input.toStdString())), expected);
    }

    void joins()
    {
        QCOMPARE(internet::JoinHeader("Accept", "text/html"), std::string("Accept: text/html"));
        // An empty list still gives the question mark, so a caller that wants an unchanged address
        // must not append the result.
        QCOMPARE(internet::JoinQuery({}), std::string("?"));
        QCOMPARE(internet::JoinQuery({"a=1"}), std::string("?a=1"));
        QCOMPARE(internet::JoinQuery({"a=1", "b=2", "c"}), std::string("?a=1&b=2&c"));
    }

    // Handled are 200 to 299 and 400 to 599. The rows sit on both sides of the borders, and the
    // negative codes make sure that the sign is not dropped before the check.
    void httpStatus_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("handled");
        for (int code : {0, 199, 300, 304, 399, 600, -200, -404})
            QTest::addRow("%d refused", code) << code << false;
        for (int code : {200, 299, 400, 404, 500, 599})
            QTest::addRow("%d handled", code) << code << true;
    }
    void httpStatus()
    {
        QFETCH(int, status);
        QFETCH(bool, handled);
        QCOMPARE(internet::IsHandledHttpStatus(status), handled);
    }

    // Each word is matched whole, in all lower or all upper case. Mixed case, a trailing space or
    // empty text falls to category 0.
    void errorCategory_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<int>("category");
        QTest::newRow("timeout") << QByteArray("timeout") << 3;
        QTest::newRow("TIMEOUT") << QByteArray("TIMEOUT") << 3;
        QTest::newRow("Timeout") << QByteArray("Timeout") << 0;
        QTest::newRow("network") << QByteArray("network") << 2;
        QTest::newRow("NETWORK") << QByteArray("NETWORK") << 2;
        QTest::newRow("server") << QByteArray("server") << 1;
        QTest::newRow("SERVER") << QByteArray("SERVER") << 1;
        QTest::newRow("server with a space") << QByteArray("server ") << 0;
        QTest::newRow("empty") << QByteArray() << 0;
    }
    void errorCategory()
    {
        QFETCH(QByteArray, text);
        QFETCH(int, category);
        QCOMPARE(internet::ErrorCategoryFromText(text.toStdString()), category);
    }

    void timeLimitAndClamp()
    {
        const auto start = std::chrono::steady_clock::now();
        // A limit of zero or below counts as elapsed at once, even when no time has passed since
        // the start.
        QVERIFY(internet::HasElapsed(start, 0));
        QVERIFY(internet::HasElapsed(start, -5));
        QVERIFY(!internet::HasElapsed(start, 60000));
        // sleep_for waits at least the time given, so 30 ms on the steady clock is sure to pass
        // the 25 ms limit checked next.
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
        QVERIFY(internet::HasElapsed(start, 25));

        std::int32_t value = 120;
        // The function writes the limit back into its argument as well as returning it, so both
        // are checked: 120 becomes 100. There is no lower bound, and -7 stays.
        QCOMPARE(internet::ClampToMax(value, 100), 100);
        QCOMPARE(value, 100);
        value = -7;
        QCOMPARE(internet::ClampToMax(value, 100), -7);
        QCOMPARE(value, -7);
    }

    void validity()
    {
        QVERIFY(internet::IsValidPort(0));
        QVERIFY(internet::IsValidPort(65535));
        QVERIFY(!internet::IsValidPort(65536));
        QVERIFY(!internet::IsValidPort(-1));

        QVERIFY(internet::IsValidIdentifier("a_B9"));
        // 64 characters is the longest identifier accepted; 65 is refused below.
        QVERIFY(internet::IsValidIdentifier(std::string(64, 'x')));
        QVERIFY(!internet::IsValidIdentifier(""));
        QVERIFY(!internet::IsValidIdentifier(std::string(65, 'x')));
        QVERIFY(!internet::IsValidIdentifier("a-b"));
        QVERIFY(!internet::IsValidIdentifier("\xc3\xa9"));

        QVERIFY(internet::IsValidHostName("www.example-1.org"));
        // Only the total length is limited, to 253. This name is a single label of 253 letters and
        // still passes.
        QVERIFY(internet::IsValidHostName(std::string(253, 'h')));
        QVERIFY(!internet::IsValidHostName("a_b"));
        QVERIFY(!internet::IsValidHostName(std::string(254, 'h')));
        QVERIFY(!internet::IsValidHostName(""));
        QVERIFY(!internet::IsValidHostName("host:80"));
    }

    void parseHeaders()
    {
        // The carriage return is trimmed from the first value. Neither the blank line nor "C",
        // which has no colon, adds an entry, which leaves two.
        const auto headers = internet::ParseHeaders("A: 1\r\nB:2\n\nC\n");
        QCOMPARE(headers.size(), std::size_t(2));
        QCOMPARE(headers.at("A"), std::string("1"));
        QCOMPARE(headers.at("B"), std::string("2"));

        // A later line replaces the earlier value; the value keeps its own colons.
        const auto repeated = internet::ParseHeaders("Host: a\nHost:\tb:8080 \n: empty key");
        QCOMPARE(repeated.at("Host"), std::string("b:8080"));
        // A line that starts with its colon is kept under the empty key, not dropped.
        QCOMPARE(repeated.at(""), std::string("empty key"));
        QVERIFY(internet::ParseHeaders("").empty());
    }

    void quotedPairsAndTags()
    {
        // Each result is the matched stretch of text itself, with its quotes and the blanks around
        // the colon. "n" is passed over because its value is not quoted.
        const auto pairs = internet::ExtractQuotedPairs(R"({"a": "1", "b" :"x y", "n": 3, "c":"2"})");
        QCOMPARE(pairs.size(), std::size_t(3));
        QCOMPARE(pairs[0], std::string(R"("a": "1")"));
        QCOMPARE(pairs[1], std::string(R"("b" :"x y")"));
        QCOMPARE(pairs[2], std::string(R"("c":"2")"));
        QVERIFY(internet::ExtractQuotedPairs("").empty());

        QCOMPARE(internet::StripHtmlTags(" <b>word</b> "), std::string("word"));
        // Blanks are trimmed after the tags are gone, and those between words stay. A "<" with no
        // ">" after it, as in the next check, is ordinary text.
        QCOMPARE(internet::StripHtmlTags("<p class=\"x\">a <i>b</i></p>\n"), std::string("a b"));
        QCOMPARE(internet::StripHtmlTags("1 < 2"), std::string("1 < 2"));
        QCOMPARE(internet::StripHtmlTags(""), std::string());
    }

    // Random texts of quotes, colons, blanks, tags and letters: the scans find exactly what the
    // patterns they stand for ("key" : "value" pairs, <...> tags) find.
    void scansAgreeWithThePatterns()
    {
        // The delimiter "re" is needed because the pattern itself contains a closing parenthesis
        // followed by a quote, which would end a plain raw string.
        static const QRegularExpression pair(QStringLiteral(R"re("([^"]*)"\s*:\s*"([^"]*)")re"));
        static const QRegularExpression tag(QStringLiteral("<[^>]*>"));
        // The quote is listed twice to make pairs more frequent. Built from single characters, the
        // array has no closing zero, so its sizeof is exactly the number of choices.
        const char alphabet[] = {'"', '"', ':', ' ', '\t', '\n', 'a', 'b', '<', '>', '/'};
        // The fixed seed yields the same texts in every run, so a failing round can be repeated.
        QRandomGenerator random(20240611);
        for (int round = 0; round < 3000; ++round) {
            std::string text;
            // Lengths run from 0 to 39, so empty texts occur as well.
            const int length = int(random.bounded(40));
            for (int i = 0; i < length; ++i)
                text += alphabet[random.bounded(int(sizeof alphabet))];
            // The alphabet is pure ASCII, so each byte becomes one character and toStdString gives
            // the same bytes back.
            const QString qtext = QString::fromLatin1(text.data(), qsizetype(text.size()));
            std::vector<std::string> expected;
            // globalMatch goes on behind the end of each match, so the scan must not reuse a
            // closing quote to open the next pair.
            for (auto it = pair.globalMatch(qtext); it.hasNext();)
                expected.push_back(it.next().captured(0).toStdString());
            QVERIFY2(internet::ExtractQuotedPairs(text) == expected, text.c_str());
            QString stripped = qtext;
            stripped.remove(tag);
            QCOMPARE(internet::StripHtmlTags(text), stripped.trimmed().toStdString());
        }
    }

    void largeInputs_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<int>("pairs");
        QTest::addColumn<int>("strippedSize");
        const int size = 200 * 1024;
        // With size at 204800, the opening quote makes 204801 bytes. Nothing is a pair or a tag,
        // so stripping must return all of them.
        QTest::newRow("one open quote") << ('"' + QByteArray(size, 'a')) << 0 << size + 1;
        QTest::newRow("quotes only") << QByteArray(size, '"') << 0 << size;
        // One repeat is 9 bytes long. 20480 repeats give 20480 pairs, and as there are no tags or
        // outer blanks, all 184320 bytes survive the stripping.
        QTest::newRow("pairs") << QByteArray("\"k\": \"v\",").repeated(size / 10) << size / 10
                               << 9 * (size / 10);
        QTest::newRow("one open tag") << ('<' + QByteArray(size, 'b')) << 0 << size + 1;
        // Each repeat of 8 bytes leaves one "x", so 25600 repeats leave 25600 bytes.
        QTest::newRow("tags") << QByteArray("<i>x</i>").repeated(size / 8) << 0 << size / 8;
    }
    // 200 KB of outside text: answered at once, without deep recursion.
    void largeInputs()
    {
        QFETCH(QByteArray, text);
        QFETCH(int, pairs);
        QFETCH(int, strippedSize);
        const std::string input(text.constData(), std::size_t(text.size()));
        QElapsedTimer clock;
        clock.start();
        QCOMPARE(int(internet::ExtractQuotedPairs(input).size()), pairs);
        QCOMPARE(int(internet::StripHtmlTags(input).size()), strippedSize);
        // The limit covers both scans and is wide enough for a slow machine. Work growing with the
        // square of the length would mean some 42 billion steps here.
        QVERIFY2(clock.elapsed() < 5000, qPrintable(QString::number(clock.elapsed())));
    }

    void registryAndCache()
    {
        std::vector<std::string> calls;
        internet::EventRegistry::Register(7001, [&](const std::string &p) { calls.push_back("first " + p); });
        // Placed between two working callbacks, this one shows that an exception neither leaves
        // Notify nor keeps the later callback from running.
        internet::EventRegistry::Register(7001,
                                          [](const std::string &) { throw std::runtime_error("boom"); });
        internet::EventRegistry::Register(7001, internet::EventRegistry::Callback());
        internet::EventRegistry::Register(7002, [&](const std::string &p) { calls.push_back("other " + p); });
        internet::EventRegistry::Register(7001, [&](const std::string &p) { calls.push_back("last " + p); });

        internet::EventRegistry::Notify(7999, "nobody");
        QVERIFY(calls.empty());
        internet::EventRegistry::Notify(7001, "x");
        // Callbacks run in the order of registration with the payload passed on. The one for 7002
        // stays silent, and the empty callback adds nothing.
        QCOMPARE(calls, (std::vector<std::string>{"first x", "last x"}));

        QVERIFY(!internet::UrlCache::Instance().Contains("https://a/b"));
        // An absent address gives an empty string, not an exception; Contains is what tells
        // absence.
        QCOMPARE(internet::UrlCache::Instance().Get("https://a/b"), std::string());
        QCOMPARE(&internet::UrlCache::Instance(), &internet::UrlCache::Instance());
    }

    // Only the exact text "POST" selects the POST rules. Any other method in the table is treated
    // as GET, and the map then reports "GET" instead of the text that was set.
    void getAndPostUrls_data()
    {
        QTest::addColumn<QByteArray>("method");
        QTest::addColumn<QByteArray>("expectedUrl");
        QTest::addColumn<QByteArray>("expectedMethod");
        // Parameters b=2, a=1 and c="x&y=z" on the address u.
        QTest::newRow("GET, key order")
            << QByteArray("GET") << QByteArray("u?a=1&b=2&c=x&y=z") << QByteArray("GET");
        QTest::newRow("POST keeps the address")
            << QByteArray("POST") << QByteArray("u") << QByteArray("POST");
        QTest::newRow("post is not POST")
            << QByteArray("post") << QByteArray("u?a=1&b=2&c=x&y=z") << QByteArray("GET");
        QTest::newRow("PUT is not known")
            << QByteArray("PUT") << QByteArray("u?a=1&b=2&c=x&y=z") << QByteArray("GET");
        QTest::newRow("empty method") << QByteArray() << QByteArray("u?a=1&b=2&c=x&y=z") << QByteArray("GET");
    }
    void getAndPostUrls()
    {
        QFETCH(QByteArray, method);
        QFETCH(QByteArray, expectedUrl);
        QFETCH(QByteArray, expectedMethod);
        internet::HttpRequest request;
        request.SetUrl("u");
        request.SetMethod(method.toStdString());
        // This value must not show up in the map: the timeout there comes from the strategy, 60000
        // for POST and 30000 for GET.
        request.SetTimeoutMs(5);
        // Set out of order on purpose, since the address must list the parameters by key.
        request.params["b"] = "2";
        request.params["a"] = "1";
        request.params["c"] = "x&y=z";
        const auto map = internet::BuildRequestMap(request);
        QCOMPARE(bytes(map.at("url")), expectedUrl);
        QCOMPARE(bytes(map.at("method")), expectedMethod);
        QCOMPARE(bytes(map.at("timeout")), QByteArray(expectedMethod == "POST" ? "60000" : "30000"));
        // The entry exists but is empty: the strategy's default headers are not copied into the
        // map.
        QCOMPARE(map.at("headers"), std::string());
        QCOMPARE(map.at("body"), std::string());
        // Exactly five keys: url, method, timeout, headers and body. A new key has to be added to
        // this count.
        QCOMPARE(map.size(), std::size_t(5));
    }

    void strategies()
    {
        internet::HttpRequest empty;
        const auto defaults = internet::BuildRequestMap(empty);
        QCOMPARE(defaults.at("url"), std::string());
        QCOMPARE(defaults.at("method"), std::string("GET"));
        QCOMPARE(defaults.at("timeout"), std::string("30000"));

        const auto get = internet::CreateRequestStrategy("GET");
        // Without parameters the address comes back untouched, with no question mark added.
        QCOMPARE(get->BuildUrl("https://h/p?x=1", {}), std::string("https://h/p?x=1"));
        QCOMPARE(get->BuildUrl("https://h/p?x=1", {{"y", "2"}}), std::string("https://h/p?x=1?y=2"));
        // GET drops the body it is given, while POST below hands it back.
        QCOMPARE(get->Body("data"), std::string());
        QCOMPARE(get->Headers(), (std::map<std::string, std::string>{{"Content-Type", "application/json"}}));
        QCOMPARE(get->TimeoutMs(), 30000);
        QCOMPARE(get->MaxRetries(), 3);

        const auto post = internet::CreateRequestStrategy("POST");
        QCOMPARE(post->Body("data"), std::string("data"));
        QCOMPARE(post->Headers(), (std::map<std::string, std::string>{{"Accept", "application/json"},
                                                                      {"Content-Type", "application/json"}}));
        QCOMPARE(post->TimeoutMs(), 60000);
        QCOMPARE(post->MaxRetries(), 2);
        // dynamic_cast gives null for another type, so these two checks pin the class that was
        // created, and "post" in lower case must give the GET one.
        QVERIFY(dynamic_cast<internet::PostRequestStrategy *>(post.get()));
        QVERIFY(dynamic_cast<internet::GetRequestStrategy *>(internet::CreateRequestStrategy("post").get()));
    }
};

// Supplies a main function with a QCoreApplication and no GUI. The moc file is included behind it
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(NetworkTextTest)
#include "test_network_text.moc"
