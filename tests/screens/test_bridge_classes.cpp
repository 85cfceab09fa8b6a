// The bridge classes between the screens and the program: their meta-objects
// against the tables of screens/anchors (names, types, declaration orders,
// NOTIFY signals, setters, initial values), the signals every store emits, and
// the accessors that do more than store.
#include "BridgeTables.h"

#include <QMetaMethod>
#include <QMetaProperty>
#include <QSignalSpy>
#include <QTest>

#include <memory>
#include <vector>

using namespace bridgetables;

namespace
{

// A value of a property type: variant 0 or 1 (two different values of each type).
QVariant sample(const QString &type, int variant)
{
    // The double samples are binary fractions that a float holds exactly, so a setter that takes a
    // float in front of a double property still reads back equal: 3.25 passes through float
    // unchanged.
    if (type == "double")
        return variant ? 3.25 : 2.5;
    if (type == "float")
        return variant ? 0.75f : 0.5f;
    if (type == "int")
        return variant ? 9 : 7;
    // Variant 0 is true, so a flag that starts false is written true; a flag that starts true
    // equals variant 0 and makes the callers take variant 1, false.
    if (type == "bool")
        return variant == 0;
    if (type == "QString")
        return variant ? QStringLiteral("second text") : QStringLiteral("first text");
    if (type == "QStringList")
        return variant ? QStringList{"c"} : QStringList{"a", "b"};
    if (type == "QByteArray")
        return variant ? QByteArray("Asia/Tokyo") : QByteArray("Europe/Paris");
    // QVariant has no constructor for QList<double>, so fromValue wraps it; the string, string
    // list and variant list cases convert by themselves.
    if (type == "QList<double>")
        return QVariant::fromValue(variant ? QList<double>{4.0} : QList<double>{1.5, 2.5});
    if (type == "QVariantList")
        return variant ? QVariantList{QVariantMap{{"code", 3}}} : QVariantList{1, QStringLiteral("two")};
    // A type missing from the chain yields an invalid QVariant. A property of a new type needs its
    // own branch here with two values that differ.
    return {};
}

// The value a property starts with according to its table row ('-' and 'empty': the zero value).
QVariant initialValue(const Property &p)
{
    // The table gives the type as text; fromName turns it into the runtime type that both the zero
    // value and the conversion below need.
    const QMetaType t = QMetaType::fromName(p.type.toLatin1());
    // A QVariant built from a type alone holds that type's default value: 0 for an int, false for
    // a bool, an empty list for a QStringList.
    if (p.initial == "-" || p.initial == "empty")
        return QVariant(t);
    QVariant v(p.initial);
    // QVariant turns nearly every non-empty text into true, so flags are compared with the word
    // "true" instead of going through convert().
    if (p.type == "bool")
        return QVariant(p.initial == "true");
    // The table's text becomes a value of the property's own type, for example the text "0.5" of a
    // float row becomes 0.5f.
    v.convert(t);
    return v;
}

// The signals a store emits: the NOTIFY signal, then the row's store signal when it is another one.
QStringList storeSignals(const QString &notify, const QString &storeSignal)
{
    // A row whose store signal is "-" or repeats the NOTIFY signal yields one name, so the tests
    // expect one emission per write, not two.
    QStringList out{notify};
    if (storeSignal != "-" && storeSignal != notify)
        out << storeSignal;
    return out;
}

// Spies on every change signal of an object.
struct SignalSpies {
    // Entry i of spies counts the signal in names[i]; both lists are filled in the same step and
    // must stay parallel. The pointers are needed because a QSignalSpy, being a QObject, cannot be
    // copied or moved by the vector.
    std::vector<std::unique_ptr<QSignalSpy>> spies;
    QStringList names;
    // Counting starts here, so build the spies after any preparing write whose signals should not
    // count.
    explicit SignalSpies(QObject *o)
    {
        const QMetaObject *mo = o->metaObject();
        // Starting at methodOffset() leaves out the signals inherited from QObject, such as
        // objectNameChanged, and keeps the class's own in declaration order.
        for (int i = mo->methodOffset(); i < mo->methodCount(); ++i) {
            const QMetaMethod m = mo->method(i);
            if (m.methodType() != QMetaMethod::Signal)
                continue;
            names << QString::fromLatin1(m.name());
            spies.push_back(std::make_unique<QSignalSpy>(o, m));
        }
    }
    // "CheckedChanged=1 ValueChanged=0 ...": every count, for comparison and for messages.
    QString counts() const
    {
        QStringList out;
        for (size_t i = 0; i < spies.size(); ++i)
            out << QStringLiteral("%1=%2").arg(names[int(i)]).arg(spies[i]->count());
        return out.join(' ');
    }
    // Builds the text counts() should give: `times` for each emitted signal and 0 for the rest.
    // With signals CheckedChanged and ValueChanged, emitted {CheckedChanged} and times 2, it is
    // "CheckedChanged=2 ValueChanged=0", so one comparison catches missing and surplus emissions
    // alike.
    static QString expected(const QStringList &allNames, const QStringList &emitted, int times)
    {
        QStringList out;
        for (const QString &n : allNames)
            out << QStringLiteral("%1=%2").arg(n).arg(emitted.contains(n) ? times : 0);
        return out.join(' ');
    }
    void clear()
    {
        for (auto &s : spies)
            s->clear();
    }
};

// Calls a one-argument invokable method with a value converted to its parameter type.
bool invokeWith(QObject *o, const QMetaMethod &m, QVariant value)
{
    // The value is taken by copy, so converting it leaves the caller's sample untouched. An
    // invalid method from findMethod has no parameters and therefore ends here with false.
    if (m.parameterCount() != 1 || !value.convert(m.parameterMetaType(0)))
        return false;
    // The argument is passed as a bare type name and data pointer, with no conversion by Qt, hence
    // the convert() above. The direct connection runs the method before invoke() returns, so
    // callers can check the property and the spies at once.
    return m.invoke(o, Qt::DirectConnection,
                    QGenericArgument(m.parameterTypeName(0).constData(), value.constData()));
}

// Looks only at methods the class itself declares and returns the first one with that name, so
// overloads are not told apart. With no match the result is an invalid QMetaMethod.
QMetaMethod findMethod(const QObject *o, const char *name)
{
    const QMetaObject *mo = o->metaObject();
    for (int i = mo->methodOffset(); i < mo->methodCount(); ++i)
        if (mo->method(i).name() == name)
            return mo->method(i);
    return {};
}

// What every bridge class is made of, as the screens know it: context property, change signals in
// declaration order, number of properties and number of invokable methods.
struct Contract {
    const char *className;
    // Name under which the screens reach the object; "-" stands for a class without a context
    // property, as with AnchorPack.
    const char *context;
    QStringList signalNames;
    // Counts only what the class declares itself; objectName, inherited from QObject, is not
    // included.
    int properties;
    int methods;
};
// These rows are literals, independent of the tables, so a signal, property or method added to a
// class has to be entered both in its table and in the numbers here. The list is built once, on
// the first call.
const QList<Contract> &contracts()
{
    static const QList<Contract> list = {
        {"AnchorConfiguration",
         "anchor",
         {"CheckedChanged", "ValueChanged", "TextChanged", "Clicked", "ModelChanged", "comboListChanged",
          "textEdited"},
         93,
         88},
        {"AnchorObservation",
         "anchorobservation",
         {"CheckedChanged", "ValueChanged", "TextChanged", "Clicked", "ModelChanged", "comboListChanged"},
         45,
         41},
        {"AnchorOculaires", "anchoroculaires", {"TextChanged", "CheckedChanged", "Clicked"}, 20, 18},
        {"AnchorTelechargements", "anchormodules", {"TextChanged", "CheckedChanged", "ValueChanged"}, 7, 4},
        {"AnchorInformations", "anchorinformations", {"TextChanged", "CheckedChanged", "Clicked"}, 18, 15},
        {"AnchorSelection", "anchorselection", {"TextChanged", "CheckedChanged", "Clicked"}, 15, 12},
        {"AnchorPresentation", "anchorpresentation", {"TextChanged", "CheckedChanged"}, 17, 12},
        {"AnchorInformationsSups",
         "anchorinformationssups",
         {"TextChanged", "CheckedChanged", "Clicked", "ValueChanged"},
         18,
         19},
        {"AnchorAide", "anchoraide", {"TextChanged", "CheckedChanged", "Clicked"}, 9, 7},
        {"AnchorEphemerides",
         "anchorephemerides",
         {"TextChanged", "CheckedChanged", "comboListChanged"},
         12,
         10},
        {"AnchorEphemeridesResults",
         "anchorephemeridesresults",
         {"TextChanged", "CheckedChanged", "comboListChanged", "Clicked"},
         11,
         8},
        {"AnchorBoite",
         "anchorboite",
         {"TextChanged", "CheckedChanged", "comboListChanged", "Clicked"},
         13,
         10},
        {"AnchorLeversCouchers",
         "anchorleverscouchers",
         {"TextChanged", "CheckedChanged", "comboListChanged", "Clicked"},
         12,
         9},
        {"AnchorTelescopeIndi",
         "anchortelescope",
         {"TextChanged", "CheckedChanged", "Clicked", "ValueChanged"},
         10,
         7},
        {"AnchorMenuAndroid", "anchormenuandroid", {"TextChanged", "CheckedChanged", "Clicked"}, 27, 24},
        {"AnchorTexte", "anchortexte", {"TextChanged", "CheckedChanged", "ValueChanged"}, 5, 3},
        {"AnchorNews2", "anchornews2", {"TextChanged", "CheckedChanged", "ValueChanged"}, 5, 3},
        {"AnchorChargement", "anchorchargement", {"TextChanged", "CheckedChanged"}, 5, 3},
        // The start-up logo screen reads "anchorlogo".
        {"AnchorLogo", "anchorlogo", {"TextChanged", "CheckedChanged"}, 3, 2},
        {"AnchorPack", "-", {"TextChanged"}, 4, 4},
    };
    return list;
}

} // namespace

