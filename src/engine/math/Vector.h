/*
 * Provides vectors and quaternions as plain aggregates whose operators return new values. +Y is
 * up, +Z forward and +X right, and Cross(Up, Forward) gives Right, which LookRotation builds its
 * axes on. Quaternion products do not renormalize, and rotating a vector expects unit length.
 * Equality is exact per component, so values that differ only by rounding are unequal.
 */
#pragma once

#include <cmath>

namespace engine {

// Plain value vectors shared by the engine and the game: positions, directions, velocities, input.
struct Vec2 {
    float x = 0.0f;
    float y = 0.0f;

    friend constexpr bool operator==(const Vec2&, const Vec2&) = default;
    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    float Length() const { return std::sqrt(x * x + y * y); }
};

struct Vec3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    friend constexpr bool operator==(const Vec3&, const Vec3&) = default;
    constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vec3 operator-() const { return {-x, -y, -z}; }
    constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    // Does not check for zero; Normalized tests the length before it divides.
    constexpr Vec3 operator/(float s) const { return {x / s, y / s, z / s}; }
    Vec3& operator+=(Vec3 o) { return *this = *this + o; }
    Vec3& operator-=(Vec3 o) { return *this = *this - o; }
    Vec3& operator*=(float s) { return *this = *this * s; }

    static constexpr Vec3 Zero() { return {0, 0, 0}; }
    static constexpr Vec3 One() { return {1, 1, 1}; }
    static constexpr Vec3 Up() { return {0, 1, 0}; }
    static constexpr Vec3 Forward() { return {0, 0, 1}; }
    static constexpr Vec3 Right() { return {1, 0, 0}; }

    // Saves the square root where a length is only compared with zero or a squared limit.
    float SqrMagnitude() const { return x * x + y * y + z * z; }
    float Magnitude() const { return std::sqrt(SqrMagnitude()); }
    Vec3 Normalized() const {
        float m = Magnitude();
        // A vector this short has no reliable direction and gives zero, so callers that need a
        // unit vector must check for that, as LookRotation does.
        return m > 1e-5f ? *this / m : Zero();
    }
    static constexpr float Dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    // Swapping the arguments negates the result, and parallel vectors give zero.
    static constexpr Vec3 Cross(Vec3 a, Vec3 b) {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    static float Distance(Vec3 a, Vec3 b) { return (a - b).Magnitude(); }
    // t is not clamped: 1.5 lands half the distance beyond b.
    static constexpr Vec3 Lerp(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }
    static constexpr Vec3 Scale(Vec3 a, Vec3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    // Component by component.
    static constexpr Vec3 Min(Vec3 a, Vec3 b) {
        return {a.x < b.x ? a.x : b.x, a.y < b.y ? a.y : b.y, a.z < b.z ? a.z : b.z};
    }
    static constexpr Vec3 Max(Vec3 a, Vec3 b) {
        return {a.x > b.x ? a.x : b.x, a.y > b.y ? a.y : b.y, a.z > b.z ? a.z : b.z};
    }
};

// Unit quaternion for rotations; Euler angles are in degrees, applied Z, then X, then Y
// (yaw last), the convention of the scene's editor data.
struct Quat {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    // With w at 1 a default Quat is the identity, not an invalid zero.
    float w = 1.0f;

    friend constexpr bool operator==(const Quat&, const Quat&) = default;

    static constexpr Quat Identity() { return {0, 0, 0, 1}; }
    static Quat Euler(Vec3 degrees);
    static Quat AngleAxis(float degrees, Vec3 axis);
    // Rotation that looks along `forward` with `up` as the up direction.
    static Quat LookRotation(Vec3 forward, Vec3 up = Vec3::Up());
    // Unlike Vec3::Lerp, this clamps t to 0 to 1.
    static Quat Slerp(Quat a, Quat b, float t);
    // In degrees, from 0 to 180, whichever rotation comes first.
    static float Angle(Quat a, Quat b);

    // Negative angles come back with 360 added, so a pitch of -30 given to Euler reads as 330.
    Vec3 EulerAngles() const;
    // Inline: every world position and box goes through these, many times a frame.
    constexpr Quat operator*(Quat o) const {
        // The right factor acts first: for unit quaternions (a * b) * v equals a * (b * v), up to
        // rounding.
        return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y - x * o.z + y * o.w + z * o.x,
                w * o.z + x * o.y - y * o.x + z * o.w, w * o.w - x * o.x - y * o.y - z * o.z};
    }
    // Gives q * v * inverse(q) with two cross products. For 90 degrees about Y and Forward, t is
    // about (1.41, 0, 0); t * w adds (1, 0, 0) and the last product (0, 0, -1), which leaves
    // Right.
    constexpr Vec3 operator*(Vec3 v) const {
        Vec3 u{x, y, z};
        Vec3 t = Vec3::Cross(u, v) * 2.0f;
        return v + t * w + Vec3::Cross(u, t);
    }
    // Negating the vector part inverts the rotation only at unit length.
    Quat Inverse() const { return {-x, -y, -z, w}; }
    Quat Normalized() const;
};

constexpr float DegToRad = 3.14159265358979323846f / 180.0f;
constexpr float RadToDeg = 180.0f / 3.14159265358979323846f;

} // namespace engine
