#include "Basic.h"

#include <QDebug>

Basic::Basic() = default;
Basic::~Basic() = default;

void Basic::Trace(const QString &text, int)
{
    qDebug().noquote() << text;
}

void TraceDiag(const QString &text)
{
    qDebug().noquote() << text;
}