// initTestCase fills `tables` once and the per-class tests read it; the bridge objects themselves
// are made anew inside each test, so no stored value passes from one test to the next.
class TestBridgeClasses : public QObject
{
    Q_OBJECT

    QHash<QString, Table> tables;

    // Finds the class by its meta-object name in bridgeClasses() and hands a new instance to the
    // caller, who owns it. A name that is not in that list gives a null pointer.
    std::unique_ptr<QObject> make(const QString &className)
    {
        for (const BridgeClass &c : bridgeClasses())
            if (className == c.meta->className())
                return std::unique_ptr<QObject>(c.make());
        return nullptr;
    }

    // Shared by the _data functions of the per-class tests: one row per contract, named after the
    // class, so a failure names its class and the remaining classes still run.
    void perClass()
    {
        QTest::addColumn<QString>("className");
        for (const Contract &c : contracts())
            QTest::newRow(c.className) << QString::fromLatin1(c.className);
    }

  private slots:
    void initTestCase()
    {
        QString error;
        tables = readTables(&error);
        // Qt Test runs none of the other tests when initTestCase fails, so they can rely on tables
        // that were read without error.
        QVERIFY2(error.isEmpty(), qPrintable(error));
        // One table per row of contracts(). Together with the contains() check made for each class
        // below, this count leaves no room for a table of a class without a contract.
        QCOMPARE(tables.size(), 20);
    }

