#include "render3D.h"

render3D::render3D() = default;
render3D::~render3D() = default;
