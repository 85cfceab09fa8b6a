#include "Orvalon3View.h"

void QOrvalon3View::OfferCrashReport() {}
void QOrvalon3View::SendCrashReport(const QString &) {}
