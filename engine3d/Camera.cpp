// Camera matrices and the double-precision quaternion rules.
#include "engine3d/Camera.h"
#include "app/Units.h"

#include <cmath>

Camera::Camera()
{
    // With eye equal to centre the normalised direction is a zero vector, and QMatrix4x4::lookAt
    // leaves the identity set just before it; forward and side therefore start at zero.
    LookAt(QVector3D(0, 0, 0), QVector3D(0, 0, 0), QVector3D(0, 1, 0));
    SetPerspective(0.7853975f, 1.0f, 1.0f, 1000.0f);
    // Has to follow SetPerspective, which fills these four: the matrix keeps its 45 degrees while
    // the recorded values read 0 until the next call.
    fov = aspect = nearPlane = farPlane = 0.0f;
}

void Camera::LookAt(const QVector3D &eyePoint, const QVector3D &centrePoint, const QVector3D &upVector)
{
    eye = eyePoint;
    centre = centrePoint;
    up = upVector;
    forward = (centre - eye).normalized();
    side = QVector3D::crossProduct(forward, up);
    view.setToIdentity();
    view.lookAt(eye, centre, up);
    inverseView = view.inverted();
    // These three are 0 in exact arithmetic for a view matrix; writing them removes the rounding
    // left by the inversion. (3, 3) stays as computed.
    inverseView(3, 0) = 0.0f;
    inverseView(3, 1) = 0.0f;
    inverseView(3, 2) = 0.0f;
}

void Camera::SetPerspective(float fieldOfView, float aspectRatio, float nearDistance, float farDistance)
{
    projection.setToIdentity();
    fov = fieldOfView;
    aspect = aspectRatio;
    nearPlane = nearDistance;
    farPlane = farDistance;
    projection.perspective(fieldOfView * 180.0f / 3.14159f, aspectRatio, nearDistance, farDistance);
}

Quaterniond Quaterniond::FromAxisAndAngle(double ax, double ay, double az, double degrees)
{
    // A quaternion carries half the angle: 90 degrees about z gives w = z = 0.7071, from which
    // Row0 gives (0, -1, 0) and Row1 gives (1, 0, 0).
    const double h = degrees * 0.5 * units::DegreesToRadians;
    const double s = std::sin(h), c = std::cos(h);
    const double length = std::sqrt(ax * ax + ay * ay + az * az);
    if (length > 0.0) {
        ax /= length;
        ay /= length;
        az /= length;
    }
    Quaterniond q{c, ax * s, ay * s, az * s};
    q.Normalize();
    return q;
}

void Quaterniond::Normalize()
{
    // This is the squared norm, so the root is taken only when a division is needed: (2, 0, 0, 0)
    // has l = 4 and is divided by 2.
    const double l = w * w + x * x + y * y + z * z;
    if (std::abs(l - 1.0) <= 1e-12)
        return;
    if (std::abs(l) <= 1e-12) {
        w = x = y = z = 0.0;
        return;
    }
    const double s = std::sqrt(l);
    w /= s;
    x /= s;
    y /= s;
    z /= s;
}

static void normaliseRow(double out[3])
{
    const double length = std::sqrt(out[0] * out[0] + out[1] * out[1] + out[2] * out[2]);
    if (length != 0.0) {
        out[0] /= length;
        out[1] /= length;
        out[2] /= length;
    }
}

void Quaterniond::Row0(double out[3]) const
{
    out[0] = 1.0 - 2.0 * (y * y + z * z);
    out[1] = 2.0 * (x * y - z * w);
    out[2] = 2.0 * (x * z + y * w);
    normaliseRow(out);
}

void Quaterniond::Row1(double out[3]) const
{
    out[0] = 2.0 * (x * y + z * w);
    out[1] = 1.0 - 2.0 * (x * x + z * z);
    out[2] = 2.0 * (y * z - x * w);
    normaliseRow(out);
}

Quaterniond operator*(const Quaterniond &p, const Quaterniond &q)
{
    // The order matters: the product rotates a vector by q first and then by p.
    return Quaterniond{
        p.w * q.w - p.x * q.x - p.y * q.y - p.z * q.z, p.w * q.x + p.x * q.w + p.y * q.z - p.z * q.y,
        p.w * q.y + p.y * q.w + p.z * q.x - p.x * q.z, p.w * q.z + p.z * q.w + p.x * q.y - p.y * q.x};
}
