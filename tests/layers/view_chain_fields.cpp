// Declares every class of the view chain (the view and, through its header, render3D, FileManager,
// CalculsAstronomiques, Camera and Utils3D) in one translation unit. The CI's clang build compiles it
// with -Werror=shadow-field: a derived member with the name of a base-class member fails the build.
#include "view/Orvalon3View.h"
