#pragma once
// Double-precision three-component vector of the astronomical computations:
// positions, velocities and directions (units and frame are the caller's).
#include <string>

class Vector3d
{
  public:
    double x = 0.0; // first component, caller's unit
    double y = 0.0; // second component, caller's unit
    double z = 0.0; // third component, caller's unit

    // (0, 0, 0)
    Vector3d() = default;
    // (x, y, z)
    Vector3d(double x, double y, double z) : x(x), y(y), z(z) {}
    Vector3d(const Vector3d &other) = default;
    Vector3d &operator=(const Vector3d &other) = default;

    // Euclidean length, in the unit of the components
    double Length() const;
    // Squared length, in the squared unit of the components
    double LengthSquared() const;
    // Scalar product with b
    double Dot(const Vector3d &b) const;
    // Vector product this x b
    Vector3d Cross(const Vector3d &b) const;

    // All three components exactly equal
    bool operator==(const Vector3d &b) const;
    // Any component differs (a NaN component makes it true)
    bool operator!=(const Vector3d &b) const;
    // Every component <= the corresponding one of b
    bool operator<=(const Vector3d &b) const;
    // Every component >= the corresponding one of b
    bool operator>=(const Vector3d &b) const;

    // Copy scaled down to length max when longer than max (unchanged when zero)
    Vector3d Clamped(double max) const;
    // Unit vector of the same direction; the zero vector stays zero
    Vector3d Normalized() const;

    // Component-wise sum and difference, return this object
    Vector3d &operator+=(const Vector3d &b);
    Vector3d &operator-=(const Vector3d &b);
    // Each component times or divided by s (a true division), return this object
    Vector3d &operator*=(double s);
    Vector3d &operator/=(double s);

    // Text "[x, y, z]", each number in default stream format (6 significant digits)
    std::string ToString() const;
};

Vector3d operator+(const Vector3d &a, const Vector3d &b);
Vector3d operator-(const Vector3d &a, const Vector3d &b);
Vector3d operator*(const Vector3d &a, double s);
Vector3d operator*(double s, const Vector3d &a);
Vector3d operator/(const Vector3d &a, double s);
