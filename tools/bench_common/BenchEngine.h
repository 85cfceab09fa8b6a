#pragma once
// The render layer alone, as the benchmarks drive it: no view to repaint, no message box to wait on,
// and a shader program the drawing cannot do without ends the run.
#include "engine3d/render3D.h"

#include <QString>

#include <cstdio>
#include <cstdlib>

namespace bench
{

class BenchEngine : public render3D
{
  public:
    void RequestRepaint() override {}
    void ShaderStartupFailed(bool) override
    {
        std::fprintf(stderr, "a shader program the drawing needs did not build; see the log\n");
        std::exit(1);
    }
    void resolve() { initializeOpenGLFunctions(); }
};

// The message boxes of the layers, answered at once (a benchmark has nobody to click them).
inline int silentMessageBox(int, const QString &, const QString &)
{
    return 0;
}

} // namespace bench
