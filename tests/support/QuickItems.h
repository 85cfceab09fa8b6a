#pragma once
// Lookups of the elements of a shown document, shared by the tests that drive the documents.
#include <QList>
#include <QMetaObject>
#include <QPoint>
#include <QPointF>
#include <QQmlContext>
#include <QQuickItem>
#include <QQuickWindow>
#include <QString>
#include <QTest>
#include <QWindow>

#include <algorithm>
#include <functional>

namespace quickitems
{

// Asks for the window's activation until `ready` holds, up to five times three seconds: a window of
// a test running beside this one on the same display may take the activation in between. True when
// `ready` held.
template <typename Ready> bool activateUntil(QWindow *window, Ready ready)
{
    for (int attempt = 0; attempt < 5; ++attempt) {
        window->requestActivate();
        if (QTest::qWaitFor(ready, 3000))
            return true;
    }
    return false;
}

// The element of the shown document with that id alone; null when the document has none.
inline QQuickItem *itemWithId(QWindow *window, const char *id)
{
    QQmlContext *context = window ? qmlContext(window) : nullptr;
    return context ? qobject_cast<QQuickItem *>(context->objectForName(QString::fromLatin1(id))) : nullptr;
}

// The item of the window's visual tree with that object name (delegates included), the first in the
// order of the tree; null when there is none.
inline QQuickItem *itemByName(QQuickWindow *window, const QString &name)
{
    std::function<QQuickItem *(QQuickItem *)> walk = [&](QQuickItem *parent) -> QQuickItem * {
        for (QQuickItem *child : parent->childItems()) {
            if (child->objectName() == name)
                return child;
            if (QQuickItem *inner = walk(child))
                return inner;
        }
        return nullptr;
    };
    return window ? walk(window->contentItem()) : nullptr;
}

// The element of the shown document with that id, else the element known by that object name (the
// parts of the shared page frame, the sections' title bars and boxes); null when there is none.
inline QQuickItem *itemById(QWindow *window, const char *id)
{
    if (!window)
        return nullptr;
    if (QQuickItem *found = itemWithId(window, id))
        return found;
    const QString name = QString::fromLatin1(id);
    if (QQuickItem *found = itemByName(qobject_cast<QQuickWindow *>(window), name))
        return found;
    return window->findChild<QQuickItem *>(name);
}

// The first visible text item below root (in the order of the item tree) that shows exactly the
// text; null when there is none.
inline QQuickItem *textItemBelow(QQuickItem *root, const QString &text)
{
    QQuickItem *found = nullptr;
    std::function<void(QQuickItem *)> walk = [&](QQuickItem *parent) {
        for (QQuickItem *child : parent->childItems()) {
            if (found || !child->isVisible())
                continue;
            if (child->property("text").toString() == text &&
                QString::fromLatin1(child->metaObject()->className()).startsWith("QQuickText"))
                found = child;
            walk(child);
        }
    };
    if (root)
        walk(root);
    return found;
}

// The same in the whole window.
inline QQuickItem *textItem(QQuickWindow *window, const QString &text)
{
    return window ? textItemBelow(window->contentItem(), text) : nullptr;
}

// The visible check boxes of the window, top to bottom.
inline QList<QQuickItem *> checkBoxes(QQuickWindow *window)
{
    QList<QQuickItem *> found;
    std::function<void(QQuickItem *)> walk = [&](QQuickItem *parent) {
        for (QQuickItem *child : parent->childItems()) {
            if (!child->isVisible())
                continue;
            if (child->inherits("QQuickCheckBox"))
                found << child;
            walk(child);
        }
    };
    if (window)
        walk(window->contentItem());
    std::stable_sort(found.begin(), found.end(), [](QQuickItem *a, QQuickItem *b) {
        return a->mapToScene(QPointF()).y() < b->mapToScene(QPointF()).y();
    });
    return found;
}

// The item's centre in its window's coordinates.
inline QPoint sceneCentre(QQuickItem *item)
{
    return item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint();
}

} // namespace quickitems
