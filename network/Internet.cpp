#include "network/Internet.h"

Internet::Internet(const QString &directory, QObject *parent) : QObject(parent), dataDirectory(directory) {}

Internet::~Internet()
{
    abortFlag = true;
    stopFlag = true;
}
