/*
 * Pins the conventions of the math types with values worked out by hand: degrees for angles,
 * left-handed axes, halves rounded to even, and a defined result for degenerate input such as zero
 * vectors, empty ranges and NaN. The tests share no state and call the functions directly. Results
 * that pass through roots or trigonometry are compared with a tolerance, mostly through
 * ExpectNear. Many expectations are choices of sign or order, so changing one changes which way
 * callers turn.
 */
#include "platform/math/Mathf.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Random.h"

#include <gtest/gtest.h>

#include <limits>

#include <cmath>

using engine::Quaternion;
using engine::Vector3;
namespace Mathf = engine::Mathf;

namespace {

// The tolerance is absolute and applies to each component, which suits the short vectors used
// here; much longer ones would need a larger value.
void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance = 1e-4f)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

TEST(MathfTest, RoundingSendsHalvesToTheEvenInteger)
{
    // These halves are exact in binary, so the tie rule itself is tested: 0.5 goes to 0 and 2.5 to
    // 2, where rounding halves up would give 1 and 3.
    const struct {
        float value;
        int rounded;
    } cases[] = {{0.5f, 0}, {1.5f, 2}, {2.5f, 2}, {3.5f, 4}, {-0.5f, 0}, {-1.5f, -2}, {7.5f, 8}, {4.5f, 4},
                 {14.5f, 14}, {2.4f, 2}, {2.6f, 3}};
    for (const auto& c : cases)
        EXPECT_EQ(Mathf::RoundToInt(c.value), c.rounded) << c.value;
}

// Casting a float outside the range of int is undefined in C++, so the functions have to limit the
// value before they convert it.
TEST(MathfTest, ToIntHoldsAtTheEndsOfIntPastItsRange)
{
    constexpr int kMax = std::numeric_limits<int>::max();
    constexpr int kMin = std::numeric_limits<int>::min();
    // 2147483648 is 2^31, one past the largest int, and the next float below it is 128 lower, so
    // the limit cannot be tested any closer. -2^31 is the smallest int itself. The last row is an
    // ordinary value that tells the three functions apart: -2.5 rounds to the even -2, its floor
    // is -3 and its ceiling -2.
    const struct {
        float value;
        int round, floor, ceil;
    } cases[] = {{1e10f, kMax, kMax, kMax},
                 {-1e10f, kMin, kMin, kMin},
                 {2147483648.0f, kMax, kMax, kMax},
                 {-2147483648.0f, kMin, kMin, kMin},
                 {std::numeric_limits<float>::infinity(), kMax, kMax, kMax},
                 {-std::numeric_limits<float>::infinity(), kMin, kMin, kMin},
                 {std::numeric_limits<float>::quiet_NaN(), 0, 0, 0},
                 {-2.5f, -2, -3, -2}};
    for (const auto& c : cases) {
        EXPECT_EQ(Mathf::RoundToInt(c.value), c.round) << c.value;
        EXPECT_EQ(Mathf::FloorToInt(c.value), c.floor) << c.value;
        EXPECT_EQ(Mathf::CeilToInt(c.value), c.ceil) << c.value;
    }
}

TEST(MathfTest, AnglesClampsAndInterpolation)
{
    // The difference takes the short way round: from 350 to 10 is +20, not -340. An exact half
    // turn counts as +180, and WrapAngle turns -180 into 180 to match.
    EXPECT_FLOAT_EQ(Mathf::DeltaAngle(350, 10), 20);
    EXPECT_FLOAT_EQ(Mathf::DeltaAngle(10, 350), -20);
    EXPECT_FLOAT_EQ(Mathf::DeltaAngle(0, 180), 180);
    EXPECT_FLOAT_EQ(Mathf::WrapAngle(350), -10);
    EXPECT_FLOAT_EQ(Mathf::WrapAngle(-180), 180);
    EXPECT_FLOAT_EQ(Mathf::Clamp(5.0f, 10.0f, 0.0f), 5.0f) << "crossed bounds are ordered";
    EXPECT_FLOAT_EQ(Mathf::Clamp(-1.0f, 10.0f, 0.0f), 0.0f);
    // A step of 3 from 0 gives 3, but from 9 it lands on 10 and not on 12.
    EXPECT_FLOAT_EQ(Mathf::MoveTowards(0, 10, 3), 3);
    EXPECT_FLOAT_EQ(Mathf::MoveTowards(9, 10, 3), 10);
    EXPECT_FLOAT_EQ(Mathf::InverseLerp(2, 2, 5), 0) << "empty range";
    EXPECT_FLOAT_EQ(Mathf::Lerp(0, 10, 1.5f), 10);
    // The way from 350 to 10 leads up through 360, so a step of 5 gives 355 and not 345.
    EXPECT_FLOAT_EQ(Mathf::MoveTowardsAngle(350, 10, 5), 355);
}