    // The tables hold what the screens expect of every class.
    void tablesHoldTheContract_data() { perClass(); }
    void tablesHoldTheContract()
    {
        QFETCH(QString, className);
        // Must come before tables[className]: on a missing key that operator would insert an empty
        // table, and the failure would show up as a wrong context or count instead.
        QVERIFY(tables.contains(className));
        const Table &t = tables[className];
        for (const Contract &c : contracts()) {
            // Only the contract of the row's own class is compared; the loop is a lookup by name.
            if (className != c.className)
                continue;
            QCOMPARE(t.context, QString::fromLatin1(c.context));
            QCOMPARE(t.signalNames, c.signalNames);
            QCOMPARE(t.properties.size(), c.properties);
            QCOMPARE(t.methods.size(), c.methods);
        }
    }

    // Class, signals, invokable methods and properties in the tables' declaration order.
    void metaObjectFollowsTheTable_data() { perClass(); }
    void metaObjectFollowsTheTable()
    {
        QFETCH(QString, className);
        const Table &t = tables[className];
        const auto object = make(className);
        QVERIFY(object);
        const QMetaObject *mo = object->metaObject();
        QCOMPARE(QString::fromLatin1(mo->className()), className);
        // The class derives directly from QObject, so everything from methodOffset() and
        // propertyOffset() onward is its own, with no layer in between whose members would escape
        // the comparison.
        QCOMPARE(mo->superClass(), &QObject::staticMetaObject);
        // Comparing the total first means that an undeclared extra method fails here, since the
        // loops below visit only what the table lists. AnchorLogo, for example, must have 2
        // signals + 2 methods = 4.
        QCOMPARE(mo->methodCount() - mo->methodOffset(), int(t.signalNames.size() + t.methods.size()));
        // One running index serves both loops, because the meta-object lists a class's signals
        // ahead of its invokable methods. For AnchorLogo the signals sit at offset + 0 and + 1,
        // the methods at + 2 and + 3.
        int index = mo->methodOffset();
        for (const QString &s : t.signalNames) {
            const QMetaMethod m = mo->method(index++);
            QCOMPARE(QString::fromLatin1(m.name()), s);
            QCOMPARE(m.methodType(), QMetaMethod::Signal);
            QCOMPARE(m.parameterCount(), 0);
        }
        for (const Method &tm : t.methods) {
            const QMetaMethod m = mo->method(index++);
            const QByteArray where = (className + "::" + tm.name).toLatin1();
            QVERIFY2(QString::fromLatin1(m.name()) == tm.name, (where + " is " + m.name()).constData());
            // Method, as opposed to Slot, is the kind given to a Q_INVOKABLE function; declaring
            // one of these as a slot would fail here and also change its place in the order.
            QVERIFY2(m.methodType() == QMetaMethod::Method, where.constData());
            QVERIFY2(m.access() == QMetaMethod::Public, where.constData());
            QVERIFY2(QString::fromLatin1(m.typeName()) == tm.returnType,
                     (where + " returns " + m.typeName()).constData());
            // "-" in the argument column means the method takes nothing; otherwise it takes
            // exactly one argument whose type name matches the table's spelling.
            if (tm.argument == "-") {
                QVERIFY2(m.parameterCount() == 0, where.constData());
            } else {
                QVERIFY2(m.parameterCount() == 1, where.constData());
                QVERIFY2(QString::fromLatin1(m.parameterTypeName(0)) == tm.argument,
                         (where + " takes " + m.parameterTypeName(0)).constData());
            }
        }
        // As with the methods, the total catches a property that the class has and the table
        // lacks; the loop then checks order and attributes one by one.
        QCOMPARE(mo->propertyCount() - mo->propertyOffset(), int(t.properties.size()));
        index = mo->propertyOffset();
        for (const Property &tp : t.properties) {
            const QMetaProperty p = mo->property(index++);
            const QByteArray where = (className + "." + tp.name).toLatin1();
            QVERIFY2(QString::fromLatin1(p.name()) == tp.name, (where + " is " + p.name()).constData());
            QVERIFY2(QString::fromLatin1(p.typeName()) == tp.type,
                     (where + " is a " + p.typeName()).constData());
            // The screens both bind to and assign these properties, which takes a getter, a setter
            // and a NOTIFY signal on each.
            QVERIFY2(p.isReadable() && p.isWritable() && p.hasNotifySignal(), where.constData());
            QVERIFY2(QString::fromLatin1(p.notifySignal().name()) == tp.notify,
                     (where + " notifies " + p.notifySignal().name()).constData());
            // These flags are the defaults of Q_PROPERTY, and the next check asks that none of the
            // optional attributes was added, so a plain declaration with READ, WRITE and NOTIFY
            // passes.
            QVERIFY2(p.isDesignable() && p.isScriptable() && p.isStored(), where.constData());
            QVERIFY2(!p.isConstant() && !p.isFinal() && !p.isResettable() && !p.isRequired() &&
                         !p.isBindable(),
                     where.constData());
        }
    }

