#include "Utils3D.h"

Utils3D::Utils3D() = default;
Utils3D::~Utils3D() = default;