TEST(MathfTest, SmoothDampReachesTargetWithoutOvershoot)
{
    // The velocity is carried from call to call by reference, so it has to live outside the loop.
    // The 200 frames are about 3.3 seconds, eleven times the smoothing time, and the highest value
    // catches an overshoot that has settled again by the end.
    float value = 0, velocity = 0;
    float highest = 0;
    for (int i = 0; i < 200; ++i) {
        value = Mathf::SmoothDamp(value, 10, velocity, 0.3f, 1.0f / 60.0f);
        highest = std::max(highest, value);
    }
    EXPECT_NEAR(value, 10, 1e-3);
    EXPECT_LE(highest, 10.0f);
}

TEST(VectorTest, KnownValues)
{
    EXPECT_EQ(Vector3::Cross(Vector3::right(), Vector3::up()), Vector3::forward()) << "left-handed: x cross y = z";
    EXPECT_FLOAT_EQ(Vector3::Angle({1, 0, 0}, {0, 0, 1}), 90);
    EXPECT_FLOAT_EQ(Vector3::Angle({0, 0, 0}, {0, 0, 1}), 0) << "zero vector gives no NaN";
    // Seen about up, turning from +z to +x is positive, the same sense as yaw in the Euler tests.
    EXPECT_FLOAT_EQ(Vector3::SignedAngle({0, 0, 1}, {1, 0, 0}, Vector3::up()), 90);
    EXPECT_FLOAT_EQ(Vector3::SignedAngle({0, 0, 1}, {-1, 0, 0}, Vector3::up()), -90);
    EXPECT_EQ(Vector3::zero().normalized(), Vector3::zero());
    ExpectNear(Vector3::Slerp({1, 0, 0}, {0, 0, 1}, 0.5f), {std::sqrt(0.5f), 0, std::sqrt(0.5f)});
    // Lengths and directions are blended separately: halfway between lengths 2 and 4 is 3, along
    // the diagonal. A straight blend would give (1, 0, 2), with length 2.24.
    ExpectNear(Vector3::Slerp({2, 0, 0}, {0, 0, 4}, 0.5f).normalized() * 3.0f,
               Vector3{std::sqrt(0.5f), 0, std::sqrt(0.5f)} * 3.0f);
    EXPECT_NEAR(Vector3::Slerp({2, 0, 0}, {0, 0, 4}, 0.5f).magnitude(), 3.0f, 1e-4);
    // Opposite vectors have no single arc between them, so only the length is checked and not the
    // direction taken.
    EXPECT_NEAR(Vector3::Slerp({1, 0, 0}, {-1, 0, 0}, 0.5f).magnitude(), 1.0f, 1e-4) << "opposite: no NaN";
    ExpectNear(Vector3::MoveTowards({0, 0, 0}, {10, 0, 0}, 4), {4, 0, 0});
    ExpectNear(Vector3::ProjectOnPlane({1, 1, 0}, Vector3::up()), {1, 0, 0});
    ExpectNear(Vector3::Reflect({1, -1, 0}, Vector3::up()), {1, 1, 0});
}