    void initialValues_data() { perClass(); }
    void initialValues()
    {
        QFETCH(QString, className);
        const auto object = make(className);
        for (const Property &p : tables[className].properties) {
            // Read from an object nobody has written to, so this is the value a screen's binding
            // sees before the program's first write.
            const QVariant actual = object->property(p.name.toLatin1());
            const QVariant expected = initialValue(p);
            QVERIFY2(actual == expected,
                     qPrintable(QStringLiteral("%1.%2 starts at %3, not %4")
                                    .arg(className, p.name, actual.toString(), expected.toString())));
        }
    }

    // A write by name stores the value as it is and emits the NOTIFY signal (a screen's binding follows
    // every write of the program), then the row's store signal when it is another one; a second write of
    // the same value signals again. A pair's partner takes the opposite flag.
    void propertyWrites_data() { perClass(); }
    void propertyWrites()
    {
        QFETCH(QString, className);
        const Table &t = tables[className];
        for (const Property &p : t.properties) {
            // A fresh object for each property keeps the counts at zero and keeps an earlier write
            // to one flag of a pair from changing the other flag's start value.
            const auto object = make(className);
            SignalSpies spies(object.get());
            const QByteArray name = p.name.toLatin1();
            // Picks a sample that differs from the current value, so the first write is a real
            // change: a double that starts at 2.5 is written 3.25, one that starts at 0 is written
            // 2.5.
            const QVariant value = sample(p.type, object->property(name) == sample(p.type, 0) ? 1 : 0);
            const QString where = className + "." + p.name;
            const QStringList emitted = storeSignals(p.notify, p.storeSignal);
            // The spies are not cleared between the rounds, so the expected count is the running
            // total: 1 after the first write, 2 after the same value is written again. A setter
            // that returned early on an equal value would stay at 1.
            for (int times = 1; times <= 2; ++times) {
                QVERIFY2(object->setProperty(name, value), qPrintable(where));
                QVERIFY2(object->property(name) == value, qPrintable(where));
                // All signals are compared, not just the expected ones, so a write that also emits
                // some other signal fails.
                QVERIFY2(spies.counts() == SignalSpies::expected(spies.names, emitted, times),
                         qPrintable(where + ": " + spies.counts()));
            }
            // Writing true to one flag of a pair must leave its partner false, and the other way
            // round. The exact counts above also require that the partner's change emits nothing
            // further.
            if (t.pairs.contains(p.name))
                QVERIFY2(object->property(t.pairs[p.name].toLatin1()) == !value.toBool(), qPrintable(where));
        }
    }

