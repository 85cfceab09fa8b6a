#pragma once
// Camera with projection and picking.
class Camera {
public:
    virtual ~Camera() = default;
};
