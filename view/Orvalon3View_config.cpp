#include "Orvalon3View.h"

void QOrvalon3View::InitVariables() {}
void QOrvalon3View::SetDefaultColors1() {}
void QOrvalon3View::ModifyCFGFiles(const QString &, int) {}
void QOrvalon3View::LoadConfigurationFile() {}
void QOrvalon3View::SaveConfigurationFile() {}
