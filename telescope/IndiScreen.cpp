// The screen of an INDI server's bytes: a byte scanner that follows the XML
// markup (tags, quoted attribute values, comments, processing instructions,
// character data sections) just far enough to know the depth and where each
// top-level element ends, then a strict reader for each complete element.
#include "telescope/IndiScreen.h"

#include <QDateTime>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <algorithm>

namespace
{
// The definition, defBLOBVector, is not matched: it goes through Take like other definitions and
// its property becomes known.
bool IsBlobVector(const QByteArray &name)
{
    return name == "setBLOBVector" || name == "newBLOBVector";
}
bool IsSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}
} // namespace

// Returns false so that a caller can refuse and give the reason in one statement. The reason must
// not be empty, since a non-empty error is what makes Feed refuse later calls.
bool IndiScreen::Fail(const QString &reason)
{
    error = reason;
    return false;
}

bool IndiScreen::Spend(double &tokens, double cost, double rate, double burst, double seconds)
{
    // The refill is capped at burst before the cost is taken, so idle time cannot save up more
    // than one burst. With 3 MiB left in the byte bucket, half a second adds 0.5 MiB, and a read
    // of 1 MiB then leaves 2.5 MiB.
    tokens = std::min(burst, tokens + seconds * rate) - cost;
    return tokens >= 0.0;
}

bool IndiScreen::Feed(const char *data, qsizetype size, qint64 nowMs, QByteArray &forward,
                      std::vector<Message> &messages)
{
    if (!error.isEmpty())
        return false;
    // The first call has no earlier time to measure from, so it adds nothing to the buckets, which
    // start full.
    const double seconds = lastMs < 0 ? 0.0 : double(std::max<qint64>(0, nowMs - lastMs)) / 1000.0;
    lastMs = nowMs;
    // The whole chunk is paid for before a byte of it is scanned, so a chunk larger than
    // kBurstBytes fails even on a full bucket.
    if (!Spend(byteTokens, double(size), kBytesPerSecond, kBurstBytes, seconds))
        return Fail(QStringLiteral("more than %1 bytes a second").arg(qint64(kBytesPerSecond)));
    // This only refills: the time since the last call is credited once here, and FinishTopLevel
    // then spends one token per element with zero seconds.
    Spend(elementTokens, 0.0, kElementsPerSecond, kBurstElements, seconds);
    // The scanner's state lives in members, so a chunk may end anywhere, even inside a name or a
    // quoted value. Elements completed before a byte that fails stay in forward.
    for (qsizetype i = 0; i < size; ++i) {
        if (!ScanByte(data[i], forward, messages))
            return false;
    }
    return true;
}

bool IndiScreen::FinishTopLevel(bool markupOnly, QByteArray &forward, std::vector<Message> &messages)
{
    inElement = false;
    if (!Spend(elementTokens, 1.0, kElementsPerSecond, kBurstElements, 0.0))
        return Fail(QStringLiteral("more than %1 elements a second").arg(qint64(kElementsPerSecond)));
    // Read before skipping is reset for the next element. The buffer in turn is cleared only after
    // Take, which parses it.
    const bool keep = !markupOnly && !skipping;
    skipping = false;
    const bool taken = !keep || Take(forward, messages);
    element.clear();
    return taken;
}

bool IndiScreen::ScanStartTag(char c, QByteArray &forward, std::vector<Message> &messages)
{
    // Inside a quoted value only the same quote counts, so a '>' or '/' there does not end the
    // tag.
    if (quote) {
        if (c == quote)
            quote = 0;
        return true;
    }
    // The byte that ends the name is not consumed by this branch: it goes on to the checks below,
    // because in a tag like <a> it also ends the tag.
    if (!nameDone && (IsSpace(c) || c == '/' || c == '>' || c == '"' || c == '\'')) {
        nameDone = true;
        // An image is read to its end unkept: the library never sees it.
        if (depth == 0 && IsBlobVector(topName)) {
            // From the next byte on, ScanByte stops collecting, so kMaxElementBytes does not apply
            // to an image. The byte rate and the depth bound still do.
            skipping = true;
            element.clear();
        }
    } else if (!nameDone && depth == 0 && topName.size() < 64) {
        topName += c;
    }
    if (c == '"' || c == '\'') {
        quote = c;
    } else if (c == '>') {
        lex = Lex::Text;
        // previous[1] is still the byte before c, as ScanByte shifts it only after this call. An
        // empty element such as <a/> therefore leaves depth alone and, at the top level, is
        // complete at once.
        if (previous[1] == '/') {
            if (depth == 0 && !FinishTopLevel(false, forward, messages))
                return false;
        } else if (++depth > kMaxDepth) {
            return Fail(QStringLiteral("elements nested more than %1 deep").arg(kMaxDepth));
        }
    }
    return true;
}

