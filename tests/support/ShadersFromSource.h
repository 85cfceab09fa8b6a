#pragma once
// For the tests that read the shader stages a program was built from: Qt keeps every linked program
// in a disk cache under the user's cache folder and links it from that binary at the next run, when
// the program holds no shader objects. The attribute, set before the application object exists,
// makes every run of the test build its programs from their sources, whatever an earlier run left.
#include <QCoreApplication>

namespace
{
[[maybe_unused]] const bool shadersFromSource = [] {
    QCoreApplication::setAttribute(Qt::AA_DisableShaderDiskCache);
    return true;
}();
} // namespace