TEST(QuaternionTest, EulerConventionYawPitchRoll)
{
    // Yaw turns forward towards +x; positive pitch looks down; roll turns up towards -x.
    ExpectNear(Quaternion::Euler(0, 90, 0) * Vector3::forward(), {1, 0, 0});
    ExpectNear(Quaternion::Euler(90, 0, 0) * Vector3::forward(), {0, -1, 0});
    ExpectNear(Quaternion::Euler(0, 0, 90) * Vector3::up(), {-1, 0, 0});
    // Roll first, then pitch, then yaw.
    const Quaternion combined = Quaternion::Euler(30, 45, 60);
    // The right-hand factor is applied to the vector first, so the product reads backwards: roll
    // 60, pitch 30, then yaw 45.
    const Quaternion composed =
        Quaternion::Euler(0, 45, 0) * Quaternion::Euler(30, 0, 0) * Quaternion::Euler(0, 0, 60);
    ExpectNear(combined * Vector3{1, 2, 3}, composed * Vector3{1, 2, 3});
}

TEST(QuaternionTest, EulerAnglesRoundTrip)
{
    const Vector3 cases[] = {{10, 20, 30}, {350, 10, 0}, {0, 270, 0}, {45, 135, 300}, {80, 0, 0}};
    for (const Vector3& angles : cases) {
        // Different angles can describe the same rotation, so the round trip compares a rotated
        // vector and not the angles themselves.
        const Vector3 back = Quaternion::Euler(angles).eulerAngles();
        ExpectNear(Quaternion::Euler(back) * Vector3{1, 2, 3}, Quaternion::Euler(angles) * Vector3{1, 2, 3});
        EXPECT_GE(back.x, 0.0f);
        EXPECT_LT(back.y, 360.0f);
    }
    // Angles come back from 0 up to 360, so a pitch of -10 is read as 350.
    EXPECT_NEAR(Quaternion::Euler(-10, 0, 0).eulerAngles().x, 350, 1e-3);
}

TEST(QuaternionTest, LookRotationSlerpAndAngles)
{
    ExpectNear(Quaternion::LookRotation({1, 0, 0}) * Vector3::forward(), {1, 0, 0});
    ExpectNear(Quaternion::LookRotation({0, 1, 0}) * Vector3::forward(), {0, 1, 0}); // straight up: no NaN
    // A zero vector names no direction, so the result is defined as no rotation.
    EXPECT_EQ(Quaternion::LookRotation({0, 0, 0}), Quaternion::identity());
    const Quaternion halfway = Quaternion::Slerp(Quaternion::identity(), Quaternion::Euler(0, 90, 0), 0.5f);
    EXPECT_NEAR(Quaternion::Angle(Quaternion::identity(), halfway), 45, 1e-3);
    EXPECT_NEAR(Quaternion::Angle(Quaternion::RotateTowards(Quaternion::identity(), Quaternion::Euler(0, 90, 0), 30),
                                  Quaternion::identity()),
                30, 1e-3);
    ExpectNear(Quaternion::FromToRotation({0, 0, 1}, {0, 0, -1}) * Vector3::forward(), {0, 0, -1});
}

TEST(RandomTest, SeededRepeatsAndRangesHoldTheirBounds)
{
    // Two generators with the same seed have to stay in step over all 100 draws, not just agree on
    // the first.
    engine::Random a(42), b(42);
    for (int i = 0; i < 100; ++i)
        EXPECT_EQ(a.Range(0, 1000), b.Range(0, 1000));
    engine::Random r(7);
    bool sawMin = false;
    for (int i = 0; i < 1000; ++i) {
        // Whole-number ranges leave out the upper bound, so this gives 2, 3 or 4. With a thousand
        // draws from three values, never seeing 2 would mean the lower bound is left out.
        const int v = r.Range(2, 5);
        EXPECT_GE(v, 2);
        EXPECT_LT(v, 5);
        sawMin |= v == 2;
        // The bounds are given the wrong way round on purpose; the result still has to lie from -1
        // to 1.
        const float f = r.Range(1.0f, -1.0f);
        EXPECT_LE(std::fabs(f), 1.0f);
        EXPECT_LE(r.insideUnitSphere().sqrMagnitude(), 1.0f);
        EXPECT_LE(r.insideUnitCircle().sqrMagnitude(), 1.0f);
    }
    EXPECT_TRUE(sawMin);
    EXPECT_EQ(r.Range(3, 3), 3) << "empty range gives its minimum";
}

} // namespace