bool IndiScreen::ScanByte(char c, QByteArray &forward, std::vector<Message> &messages)
{
    // Collecting before the switch puts the closing '>' into element before FinishTopLevel hands
    // it to Take. The opening '<' comes while inElement is still false, so the Text case stores it
    // itself.
    if (inElement && !skipping) {
        element += c;
        if (element.size() > kMaxElementBytes)
            return Fail(QStringLiteral("an element of more than %1 bytes").arg(kMaxElementBytes));
    }
    switch (lex) {
    case Lex::Text:
        if (c == '<') {
            lex = Lex::TagOpen;
            // At depth 0 a '<' starts a new buffer, whether an element, a comment or an
            // instruction follows. Deeper markup just continues the buffer already open.
            if (depth == 0) {
                inElement = true;
                element = QByteArray(1, c);
                topName.clear();
                looseBytes = 0;
            }
        } else if (depth == 0 && ++looseBytes > kMaxElementBytes) {
            return Fail(QStringLiteral("more than %1 bytes between two elements").arg(kMaxElementBytes));
        }
        break;
    case Lex::TagOpen:
        if (c == '/') {
            lex = Lex::EndTag;
        } else if (c == '?') {
            lex = Lex::ProcessingInstruction;
        } else if (c == '!') {
            lex = Lex::Declaration;
            declaration.clear();
        } else if (c == '>' || IsSpace(c)) {
            return Fail(QStringLiteral("malformed XML (a tag without a name)"));
        } else {
            lex = Lex::StartTag;
            quote = 0;
            nameDone = false;
            if (depth == 0)
                topName = QByteArray(1, c);
        }
        break;
    case Lex::StartTag:
        if (!ScanStartTag(c, forward, messages))
            return false;
        break;
    case Lex::EndTag:
        if (c == '>') {
            lex = Lex::Text;
            // The closing name is not compared here; for a kept element the XML reader in Take
            // refuses a mismatch.
            if (--depth < 0)
                return Fail(QStringLiteral("malformed XML (a closing tag without its element)"));
            if (depth == 0 && !FinishTopLevel(false, forward, messages))
                return false;
        }
        break;
    case Lex::ProcessingInstruction:
        if (c == '>' && previous[1] == '?') {
            lex = Lex::Text;
            if (depth == 0 && !FinishTopLevel(true, forward, messages))
                return false;
        }
        break;
    case Lex::Declaration:
        declaration += c;
        if (declaration == "--" || declaration == "[CDATA[") {
            lex = declaration == "--" ? Lex::Comment : Lex::CData;
            // The markup's own opening is no part of its end.
            previous[0] = previous[1] = 0;
            // Returning here skips the shift at the end, which would put c back into previous. So
            // <!---> does not end its comment: at the '>' only one dash has been recorded.
            return true;
        }
        // What was read must still be the start of one of the two openings: "[CD" goes on, while
        // <!DOCTYPE fails at its D. The buffer thus never outgrows "[CDATA[".
        if (!QByteArray("--").startsWith(declaration) && !QByteArray("[CDATA[").startsWith(declaration))
            return Fail(QStringLiteral("an XML declaration INDI does not use (<!%1)")
                            .arg(QString::fromLatin1(declaration.left(16))));
        break;
    case Lex::Comment:
    case Lex::CData:
        // The last two bytes must both be '-' or both ']', so "]]]>" ends a section as well as
        // "]]>".
        if (c == '>' && previous[0] == previous[1] && previous[1] == (lex == Lex::Comment ? '-' : ']')) {
            lex = Lex::Text;
            if (depth == 0 && !FinishTopLevel(true, forward, messages))
                return false;
        }
        break;
    }
    previous[0] = previous[1];
    previous[1] = c;
    return true;
}

