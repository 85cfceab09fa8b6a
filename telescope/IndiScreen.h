#pragma once
// The screen between an INDI server and the INDI client library's XML parser.
// The server's bytes are cut into top-level elements with their size and
// depth bounded while they arrive; each complete element is read by a strict
// XML reader and written again, so that the library only ever parses small,
// well-formed elements. Images (BLOB vectors) are dropped unread: the client
// never asks for them. Text updates are dropped too: the client uses no text
// value, and the library would keep each one whole. So are updates of
// properties never defined on the connection. Messages (the "message"
// element and the "message" attribute of the other elements) are taken out and
// handed over on their own, so that the library's unbounded message queue
// never grows. A server that sends more than the bounds allow breaks the
// screen: the connection is then to be closed.
#include <QByteArray>
#include <QSet>
#include <QString>

#include <vector>

class IndiScreen
{
  public:
    // Largest top-level element taken (bytes, its markup included); also the largest run of bytes
    // between two elements.
    static constexpr qsizetype kMaxElementBytes = 256 * 1024;
    // Deepest nesting taken (INDI itself nests two deep).
    static constexpr int kMaxDepth = 8;
    // Bytes a second the server may send on average, and the burst it may send at once.
    static constexpr double kBytesPerSecond = 1024.0 * 1024.0;
    static constexpr double kBurstBytes = 4.0 * 1024.0 * 1024.0;
    // Elements a second the server may send on average, and the burst it may send at once.
    static constexpr double kElementsPerSecond = 500.0;
    static constexpr double kBurstElements = 2000.0;
    // Distinct properties (device and name) the server may define on one connection, and the bytes
    // of all its definitions.
    static constexpr int kMaxProperties = 1000;
    static constexpr qsizetype kMaxDefinitionBytes = 2 * 1024 * 1024;

    // A server message for a device: "timestamp: text" (the server's timestamp, or the UTC time of
    // arrival when it gave none).
    struct Message {
        QByteArray device;
        QString text;
    };

    // Screens the bytes received at nowMs (a steady clock, milliseconds): the elements they complete
    // are appended to forward (written again, one per line) and their messages to messages. False
    // once a bound is broken or the XML is malformed; error then says why, and nothing more is taken.
    bool Feed(const char *data, qsizetype size, qint64 nowMs, QByteArray &forward,
              std::vector<Message> &messages);
    // Why the screen broke; empty while it holds.
    const QString &Error() const { return error; }

  private:
    // Where the byte scanner stands.
    enum class Lex { Text, TagOpen, StartTag, EndTag, ProcessingInstruction, Declaration, Comment, CData };

    bool Fail(const QString &reason);
    // Spends tokens of a bucket refilled at rate per second up to burst; false when it runs dry.
    static bool Spend(double &tokens, double cost, double rate, double burst, double seconds);
    // Follows the markup by one byte, keeping it while a top-level element is read; false once a
    // bound is broken, the XML is malformed or an element ended is refused.
    bool ScanByte(char c, QByteArray &forward, std::vector<Message> &messages);
    // The byte c inside a start tag: its name, its quoted values, its end (an empty element ends there).
    bool ScanStartTag(char c, QByteArray &forward, std::vector<Message> &messages);
    // A top-level element or markup (markupOnly: a comment, a declaration, an instruction) has ended:
    // it is counted against the elements' rate and, unless markup or an image, taken.
    bool FinishTopLevel(bool markupOnly, QByteArray &forward, std::vector<Message> &messages);
    // An element of the top level has ended: it is read, written again and handed on (or dropped).
    bool Take(QByteArray &forward, std::vector<Message> &messages);

    QString error;
    Lex lex = Lex::Text;
    int depth = 0;            // open elements
    char quote = 0;           // the quote of the attribute value being read, 0 outside values
    bool nameDone = false;    // the start tag's name has been read
    bool inElement = false;   // bytes belong to a top-level element (or markup) being read
    bool skipping = false;    // the top-level element is an image: read to its end, not kept
    QByteArray topName;       // name of the top-level element being read (first 64 bytes)
    QByteArray declaration;   // the first bytes after "<!"
    QByteArray element;       // the top-level element being read
    qsizetype looseBytes = 0; // bytes between top-level elements since the last one
    char previous[2] = {0, 0};
    QSet<QByteArray> properties;   // device and name of every property defined on this connection
    qsizetype definitionBytes = 0; // bytes of the definitions taken on this connection
    // Token buckets of the rates.
    double byteTokens = kBurstBytes;
    double elementTokens = kBurstElements;
    qint64 lastMs = -1;
};
