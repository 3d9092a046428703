/*
 * Decides whether a hound may race and turns a grade number into words. RefuseHound stops at the
 * first check that fails, so the player gets one reason. It reads the state from the record as it
 * stands, so the hound should come from HoundAccess::LoadOwn, which brings that up to date.
 */
#include "server/handlers/RaceEligibility.h"

#include "server/handlers/HoundAccess.h"

namespace mw::server {

namespace {

constexpr int32_t kMinEnergy = 10;  // a hound needs more than this to race

}  // namespace

bool RaceEligibility::RefuseHound(RequestContext& ctx, const LoadedHound& hound) {
    if (HoundAccess::RefuseUnborn(ctx, hound)) {
        return true;
    }
    const HoundCondition c = hound.At(HoundAccess::Life(ctx), ctx.now);
    const std::string& name = hound.record.name;
    if (c.alive != 1) {
        HoundAccess::Refuse(ctx, name + " has retired from racing.");
        return true;
    }
    if (c.age < 1) {
        HoundAccess::Refuse(ctx, "Your dog needs to be aged 1 to race.");
        return true;
    }
    // State 1 is tested ahead of the other non-zero states to give it its own message.
    if (hound.record.state == 1) {
        HoundAccess::Refuse(ctx, name + " is already entered in a race.");
        return true;
    }
    if (hound.record.state != 0) {
        HoundAccess::Refuse(ctx, name + " is away from the kennels.");
        return true;
    }
    // A higher fatigue value means a better rested hound: 10 is refused, 11 may race.
    if (c.fatigue <= kMinEnergy) {
        HoundAccess::Refuse(ctx, name + " is too tired to race. Let it rest first.");
        return true;
    }
    return false;
}

std::string RaceEligibility::GradeName(int32_t grade) {
    return grade == LoadedHound::kMaidenGrade ? std::string("Maiden")
                                              : "Grade " + std::to_string(grade);
}

}  // namespace mw::server
