#pragma once
// Scene camera (view and projection matrices) and the double-precision
// quaternion of the rotation engine.
#include <QMatrix4x4>
#include <QVector3D>

class Camera
{
  public:
    // Identity view, 45-degree perspective (aspect 1, near 1, far 1000), then fov/aspect/near/far 0.
    Camera();
    virtual ~Camera() = default;

    // eye, centre, up in scene units; rebuilds view, inverseView (bottom row 0, 0, 0, w), forward, side.
    void LookAt(const QVector3D &eyePoint, const QVector3D &centrePoint, const QVector3D &upVector);
    // fov radians (converted with 180 / 3.14159), aspect width / height, near and far in scene units.
    void SetPerspective(float fieldOfView, float aspectRatio, float nearDistance, float farDistance);

    QMatrix4x4 projection;  // projection matrix
    QMatrix4x4 view;        // view matrix
    QMatrix4x4 inverseView; // inverse view, bottom row forced to (0, 0, 0, w)
    QVector3D eye;          // eye point, scene units
    QVector3D up;           // up vector as passed
    QVector3D centre;       // looked-at point, scene units
    QVector3D forward;      // normalised centre - eye
    QVector3D side;         // forward x up, not normalised
    float fov = 0.0f;       // radians, last value passed
    float aspect = 0.0f;    // width / height
    float nearPlane = 0.0f; // near clip distance, scene units
    float farPlane = 0.0f;  // far clip distance, scene units
};

// Double-precision quaternion (w, x, y, z) of the camera orientation.
struct Quaterniond {
    double w = 1.0, x = 0.0, y = 0.0, z = 0.0;

    // Rotation of degrees about axis (axis normalised; a zero axis stays zero); normalised result.
    static Quaterniond FromAxisAndAngle(double ax, double ay, double az, double degrees);
    // Unchanged when |L - 1| <= 1e-12, zero when |L| <= 1e-12, else divided by sqrt(L) (L = squared norm).
    void Normalize();
    // First and second rows of the rotation matrix, each normalised unless of length 0.
    void Row0(double out[3]) const;
    void Row1(double out[3]) const;
};
// Hamilton product p x q.
Quaterniond operator*(const Quaterniond &p, const Quaterniond &q);
