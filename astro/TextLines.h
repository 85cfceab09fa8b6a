#pragma once
// Successive lines of a text held in memory, without their line end ("\n" or "\r\n").
#include <QByteArray>
#include <QByteArrayView>

class TextLines
{
  public:
    // Reads text from byte start on (0 when negative); the text must outlive the reader.
    explicit TextLines(QByteArrayView text, qsizetype start = 0)
        : text_(text), position_(start < 0 ? 0 : start)
    {
    }
    // No line is left.
    bool atEnd() const { return position_ >= text_.size(); }
    // The next line, as a view into the text; an empty view once the text is used up.
    QByteArrayView nextView()
    {
        if (atEnd())
            return QByteArrayView();
        qsizetype end = text_.indexOf('\n', position_);
        if (end < 0)
            end = text_.size();
        QByteArrayView line = text_.sliced(position_, end - position_);
        position_ = end + 1;
        if (line.endsWith('\r'))
            line.chop(1);
        return line;
    }
    // The next line, as a copy; an empty line once the text is used up.
    QByteArray next() { return nextView().toByteArray(); }

  private:
    QByteArrayView text_;
    qsizetype position_ = 0;
};
