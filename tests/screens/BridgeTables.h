/*
 * Parses the tab-separated tables Anchor*.tsv into plain records and lists the compiled bridge
 * classes beside them, so that a test can compare the two sides. The folder is read in name order,
 * and the lines of a file are sorted by their first column into the record of that file. One error
 * string owned by the caller runs through the whole reading; it must be empty at the start,
 * because a column fault is noted only while it is still empty. The list of classes is written by
 * hand and does not depend on the tables.
 */
#pragma once
// Reader of the bridge tables of screens/anchors for the tests: the same files
// the build turns into the classes, read here by code of its own so that the
// classes are checked against the tables and not against the generator.
#include "screens/Anchors.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTextStream>
#include <QVariant>

#include <functional>

namespace bridgetables
{

struct Property {
    QString name, type, initial, notify, storeSignal, setter;
};
struct Method {
    QString name, returnType, argument, property, storeSignal;
};
struct Table {
    QString className, context;
    QStringList signalNames;
    QList<Property> properties;
    QList<Method> methods;
    QHash<QString, QString> pairs;
    QStringList members; // "name type initial"
    // Linear search that returns a pointer into properties, so the pointer lasts only as long as
    // the table lives and its list is not changed. Null means the name is not declared.
    const Property *property(const QString &name) const
    {
        for (const Property &p : properties)
            if (p.name == name)
                return &p;
        return nullptr;
    }
};

inline QString tablesFolder()
{
    // The macro must expand to a string literal, since it is joined to the path by literal
    // concatenation.
    return QStringLiteral(ORVALON3_SOURCE_DIR "/screens/anchors");
}

// Reads one table; error receives the first fault found (empty when none).
inline Table readTable(const QString &path, QString *error)
{
    Table t;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) {
        *error = path + ": cannot be read";
        return t;
    }
    QTextStream in(&f);
    int number = 0;
    while (!in.atEnd()) {
        const QString line = in.readLine();
        ++number;
        // A line holding nothing but tabs counts as empty, and '#' marks a comment only in the
        // very first column.
        if (line.trimmed().isEmpty() || line.startsWith('#'))
            continue;
        // The raw line is split, not a trimmed one: empty trailing fields must stay, or a property
        // without a setter would have fewer than its 7 columns.
        const QStringList c = line.split('\t');
        const QString kind = c.value(0);
        const auto need = [&](int n) {
            if (c.size() == n)
                return true;
            if (error->isEmpty())
                *error = QStringLiteral("%1:%2: %3 columns expected").arg(path).arg(number).arg(n);
            return false;
        };
        if (kind == "class" && need(2))
            t.className = c[1];
        else if (kind == "context" && need(2))
            t.context = c[1];
        else if (kind == "signal" && need(2))
            t.signalNames << c[1];
        else if (kind == "property" && need(7))
            t.properties.append({c[1], c[2], c[3], c[4], c[5], c[6]});
        else if (kind == "method" && need(6))
            t.methods.append({c[1], c[2], c[3], c[4], c[5]});
        else if (kind == "pair" && need(3))
            t.pairs.insert(c[1], c[2]);
        else if (kind == "member" && need(4))
            t.members << c.mid(1).join(' ');
    }
    return t;
}

// Every table, keyed by class name.
inline QHash<QString, Table> readTables(QString *error)
{
    QHash<QString, Table> tables;
    const QDir dir(tablesFolder());
    for (const QString &file : dir.entryList({QStringLiteral("Anchor*.tsv")}, QDir::Files, QDir::Name)) {
        const Table t = readTable(dir.filePath(file), error);
        // A second table naming the same class replaces the first, and a file without a class line
        // lands under the empty key.
        tables.insert(t.className, t);
    }
    return tables;
}

// The 20 bridge classes and a maker for each.
struct BridgeClass {
    const QMetaObject *meta;
    // Gives a new object without a parent, which the caller must delete.
    std::function<QObject *()> make;
};
inline QList<BridgeClass> bridgeClasses()
{
    return {
        {&AnchorConfiguration::staticMetaObject, [] { return new AnchorConfiguration; }},
        {&AnchorObservation::staticMetaObject, [] { return new AnchorObservation; }},
        {&AnchorOculaires::staticMetaObject, [] { return new AnchorOculaires; }},
        {&AnchorTelechargements::staticMetaObject, [] { return new AnchorTelechargements; }},
        {&AnchorInformations::staticMetaObject, [] { return new AnchorInformations; }},
        {&AnchorSelection::staticMetaObject, [] { return new AnchorSelection; }},
        {&AnchorPresentation::staticMetaObject, [] { return new AnchorPresentation; }},
        {&AnchorInformationsSups::staticMetaObject, [] { return new AnchorInformationsSups; }},
        {&AnchorAide::staticMetaObject, [] { return new AnchorAide; }},
        {&AnchorEphemerides::staticMetaObject, [] { return new AnchorEphemerides; }},
        {&AnchorEphemeridesResults::staticMetaObject, [] { return new AnchorEphemeridesResults; }},
        {&AnchorBoite::staticMetaObject, [] { return new AnchorBoite; }},
        {&AnchorLeversCouchers::staticMetaObject, [] { return new AnchorLeversCouchers; }},
        {&AnchorTelescopeIndi::staticMetaObject, [] { return new AnchorTelescopeIndi; }},
        {&AnchorMenuAndroid::staticMetaObject, [] { return new AnchorMenuAndroid; }},
        {&AnchorTexte::staticMetaObject, [] { return new AnchorTexte; }},
        {&AnchorNews2::staticMetaObject, [] { return new AnchorNews2; }},
        {&AnchorChargement::staticMetaObject, [] { return new AnchorChargement; }},
        {&AnchorLogo::staticMetaObject, [] { return new AnchorLogo; }},
        {&AnchorPack::staticMetaObject, [] { return new AnchorPack; }},
    };
}

} // namespace bridgetables
