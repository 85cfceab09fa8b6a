#pragma once
// Successive lines of a text held in memory, without their line end ("\n" or "\r\n").
#include <QByteArray>

class TextLines
{
  public:
    // Reads text from byte start on (0 when negative).
    explicit TextLines(const QByteArray &text, qsizetype start = 0)
        : text_(text), position_(start < 0 ? 0 : start)
    {
    }
    // No line is left.
    bool atEnd() const { return position_ >= text_.size(); }
    // The next line; an empty line once the text is used up.
    QByteArray next()
    {
        if (atEnd())
            return QByteArray();
        qsizetype end = text_.indexOf('\n', position_);
        if (end < 0)
            end = text_.size();
        QByteArray line = text_.mid(position_, end - position_);
        position_ = end + 1;
        if (line.endsWith('\r'))
            line.chop(1);
        return line;
    }

  private:
    const QByteArray &text_;
    qsizetype position_ = 0;
};