bool IndiScreen::Take(QByteArray &forward, std::vector<Message> &messages)
{
    QXmlStreamReader reader(element);
    // Names are then taken as written, and a prefix that was never declared is no error.
    reader.setNamespaceProcessing(false);
    QByteArray out;
    QXmlStreamWriter writer(&out);
    int level = 0;
    bool keep = true;
    QString tag, text, timestamp;
    QByteArray device, name;
    bool hasMessage = false;
    while (!reader.atEnd()) {
        switch (reader.readNext()) {
        case QXmlStreamReader::StartElement:
            ++level;
            if (level == 1) {
                tag = reader.qualifiedName().toString();
                // An element that is not kept is still read to its end, so its message is taken
                // and malformed XML in it still breaks the screen.
                keep = tag != QLatin1String("message") && tag != QLatin1String("setTextVector") &&
                       tag != QLatin1String("newTextVector");
                QXmlStreamAttributes kept;
                for (const QXmlStreamAttribute &a : reader.attributes()) {
                    const QStringView attribute = a.qualifiedName();
                    if (attribute == QLatin1String("message")) {
                        hasMessage = true;
                        text = a.value().toString();
                        // Skipping the append is what removes the message from the element the
                        // library gets.
                        continue;
                    }
                    if (attribute == QLatin1String("device"))
                        device = a.value().toUtf8();
                    else if (attribute == QLatin1String("name"))
                        name = a.value().toUtf8();
                    else if (attribute == QLatin1String("timestamp"))
                        timestamp = a.value().toString();
                    kept.append(a);
                }
                // An update of a property never defined is no use to the library, which would only
                // write it out whole as an error.
                if (tag.startsWith(QLatin1String("set")) && !properties.contains(device + '\0' + name))
                    keep = false;
                if (keep) {
                    writer.writeStartElement(tag);
                    writer.writeAttributes(kept);
                }
            } else if (keep) {
                writer.writeStartElement(reader.qualifiedName().toString());
                writer.writeAttributes(reader.attributes());
            }
            break;
        case QXmlStreamReader::EndElement:
            --level;
            if (keep)
                writer.writeEndElement();
            break;
        case QXmlStreamReader::Characters:
            // The reader delivers text decoded and the writer escapes it again, so <![CDATA[a<b]]>
            // leaves as a&lt;b.
            if (keep && level > 0)
                writer.writeCharacters(reader.text().toString());
            break;
        case QXmlStreamReader::DTD:
        case QXmlStreamReader::EntityReference:
            return Fail(
                QStringLiteral("an XML declaration INDI does not use (%1)").arg(reader.tokenString()));
        // Comments and instructions inside an element end here and are not written again. A parse
        // error also lands here, ends the loop and is reported below, before anything is appended
        // to forward.
        default:
            break;
        }
    }
    if (reader.hasError())
        return Fail(QStringLiteral("malformed XML (%1)").arg(reader.errorString()));

    if (tag.startsWith(QLatin1String("def")) && tag.endsWith(QLatin1String("Vector"))) {
        // A repeated definition adds its bytes again, although its key counts once towards
        // kMaxProperties.
        definitionBytes += element.size();
        if (definitionBytes > kMaxDefinitionBytes)
            return Fail(
                QStringLiteral("more than %1 bytes of property definitions").arg(kMaxDefinitionBytes));
        // The zero byte, which XML text cannot contain, keeps device "A" with name "BC" apart from
        // device "AB" with name "C".
        const QByteArray key = device + '\0' + name;
        if (!properties.contains(key)) {
            if (properties.size() >= kMaxProperties)
                return Fail(QStringLiteral("more than %1 properties").arg(kMaxProperties));
            properties.insert(key);
        }
    }
    // Independent of keep: a message attribute on a dropped update is still handed over, but one
    // without a device is discarded.
    if (hasMessage && !device.isEmpty()) {
        if (timestamp.isEmpty())
            timestamp = QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss"));
        messages.push_back({device, timestamp + QStringLiteral(": ") + text});
    }
    if (keep) {
        forward += out;
        forward += '\n';
    }
    return true;
}