    // A setter stores its argument into its property and emits the property's NOTIFY signal, then the
    // setter's own signal when it is another one, on every call, the same value posted twice included.
    void setters_data() { perClass(); }
    void setters()
    {
        QFETCH(QString, className);
        const Table &t = tables[className];
        for (const Method &m : t.methods) {
            // A "-" here means that the method is not tied to one property, so there is nothing to
            // read back; such methods are left out of this loop.
            if (m.property == "-")
                continue;
            const Property *p = t.property(m.property);
            // Stops the test before the pointer is used when a method row names a property that
            // its table does not list.
            QVERIFY(p);
            const auto object = make(className);
            SignalSpies spies(object.get());
            const QByteArray name = p->name.toLatin1();
            QVariant value = sample(p->type, object->property(name) == sample(p->type, 0) ? 1 : 0);
            const QString where = className + "::" + m.name;
            // The second signal comes from the method's row, not the property's, since a setter
            // may emit another one than a write by name. With NOTIFY CheckedChanged and store
            // signal ValueChanged, each call must raise both counts by one.
            const QStringList emitted = storeSignals(p->notify, m.storeSignal);
            const QMetaMethod method = findMethod(object.get(), m.name.toLatin1());
            for (int times = 1; times <= 2; ++times) {
                // False here means that the method was not found, does not take one argument, or
                // takes a type the sample cannot be converted to.
                QVERIFY2(invokeWith(object.get(), method, value), qPrintable(where));
                QVERIFY2(object->property(name) == value, qPrintable(where));
                QVERIFY2(spies.counts() == SignalSpies::expected(spies.names, emitted, times),
                         qPrintable(where + ": " + spies.counts()));
            }
            if (t.pairs.contains(p->name))
                QVERIFY2(object->property(t.pairs[p->name].toLatin1()) == !value.toBool(), qPrintable(where));
        }
    }

