#pragma once
// Pictures of the news texts: "image://newsimg/<percent-encoded file name>"
// is read from the news picture folder, its stored orientation applied, and
// scaled to the size the screen asks for.
#include <QQuickImageProvider>
#include <QString>

class NewsImageProvider : public QQuickImageProvider
{
  public:
    NewsImageProvider();

    // The folder the pictures are read from; empty until set, and then every
    // request gives a null picture.
    void SetBaseDirectory(const QString &directory) { baseDirectory = directory; }
    const QString &BaseDirectory() const { return baseDirectory; }

    // id: the text after "image://newsimg/", percent-encoded; size (out, may be
    // null): the picture's own size in pixels; requestedSize: pixels, both
    // positive to scale to exactly that size (proportions not kept).
    // A name that leaves the folder (absolute, "..", a backslash or a link on the
    // way) gives a null picture; sub-folders ("a/b.png") are read.
    QImage requestImage(const QString &id, QSize *size, const QSize &requestedSize) override;

    // The file a request id names inside the folder (containedpaths::PathInside
    // with sub-folders); empty when the folder is unset or the id is refused.
    QString PathForId(const QString &id) const;

  private:
    QString baseDirectory;
};
