/*
 * Builds rotations from an axis, Euler angles or a view direction, blends and compares them, and
 * reads the angles back. Degrees are used at the interface and radians only inside. Euler and
 * EulerAngles rely on the same rotation order, so they must change together.
 */
#include "engine/math/Vector.h"

#include <algorithm>

namespace engine {

Quat Quat::AngleAxis(float degrees, Vec3 axis) {
    Vec3 n = axis.Normalized();
    // A quaternion stores half the angle: 90 degrees about Y gives y and w of about 0.707 each.
    float half = degrees * DegToRad * 0.5f;
    float s = std::sin(half);
    return {n.x * s, n.y * s, n.z * s, std::cos(half)};
}

Quat Quat::Euler(Vec3 degrees) {
    Quat qx = AngleAxis(degrees.x, Vec3::Right());
    Quat qy = AngleAxis(degrees.y, Vec3::Up());
    Quat qz = AngleAxis(degrees.z, Vec3::Forward());
    return qy * qx * qz;
}

Quat Quat::Normalized() const {
    float m = std::sqrt(x * x + y * y + z * z + w * w);
    if (m < 1e-8f) {
        return Identity();
    }
    return {x / m, y / m, z / m, w / m};
}

Quat Quat::LookRotation(Vec3 forward, Vec3 up) {
    Vec3 f = forward.Normalized();
    if (f.SqrMagnitude() < 1e-10f) {
        return Identity();
    }
    Vec3 r = Vec3::Cross(up, f).Normalized();
    // Looking along `up` leaves no sideways direction; with the default up, the X axis serves as
    // one.
    if (r.SqrMagnitude() < 1e-10f) {
        r = Vec3::Right();
    }
    Vec3 u = Vec3::Cross(f, r);
    // Rotation matrix with columns r, u, f to quaternion.
    float m00 = r.x, m01 = u.x, m02 = f.x;
    float m10 = r.y, m11 = u.y, m12 = f.y;
    float m20 = r.z, m21 = u.z, m22 = f.z;
    float trace = m00 + m11 + m22;
    Quat q;
    // Each branch first finds a component that is not small, and s is four times it, so the
    // divisions stay stable. For the identity the trace is 3, s is 4 and w is 1.
    if (trace > 0) {
        float s = std::sqrt(trace + 1.0f) * 2.0f;
        q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
    } else if (m00 > m11 && m00 > m22) {
        float s = std::sqrt(1.0f + m00 - m11 - m22) * 2.0f;
        q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    } else if (m11 > m22) {
        float s = std::sqrt(1.0f + m11 - m00 - m22) * 2.0f;
        q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
    } else {
        float s = std::sqrt(1.0f + m22 - m00 - m11) * 2.0f;
        q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
    }
    return q.Normalized();
}

Quat Quat::Slerp(Quat a, Quat b, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    float dot = a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    // A quaternion and its negative are the same rotation; flipping one takes the shorter way
    // round.
    if (dot < 0) {
        b = {-b.x, -b.y, -b.z, -b.w};
        dot = -dot;
    }
    // Nearly equal rotations would divide by a sine close to zero, so they are blended linearly.
    if (dot > 0.9995f) {
        Quat r{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t};
        return r.Normalized();
    }
    float theta = std::acos(dot);
    float sa = std::sin((1 - t) * theta) / std::sin(theta);
    float sb = std::sin(t * theta) / std::sin(theta);
    return Quat{a.x * sa + b.x * sb, a.y * sa + b.y * sb, a.z * sa + b.z * sb, a.w * sa + b.w * sb}
        .Normalized();
}

float Quat::Angle(Quat a, Quat b) {
    // The absolute value treats q and -q as equal, and the cap keeps rounding above 1 from making
    // acos return NaN.
    float dot = std::fabs(a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w);
    return 2.0f * std::acos(std::min(dot, 1.0f)) * RadToDeg;
}

Vec3 Quat::EulerAngles() const {
    // Inverse of Euler(): yaw about Y, pitch about X, roll about Z.
    Vec3 f = *this * Vec3::Forward();
    Vec3 u = *this * Vec3::Up();
    // Pitching by p turns Forward to a y of -sin(p), hence the minus.
    float pitch = std::asin(std::clamp(-f.y, -1.0f, 1.0f)) * RadToDeg;
    float yaw = std::atan2(f.x, f.z) * RadToDeg;
    // Roll is the angle from the up direction that this yaw and pitch give alone to the actual
    // one.
    Quat noRoll = Euler({pitch, yaw, 0});
    Vec3 u0 = noRoll * Vec3::Up();
    Vec3 r0 = noRoll * Vec3::Right();
    float roll = std::atan2(-Vec3::Dot(u, r0), Vec3::Dot(u, u0)) * RadToDeg;
    auto wrap = [](float d) {
        return d < 0 ? d + 360.0f : d;
    };
    return {wrap(pitch), wrap(yaw), wrap(roll)};
}

} // namespace engine
