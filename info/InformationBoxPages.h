#pragma once
// Pages of the object information box that need nothing but texts.
#include <QString>

// The default page template filled with a text (HTML allowed) under the object's
// name (no heading when the name is empty).
QString BuildDefaultPage(const QString &text, const QString &name);
