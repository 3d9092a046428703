/*
 * Computes the hound's joints for a pose, frame by frame for the gallop. For picks Gallop, Stand
 * or Sit, and each of them first places the rear and front halves of the body, because Body, and
 * through it the leg joints and the tail root, reads those halves. The legs are then solved
 * backwards from where the paws should be, with Reach limiting the distance and Knee finding the
 * bend. Neck and Head chain onto Body for points further forward. With y pointing down, negative y
 * offsets raise the body and positive angles turn clockwise on screen.
 */
#include "core/art/HoundRig.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace mw {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

Vec2 Rotate(Vec2 v, float angle) {
    const float c = std::cos(angle), s = std::sin(angle);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

// Eases from 0 at edge0 to 1 at edge1 with no slope at either end, so the blend in Body leaves no
// crease. The edges must differ, as their distance is a divisor.
float Smooth(float edge0, float edge1, float x) {
    const float t = std::clamp((x - edge0) / (edge1 - edge0), 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

// Turns the point's offset from the rest pivot and adds it to the moved pivot, so the rest pivot
// itself lands exactly on half.pivot.
Vec2 Carry(const HoundRig::Half& half, Vec2 restPivot, Vec2 rest) {
    return half.pivot + Rotate(rest - restPivot, half.angle);
}

// The middle joint of a two-bone limb from joint to target, bent toward the hound's front.
Vec2 Knee(Vec2 joint, Vec2 target, float upper, float lower) {
    Vec2 d = target - joint;
    // The floor avoids a division by zero when joint and target coincide.
    float len = std::max(d.Length(), 0.001f);
    const float reach = upper + lower - 0.01f;
    if (len > reach) {
        d = d * (reach / len);
        len = reach;
    }
    const Vec2 dir = d / len;
    // A quarter turn of dir: for a limb pointing straight down, (0, 1), it gives (1, 0), the way
    // the hound faces.
    const Vec2 side{dir.y, -dir.x};
    // The law of cosines gives the angle at the joint. With bones of 31 and 13 and a distance of
    // 40, the cosine is about 0.965, putting the middle joint 29.9 along the line and 8.2 to its
    // front. The clamp covers targets too close for the two bones, which would otherwise make the
    // square root below negative.
    const float cosA =
        std::clamp((upper * upper + len * len - lower * lower) / (2 * upper * len), -1.0f, 1.0f);
    const float sinA = std::sqrt(1.0f - cosA * cosA);
    return joint + dir * (upper * cosA) + side * (upper * sinA);
}

// The end of a limb of the given bones from its joint toward the target, stopping short when
// the target is out of reach.
Vec2 Reach(Vec2 joint, Vec2 target, float length) {
    Vec2 d = target - joint;
    const float len = d.Length();
    return len > length ? joint + d * (length / len) : target;
}

constexpr float kForeUpper = 31.0f, kForeLower = 13.0f;
constexpr float kThigh = 20.0f, kGaskin = 23.0f;
constexpr Vec2 kRestForeJoint{110.0f, 58.0f};  // the elbow's top, inside the chest
constexpr Vec2 kRestHindJoint{56.0f, 50.0f};   // the hip
constexpr Vec2 kRestTailRoot{38.0f, 37.0f};
constexpr float kPawRadius = 2.3f;

HoundRig::Leg ForeLeg(const HoundRig& rig, Vec2 paw, bool far) {
    const Vec2 joint = rig.Body(kRestForeJoint + Vec2{far ? -3.0f : 0.0f, 0.0f});
    // The paw is pulled in with the same limit that Knee uses. Otherwise Knee would shorten the
    // distance for itself and the lower bone would be stretched to meet the paw.
    paw = Reach(joint, paw, kForeUpper + kForeLower - 0.01f);
    const Vec2 wrist = Knee(joint, paw, kForeUpper, kForeLower);
    const Vec2 d = paw - wrist;
    const float len = std::max(d.Length(), 0.001f);
    HoundRig::Leg leg;
    leg.joints = {joint, wrist, paw};
    // The toe lies 3.6 units from the paw at a right angle to the lower bone, so it points forward
    // when that bone is upright.
    leg.toe = paw + Vec2{d.y, -d.x} * (3.6f / len);
    leg.far = far;
    return leg;
}

// The hind paw goes where asked; the hock sits behind and above it, turned back as the foot
// trails behind the hip.
HoundRig::Leg HindLeg(const HoundRig& rig, Vec2 paw, bool far) {
    const Vec2 joint = rig.Body(kRestHindJoint + Vec2{far ? 3.0f : 0.0f, 0.0f});
    // Runs from -1 to 1, reaching 1 when the paw is 30 units or more behind the hip.
    const float trail = std::clamp((joint.x - paw.x) / 30.0f, -1.0f, 1.0f);
    // The offset from paw to hock. At trail 1 it turns from (-4, -12) to about (5.3, -11.5), which
    // brings the hock ahead of the paw.
    const Vec2 pastern = Rotate({-4.0f, -12.0f}, 0.75f * trail);
    Vec2 hock = Reach(joint, paw + pastern, kThigh + kGaskin - 0.01f);
    // The hock is what gets limited, and the paw follows it by the same offset. The foot keeps its
    // length, and the paw falls short of its target when the hock had to.
    paw = hock - pastern;
    const Vec2 stifle = Knee(joint, hock, kThigh, kGaskin);
    const Vec2 d = paw - hock;
    const float len = std::max(d.Length(), 0.001f);
    HoundRig::Leg leg;
    leg.joints = {joint, stifle, hock, paw};
    leg.toe = paw + Vec2{d.y, -d.x} * (3.6f / len);
    leg.far = far;
    return leg;
}

// Sitting: the hock flat on the ground behind the paw, the stifle folded up in front.
HoundRig::Leg SittingHindLeg(const HoundRig& rig, float pawX, bool far) {
    const Vec2 joint = rig.Body(kRestHindJoint + Vec2{far ? 3.0f : 0.0f, 0.0f});
    const Vec2 paw{pawX, HoundRig::kGround - kPawRadius};
    const Vec2 hock{pawX - 13.0f, HoundRig::kGround - 3.2f};
    HoundRig::Leg leg;
    // The hock is not passed through Reach, so pawX has to keep it within the 43 units of the two
    // bones. In Sit the near hock is about 13 units from the hip.
    leg.joints = {joint, Knee(joint, hock, kThigh, kGaskin), hock, paw};
    leg.toe = paw + Vec2{3.6f, 0.0f};
    leg.far = far;
    return leg;
}

// Returns segments + 1 points, the root first. The bend adds up along the tail, while the wave
// leaves the first segment alone because sin(0) is 0.
std::vector<Vec2> Tail(Vec2 root, float angle, float bend, float wave, int segments, float length) {
    std::vector<Vec2> out{root};
    Vec2 p = root;
    for (int i = 0; i < segments; ++i) {
        const float a =
            angle + bend * static_cast<float>(i) + wave * std::sin(static_cast<float>(i) * 0.9f);
        p = p + Vec2{std::cos(a), std::sin(a)} * length;
        out.push_back(p);
    }
    return out;
}

// Where the near paws are in each frame of the gallop, relative to their joint's x and as a
// height above the ground. Frame 0 is the stretched-out flight; the fore feet land in
// frames 2-5, the hind feet reach past them (frame 6, the gathered flight) and land in 7-11.
constexpr std::array<Vec2, 12> kForePath = {{{30, 14},
                                             {28, 6},
                                             {22, 0},
                                             {10, 0},
                                             {-2, 0},
                                             {-14, 1},
                                             {-20, 9},
                                             {-14, 20},
                                             {-2, 24},
                                             {10, 23},
                                             {22, 21},
                                             {28, 18}}};
// While a paw is at height 0 it moves back 12 units per frame, in both tables, so that it keeps an
// even pace over the ground. An uneven step there would look like slipping.
constexpr std::array<Vec2, 12> kHindPath = {{{-30, 12},
                                             {-24, 19},
                                             {-12, 23},
                                             {2, 23},
                                             {14, 19},
                                             {24, 12},
                                             {30, 6},
                                             {24, 0},
                                             {12, 0},
                                             {0, 0},
                                             {-12, 0},
                                             {-24, 4}}};

// Wrapping matters for the far legs, which ask for frame + 1 and so need frame 12 to mean 0.
Vec2 PathAt(const std::array<Vec2, 12>& path, int frame) {
    return path[static_cast<size_t>(((frame % 12) + 12) % 12)];
}

}  // namespace

Vec2 HoundRig::Body(Vec2 rest) const {
    // Points up to x 64 follow the rear half and points from 104 the front half; x 84 takes equal
    // parts of both. The leg joints, at 56, 59, 107 and 110, lie outside the blend and move
    // rigidly with their half.
    const float w = Smooth(64.0f, 104.0f, rest.x);
    const Vec2 r = Carry(rear, kRestHip, rest);
    const Vec2 f = Carry(front, kRestShoulder, rest);
    return r * (1.0f - w) + f * w;
}

Vec2 HoundRig::Neck(Vec2 rest) const {
    const Vec2 base = Body(kRestNeck);
    // The base is carried by Body, so the neck stays attached to the chest however the front half
    // moves.
    return base + Rotate(Rotate(rest - kRestNeck, front.angle), neckAngle);
}

Vec2 HoundRig::Head(Vec2 rest) const {
    const Vec2 top = Neck(kRestHead);
    return top + Rotate(Rotate(rest - kRestHead, front.angle + neckAngle), headTilt);
}

HoundRig HoundRig::Gallop(int frame) {
    const float s = static_cast<float>(((frame % 12) + 12) % 12) / 12.0f;
    const float stretch = std::cos(2.0f * kPi * s);      // 1 stretched out, -1 gathered
    const float bob = -2.0f * std::cos(4.0f * kPi * s);  // up in both flights
    HoundRig rig;
    // The halves move apart and together: their pivots are 62 units apart in frame 0 and 46 in
    // frame 6, against 54 at rest.
    rig.rear.pivot = kRestHip + Vec2{-6.0f * stretch, bob - 1.0f + 1.5f * stretch};
    rig.rear.angle = -0.05f + 0.13f * stretch;
    rig.front.pivot = kRestShoulder + Vec2{2.0f * stretch, bob};
    rig.front.angle = 0.01f - 0.06f * stretch;
    rig.neckAngle = 0.17f + 0.08f * stretch;
    rig.headTilt = -0.05f * stretch;

    // Reads the halves through rig.Body, so it must run after they are set. The body gives the paw
    // its x but not its height, which keeps a landed paw on the ground while the body bobs.
    auto paw = [&](const std::array<Vec2, 12>& path, int f, Vec2 restJoint) {
        const Vec2 p = PathAt(path, f);
        const float x = rig.Body(restJoint).x + p.x;
        return Vec2{x, kGround - kPawRadius - p.y};
    };
    // The far legs lead by a frame: the feet of a pair land one after the other.
    rig.legs[0] = ForeLeg(rig, paw(kForePath, frame + 1, kRestForeJoint), true);
    rig.legs[1] = HindLeg(rig, paw(kHindPath, frame + 1, kRestHindJoint), true);
    rig.legs[2] = HindLeg(rig, paw(kHindPath, frame, kRestHindJoint), false);
    rig.legs[3] = ForeLeg(rig, paw(kForePath, frame, kRestForeJoint), false);
    rig.tail = Tail(rig.Body(kRestTailRoot), 2.75f - 0.12f * stretch, -0.09f,
                    0.08f * std::sin(2.0f * kPi * s), 5, 8.5f);
    return rig;
}

HoundRig HoundRig::Stand() {
    HoundRig rig;
    // Both halves rise by 3 units unturned, which straightens the legs without bending the back.
    rig.rear.pivot = kRestHip + Vec2{0.0f, -3.0f};
    rig.front.pivot = kRestShoulder + Vec2{0.0f, -3.0f};
    rig.neckAngle = -0.05f;
    const float y = kGround - kPawRadius;
    rig.legs[0] = ForeLeg(rig, {107.0f, y}, true);
    rig.legs[1] = HindLeg(rig, {59.0f, y}, true);
    rig.legs[2] = HindLeg(rig, {49.0f, y}, false);
    rig.legs[3] = ForeLeg(rig, {114.0f, y}, false);
    rig.tail = Tail(rig.Body(kRestTailRoot), 2.05f, 0.09f, 0.0f, 5, 8.0f);
    return rig;
}

HoundRig HoundRig::Sit() {
    HoundRig rig;
    rig.rear.pivot = {60.0f, 78.0f};
    rig.rear.angle = -0.62f;
    // The front pivot is the rest offset turned by the rear's angle, landing near (104, 46.6).
    // Both halves thus move as one rigid piece; changing one angle alone would bend the body.
    rig.front.pivot = rig.rear.pivot + Rotate(kRestShoulder - kRestHip, -0.62f);
    rig.front.angle = -0.62f;
    rig.neckAngle = 0.12f;
    // Cancels the other two turns, -0.62 and 0.12, so the head is held as level as at rest.
    rig.headTilt = 0.5f;
    const float y = kGround - kPawRadius;
    rig.legs[0] = ForeLeg(rig, {108.0f, y}, true);
    rig.legs[1] = SittingHindLeg(rig, 84.0f, true);
    rig.legs[2] = SittingHindLeg(rig, 80.0f, false);
    rig.legs[3] = ForeLeg(rig, {113.0f, y}, false);
    const Vec2 root = rig.Body(kRestTailRoot);
    // Laid out by hand rather than by Tail: x follows the root, while y is fixed so that the tail
    // comes to lie just above the ground line at 97 and curls forward.
    rig.tail = {root,
                {root.x - 5.0f, 88.0f},
                {root.x + 2.0f, 95.5f},
                {root.x + 14.0f, 96.0f},
                {root.x + 26.0f, 95.0f}};
    return rig;
}

HoundRig HoundRig::For(HoundPose pose, int frame) {
    switch (pose) {
        case HoundPose::Gallop:
            return Gallop(frame);
        case HoundPose::Sit:
            return Sit();
        case HoundPose::Stand:
        default:
            return Stand();
    }
}

}  // namespace mw