    // The writes that used to leave a screen's bindings stale: each now emits its property's NOTIFY signal.
    void programWritesReachBindings_data()
    {
        QTest::addColumn<QString>("className");
        QTest::addColumn<QString>("property");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QString>("notify");
        QTest::newRow("configuration scale_box") << "AnchorConfiguration"
                                                 << "scale_box" << QVariant(1.5) << "CheckedChanged";
        QTest::newRow("configuration width") << "AnchorConfiguration"
                                             << "width" << QVariant(400.0) << "CheckedChanged";
        QTest::newRow("observation pos_lat") << "AnchorObservation"
                                             << "pos_lat" << QVariant(48.85) << "CheckedChanged";
        QTest::newRow("observation pos_lon") << "AnchorObservation"
                                             << "pos_lon" << QVariant(2.35) << "CheckedChanged";
        QTest::newRow("observation commandeHD") << "AnchorObservation"
                                                << "commandeHD" << QVariant("") << "TextChanged";
        QTest::newRow("strip JJ") << "AnchorInformationsSups"
                                  << "JJ" << QVariant(12.5) << "Clicked";
        QTest::newRow("hand controller slider_texte_speed")
            << "AnchorTelescopeIndi"
            << "slider_texte_speed" << QVariant("x2") << "ValueChanged";
        QTest::newRow("hand controller FullScreen") << "AnchorTelescopeIndi"
                                                    << "FullScreen" << QVariant(true) << "CheckedChanged";
        // These classes share a property named Coef with the same NOTIFY signal, so one loop adds
        // a row for each, named "AnchorLogo Coef" and so on.
        for (const char *c : {"AnchorOculaires", "AnchorTelescopeIndi", "AnchorEphemerides", "AnchorAide",
                              "AnchorSelection", "AnchorPresentation", "AnchorLogo"})
            QTest::newRow(qPrintable(QStringLiteral("%1 Coef").arg(c)))
                << c << "Coef" << QVariant(0.5) << "CheckedChanged";
    }
    void programWritesReachBindings()
    {
        QFETCH(QString, className);
        QFETCH(QString, property);
        QFETCH(QVariant, value);
        QFETCH(QString, notify);
        const auto object = make(className);
        // For an undeclared name indexOfProperty gives -1 and the resulting property is invalid;
        // its signal name is then empty and the comparison below fails.
        const QMetaProperty p =
            object->metaObject()->property(object->metaObject()->indexOfProperty(qPrintable(property)));
        QCOMPARE(QString::fromLatin1(p.notifySignal().name()), notify);
        // Spies on the signal the property itself declares, which is the one a QML binding
        // connects to; other signals of the write are not looked at here.
        QSignalSpy spy(object.get(), p.notifySignal());
        QVERIFY(object->setProperty(qPrintable(property), value));
        QCOMPARE(spy.count(), 1);
    }

    // get_modules_actives: true only for an entry that is exactly "Y".
    void getModulesActives_data()
    {
        // The index refers to the six-entry list written in getModulesActives(), so 3 is "YES", 5
        // is " Y" and 6 is the first index past the end.
        QTest::addColumn<int>("index");
        QTest::addColumn<bool>("active");
        QTest::newRow("Y") << 0 << true;
        QTest::newRow("N") << 1 << false;
        QTest::newRow("lower-case y") << 2 << false;
        QTest::newRow("longer than Y") << 3 << false;
        QTest::newRow("empty") << 4 << false;
        QTest::newRow("blank before Y") << 5 << false;
        QTest::newRow("-1") << -1 << false;
        QTest::newRow("length") << 6 << false;
        QTest::newRow("far past the end") << 1000 << false;
    }
    void getModulesActives()
    {
        QFETCH(int, index);
        QFETCH(bool, active);
        AnchorConfiguration anchor;
        anchor.setProperty("liste_modules_actives", QStringList{"Y", "N", "y", "YES", "", " Y"});
        QSignalSpy checked(&anchor, &AnchorConfiguration::comboListChanged);
        // Starts as the opposite of the expected answer, so a call that never delivers a result
        // cannot pass by chance.
        bool result = !active;
        QVERIFY(QMetaObject::invokeMethod(&anchor, "get_modules_actives", Q_RETURN_ARG(bool, result),
                                          Q_ARG(int, index)));
        QCOMPARE(result, active);
        QCOMPARE(checked.count(), 0);
        // Reading an entry must not record its index; the member keeps its start value of -1, for
        // indexes inside the list as well.
        QCOMPARE(anchor.index_modules_actives, -1);
    }

