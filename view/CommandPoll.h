#pragma once
// The rules every command poll of the calculation tick follows. A screen stores
// a value in its bridge object (a dynamic property of a plain QObject); the tick
// reads it back by name, compares it with literal command words and writes the
// property back. Nothing here knows the view: each function works on the bridge
// object and the box's window only, so the rules test on a plain QObject.
//
// Matching, two kinds and no other:
//   equality    - the whole text equals the word, case-sensitive ("Stop" is not "stop";
//                 a trailing blank matches nothing);
//   containment - the word occurs anywhere in the text, case-sensitive (words that carry
//                 a parameter or a class name: "fontsize=", "linkorvalon", "Ok " ...).
// Writing back, four policies (each poll names its own):
//   clear first      - TakeCommand: emptied right after the read; every word is then compared;
//   clear on match   - ClearOnMatch / ClearIfEquals: emptied only when a word matched;
//   rewrite          - the poll writes a rewritten text (WriteText);
//   re-read per word - ReadText again before each comparison (the previous word's action may
//                      have changed the property).
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <QWindow>

#include <functional>
#include <initializer_list>

namespace commandpoll
{

// Text of the property (QVariant::toString); empty when the object is null or has no such property.
inline QString ReadText(const QObject *bridge, const char *name)
{
    return bridge ? bridge->property(name).toString() : QString();
}
// Integer value of the property; 0 when missing or not a number.
inline int ReadInt(const QObject *bridge, const char *name)
{
    return bridge ? bridge->property(name).toInt() : 0;
}
// Double value of the property; 0 when missing or not a number.
inline double ReadDouble(const QObject *bridge, const char *name)
{
    return bridge ? bridge->property(name).toDouble() : 0.0;
}
// Float value of the property; 0 when missing or not a number.
inline float ReadFloat(const QObject *bridge, const char *name)
{
    return bridge ? bridge->property(name).toFloat() : 0.0f;
}
// Flag value of the property (QVariant::toBool); false when missing.
inline bool ReadBool(const QObject *bridge, const char *name)
{
    return bridge ? bridge->property(name).toBool() : false;
}
// Dynamic property write; nothing when the object is null.
inline void Write(QObject *bridge, const char *name, const QVariant &value)
{
    if (bridge)
        bridge->setProperty(name, value);
}
// Writes a text (the rewrite policy, and every command write-back).
inline void WriteText(QObject *bridge, const char *name, const QString &text)
{
    Write(bridge, name, QVariant(text));
}
// Sets the property to the empty text.
inline void Clear(QObject *bridge, const char *name)
{
    WriteText(bridge, name, QString());
}

// Clear first: the text read, the property emptied at once (also when nothing was there).
inline QString TakeCommand(QObject *bridge, const char *name)
{
    const QString text = ReadText(bridge, name);
    Clear(bridge, name);
    return text;
}

// Equality word: whole text, case-sensitive.
inline bool Equals(const QString &text, const char *word)
{
    return text == QLatin1String(word);
}
// Containment word: occurs anywhere, case-sensitive.
inline bool Contains(const QString &text, const char *word)
{
    return text.contains(QLatin1String(word), Qt::CaseSensitive);
}

// Clear on match, equality word: when the property equals the word it is emptied and true returned.
inline bool ClearIfEquals(QObject *bridge, const char *name, const char *word)
{
    if (!Equals(ReadText(bridge, name), word))
        return false;
    Clear(bridge, name);
    return true;
}

// One command word and what it does.
struct Word {
    const char *word;
    std::function<void()> action;
};

// Compares text by equality with every word in order; every comparison runs (a match does not end
// the list) and every matching word's action runs. Returns how many words matched.
inline int DispatchAll(const QString &text, std::initializer_list<Word> words)
{
    int matched = 0;
    for (const Word &w : words) {
        if (Equals(text, w.word)) {
            ++matched;
            if (w.action)
                w.action();
        }
    }
    return matched;
}

// Standard guard of a poll: the box's window exists and is visible, and the bridge object exists.
inline bool BoxIsPolled(const QWindow *window, const QObject *bridge)
{
    return window && window->isVisible() && bridge;
}

// The bridge a poll reads, through the standard guard: menus->*anchor when the menus exist and the
// box's window (menus->*box) is shown, else null.
template <class Menus, class Anchor, class Box>
QObject *PolledBridge(const Menus *menus, Anchor *Menus::*anchor, Box Menus::*box)
{
    if (!menus)
        return nullptr;
    QObject *bridge = menus->*anchor;
    return BoxIsPolled((menus->*box).window, bridge) ? bridge : nullptr;
}

// How a poll reads its command word: left in place, or emptied at once (clear first, TakeCommand).
enum class Reading { Keep, Take };

// A polled box's bridge and the text of its command word; both empty when the box is not polled.
struct PolledWord {
    QObject *bridge = nullptr;
    QString text;
};

// The opening of a poll that acts on one command word: PolledBridge, then the word read under name
// as reading says.
template <class Menus, class Anchor, class Box>
PolledWord PolledCommand(const Menus *menus, Anchor *Menus::*anchor, Box Menus::*box, const char *name,
                         Reading reading)
{
    QObject *bridge = PolledBridge(menus, anchor, box);
    if (!bridge)
        return {};
    return {bridge, reading == Reading::Take ? TakeCommand(bridge, name) : ReadText(bridge, name)};
}

} // namespace commandpoll
