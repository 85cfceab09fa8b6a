// Double-precision three-component vector.
#include "ephemeris/Vector3d.h"

#include <cmath>
#include <sstream>

// Arithmetic, comparison and text output for a three-component double vector. The compound
// operators change the object and return it, while the free binary operators copy their vector
// operand and apply the matching compound operator, so a change to one reaches the other. Clamped
// and Normalized both build on Length and return new vectors.
double Vector3d::Length() const
{
    return std::sqrt(x * x + y * y + z * z);
}

double Vector3d::LengthSquared() const
{
    return x * x + y * y + z * z;
}

double Vector3d::Dot(const Vector3d &b) const
{
    return x * b.x + y * b.y + z * b.z;
}

Vector3d Vector3d::Cross(const Vector3d &b) const
{
    return Vector3d(y * b.z - z * b.y, z * b.x - x * b.z, x * b.y - y * b.x);
}

bool Vector3d::operator==(const Vector3d &b) const
{
    return x == b.x && y == b.y && z == b.z;
}

bool Vector3d::operator!=(const Vector3d &b) const
{
    return x != b.x || y != b.y || z != b.z;
}

// Not a total order: (1, 5, 0) and (2, 3, 0) are neither <= nor >= each other.
bool Vector3d::operator<=(const Vector3d &b) const
{
    return x <= b.x && y <= b.y && z <= b.z;
}

bool Vector3d::operator>=(const Vector3d &b) const
{
    return x >= b.x && y >= b.y && z >= b.z;
}

Vector3d Vector3d::Clamped(double max) const
{
    Vector3d copy(*this);
    const double length = Length();
    // (3, 4, 0) with max 2.5 has length 5 and factor 0.5, giving (1.5, 2, 0).
    if (length != 0.0 && max < length) {
        const double factor = max / length;
        copy.x *= factor;
        copy.y *= factor;
        copy.z *= factor;
    }
    return copy;
}

Vector3d Vector3d::Normalized() const
{
    const double length = Length();
    // Without this test a zero vector would give 0 / 0, three NaN components.
    if (length == 0.0)
        return Vector3d();
    return Vector3d(x / length, y / length, z / length);
}

Vector3d &Vector3d::operator+=(const Vector3d &b)
{
    x += b.x;
    y += b.y;
    z += b.z;
    return *this;
}

Vector3d &Vector3d::operator-=(const Vector3d &b)
{
    x -= b.x;
    y -= b.y;
    z -= b.z;
    return *this;
}

Vector3d &Vector3d::operator*=(double s)
{
    x *= s;
    y *= s;
    z *= s;
    return *this;
}

// s comes by value, so v /= v.x divides all three components by the old x. Dividing by 0 gives
// infinities or NaN, not an error.
Vector3d &Vector3d::operator/=(double s)
{
    x /= s;
    y /= s;
    z /= s;
    return *this;
}

std::string Vector3d::ToString() const
{
    std::ostringstream out;
    out << "[" << x << ", " << y << ", " << z << "]";
    return out.str();
}

Vector3d operator+(const Vector3d &a, const Vector3d &b)
{
    Vector3d r(a);
    r += b;
    return r;
}

Vector3d operator-(const Vector3d &a, const Vector3d &b)
{
    Vector3d r(a);
    r -= b;
    return r;
}

Vector3d operator*(const Vector3d &a, double s)
{
    Vector3d r(a);
    r *= s;
    return r;
}

Vector3d operator*(double s, const Vector3d &a)
{
    Vector3d r(a);
    r *= s;
    return r;
}

Vector3d operator/(const Vector3d &a, double s)
{
    Vector3d r(a);
    r /= s;
    return r;
}