    // set_modules_actives: "Y" becomes "N", anything else "Y"; the index is recorded; nothing is signalled;
    // an index outside the list changes nothing.
    void setModulesActives_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<QStringList>("after");
        QTest::addColumn<int>("recorded");
        // The same five entries are written again in setModulesActives(); the two lists have to be
        // changed together, or the expected lists no longer fit.
        const QStringList before{"Y", "N", "y", "other", ""};
        QTest::newRow("Y") << 0 << QStringList{"N", "N", "y", "other", ""} << 0;
        QTest::newRow("N") << 1 << QStringList{"Y", "Y", "y", "other", ""} << 1;
        QTest::newRow("lower-case y") << 2 << QStringList{"Y", "N", "Y", "other", ""} << 2;
        QTest::newRow("other text") << 3 << QStringList{"Y", "N", "y", "Y", ""} << 3;
        QTest::newRow("empty") << 4 << QStringList{"Y", "N", "y", "other", "Y"} << 4;
        QTest::newRow("-1") << -1 << before << -1;
        // Index 5 equals the length of the five-entry list, the nearest one past the end: the list
        // stays as it was and the recorded index remains -1.
        QTest::newRow("length") << 5 << before << -1;
    }
    void setModulesActives()
    {
        QFETCH(int, index);
        QFETCH(QStringList, after);
        QFETCH(int, recorded);
        AnchorConfiguration anchor;
        const QStringList before{"Y", "N", "y", "other", ""};
        anchor.setProperty("liste_modules_actives", before);
        // Qt lists share their data until one of them is modified, so this copy shows whether the
        // toggle detaches before it changes an entry in place.
        const QStringList copy = anchor.property("liste_modules_actives").toStringList();
        // Created after the list is written, because that write signals and would spoil the zero
        // counts expected below.
        SignalSpies spies(&anchor);
        QVERIFY(QMetaObject::invokeMethod(&anchor, "set_modules_actives", Q_ARG(int, index)));
        QCOMPARE(anchor.property("liste_modules_actives").toStringList(), after);
        QCOMPARE(anchor.index_modules_actives, recorded);
        QCOMPARE(spies.counts(), SignalSpies::expected(spies.names, {}, 0));
        QCOMPARE(copy, before); // a copy taken earlier keeps its entries
    }

    // Toggling twice gives back only "Y" and "N": "N" goes to "Y" and back to "N", whereas a text
    // such as "other" would go to "Y" and then end as "N".
    void setModulesActivesTwiceRestores()
    {
        AnchorConfiguration anchor;
        anchor.setProperty("liste_modules_actives", QStringList{"N", "Y"});
        for (int i : {0, 1}) {
            QMetaObject::invokeMethod(&anchor, "set_modules_actives", Q_ARG(int, i));
            QMetaObject::invokeMethod(&anchor, "set_modules_actives", Q_ARG(int, i));
            QCOMPARE(anchor.index_modules_actives, i);
        }
        QCOMPARE(anchor.property("liste_modules_actives").toStringList(), (QStringList{"N", "Y"}));
    }

    // The time line accessors of the strip answer 0.0 and "" outside their lists.
    void timeLineAccessors_data()
    {
        QTest::addColumn<QList<double>>("timeLine");
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<int>("index");
        QTest::addColumn<double>("date");
        QTest::addColumn<QString>("text");
        const QList<double> dates{10.5, 20.25, 30.0};
        const QStringList captions{"launch", "fly-by", "arrival"};
        QTest::newRow("empty, 0") << QList<double>{} << QStringList{} << 0 << 0.0 << QString();
        QTest::newRow("first") << dates << captions << 0 << 10.5 << "launch";
        QTest::newRow("last") << dates << captions << 2 << 30.0 << "arrival";
        QTest::newRow("length") << dates << captions << 3 << 0.0 << "";
        QTest::newRow("-1") << dates << captions << -1 << 0.0 << "";
        // Dates and captions are separate lists that may differ in length, and each accessor
        // checks its own: index 1 finds the date 20.25 but no second caption, so the text is
        // empty.
        QTest::newRow("shorter captions") << dates << QStringList{"launch"} << 1 << 20.25 << "";
    }
    void timeLineAccessors()
    {
        QFETCH(QList<double>, timeLine);
        QFETCH(QStringList, texts);
        QFETCH(int, index);
        QFETCH(double, date);
        QFETCH(QString, text);
        AnchorInformationsSups strip;
        QVERIFY(strip.setProperty("TimeLine", QVariant::fromValue(timeLine)));
        QVERIFY(QMetaObject::invokeMethod(&strip, "setTimeLineText", Q_ARG(QStringList, texts)));
        // The three results start at values no row expects, so an accessor that leaves its result
        // unset is noticed.
        double d = -1;
        int n = -1;
        QString s = "?";
        QVERIFY(QMetaObject::invokeMethod(&strip, "getTimeLine", Q_RETURN_ARG(double, d), Q_ARG(int, index)));
        QVERIFY(QMetaObject::invokeMethod(&strip, "getNbElementsTimeLine", Q_RETURN_ARG(int, n)));
        QVERIFY(QMetaObject::invokeMethod(&strip, "getTimeLineText", Q_RETURN_ARG(QString, s),
                                          Q_ARG(int, index)));
        QCOMPARE(d, date);
        // The element count follows the dates, not the captions: the row with three dates and a
        // single caption must give 3.
        QCOMPARE(n, int(timeLine.size()));
        QCOMPARE(s, text);
    }

    // checkPost_ListePays and checkPost_Result replace the whole list.
    void listSettersReplace()
    {
        AnchorObservation observation;
        observation.setProperty("pays", QStringList{"France", "Italy", "Spain"});
        QMetaObject::invokeMethod(&observation, "checkPost_ListePays",
                                  Q_ARG(QStringList, QStringList{"Chile"}));
        // Three countries followed by a post of one must leave exactly one; a setter that appended
        // would leave four.
        QCOMPARE(observation.property("pays").toStringList(), QStringList{"Chile"});
        AnchorSelection selection;
        QStringList lines{"Star: Vega", "Star: Deneb"};
        QMetaObject::invokeMethod(&selection, "checkPost_Result", Q_ARG(QStringList, lines));
        // Changing the caller's list after the call must not reach the stored one, so the property
        // has to keep a list of its own.
        lines[0] = "changed";
        QCOMPARE(selection.property("result").toStringList(), (QStringList{"Star: Vega", "Star: Deneb"}));
    }

    // Coef and Trans of the logo and ephemeris bridges are float properties kept as doubles.
    void floatProperties()
    {
        AnchorLogo logo;
        QCOMPARE(logo.property("Coef").metaType(), QMetaType::fromType<float>());
        QMetaObject::invokeMethod(&logo, "setC", Q_ARG(float, 0.25f));
        QCOMPARE(logo.property("Coef").toFloat(), 0.25f);
        AnchorEphemerides ephemerides;
        QVERIFY(ephemerides.setProperty("Trans", 0.9)); // a double written by name is narrowed
        // 0.9 has no exact binary form, so the float read back is compared with 0.9f; against the
        // double 0.9 the comparison would fail.
        QCOMPARE(ephemerides.property("Trans").toFloat(), 0.9f);
        AnchorSelection selection; // setC of a double property widens the float
        QMetaObject::invokeMethod(&selection, "setC", Q_ARG(float, 0.5f));
        // 0.5 is exact in float and double alike, so the widened value can be compared with the
        // double literal.
        QCOMPARE(selection.property("Coef").toDouble(), 0.5);
    }

    // Writing by name converts by QVariant's rules; a name the class does not declare becomes a dynamic
    // property of the object (the layout names written into every bridge), and reads as nothing before.
    void writesByName()
    {
        AnchorConfiguration configuration;
        // Succeeds because the text "3" converts to an int; the property keeps its declared type,
        // as the next check confirms.
        QVERIFY(configuration.setProperty("select", QStringLiteral("3")));
        QCOMPARE(configuration.property("select").metaType(), QMetaType::fromType<int>());
        QCOMPARE(configuration.property("select").toInt(), 3);
        QVERIFY(configuration.setProperty("width", 400)); // an int into a double
        QCOMPARE(configuration.property("width").toDouble(), 400.0);
        AnchorOculaires oculaires; // a number into a text field: its shortest decimal text
        QVERIFY(oculaires.setProperty("eyespieces_length", 12.5f));
        QCOMPARE(oculaires.property("eyespieces_length").toString(), QStringLiteral("12.5"));

        AnchorBoite boite;
        // AnchorConfiguration declares "select" and AnchorBoite does not, so here the same name
        // reads as an invalid QVariant until somebody writes it.
        QVERIFY(!boite.property("select").isValid());
        QVERIFY(!boite.setProperty("select", -1)); // false: stored as a dynamic property
        QVERIFY(boite.dynamicPropertyNames().contains("select"));
        QCOMPARE(boite.property("select").toInt(), -1);
        AnchorTexte texte;
        QVERIFY(!texte.property("Coef").isValid());
    }
};

// The bridges are plain QObjects, so a core application without any window system is enough for
// these tests.
QTEST_GUILESS_MAIN(TestBridgeClasses)
#include "test_bridge_classes.moc"
