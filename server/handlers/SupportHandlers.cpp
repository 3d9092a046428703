#include "server/handlers/SupportHandlers.h"

#include <stdexcept>
#include <string>

#include "server/AccountRules.h"
#include "server/AccountServices.h"

namespace mw::server {

namespace {

constexpr size_t kMinDescription = 5;  // more than 4 characters
constexpr size_t kMaxDescription = 4000;
constexpr size_t kMaxReport = 16 * 1024;  // bytes: the client's last four bets as JSON

constexpr const char* kReportThanks = "Thank you! Your report has been sent to our support team.";
constexpr const char* kDeletionNoted =
    "Your request has been received. Your account and its data will be deleted within 2 weeks.";

std::string ReportMail(const RequestContext& ctx, const std::string& description,
                       const std::string& report) {
    return "Player: " + ctx.player->name + " (id " + std::to_string(ctx.player->uid) + ")" +
           (ctx.player->guest != 0 ? ", guest" : "") + "\r\n\r\n" + description +
           "\r\n\r\nLast bets:\r\n" + (report.empty() ? "(none)" : report) + "\r\n";
}

// `description` the player's text, `report` the client's last bets. Kept in the database and
// e-mailed to the support address; a few an hour per player.
void SendBugReport(RequestContext& ctx) {
    if (!ctx.accounts) {
        throw std::logic_error("account services missing");
    }
    const std::string description = ctx.params.Get("description");
    const std::string report = ctx.params.Get("report");
    const size_t length = AccountRules::CodePoints(AccountRules::Trim(description));
    if (length < kMinDescription) {
        ctx.reply.AddMessage("Please describe the problem in a few words.");
        return;
    }
    if (length > kMaxDescription || report.size() > kMaxReport) {
        ctx.reply.AddMessage("That report is too long. Please keep it under " +
                             std::to_string(kMaxDescription) + " characters.");
        return;
    }
    const int64_t uid = ctx.player->uid;
    if (ctx.tx.CountBugReportsSince(uid, ctx.now - 3600) >= ctx.settings.bugReportsPerHour) {
        ctx.reply.AddMessage(
            "You have sent several reports in the last hour. Please try again later.");
        return;
    }
    const int64_t id = ctx.tx.InsertBugReport({uid, ctx.now, description, report});
    // Written inside the transaction: a report that cannot be mailed is not kept either.
    ctx.accounts->outbox.Send(
        ctx.now, "bugreport", ctx.settings.supportEmail,
        "Problem report " + std::to_string(id) + " from player " + std::to_string(uid),
        ReportMail(ctx, description, report));
    ctx.reply.AddMessage(kReportThanks);
    ctx.reply["success"] = 1;
}

// Kept once per player: asking again keeps the first date, so the two weeks are not restarted.
void RequestDataDelete(RequestContext& ctx) {
    ctx.reply["requested"] = ctx.tx.RequestDeletion(ctx.player->uid, ctx.now);
    ctx.reply.AddMessage(kDeletionNoted);
    ctx.reply["success"] = 1;
}

}  // namespace

void RegisterSupportHandlers(Router& router) {
    router.Add(ScriptBase::App, "sendBugReport.php",
               {SendBugReport, /*needsSession=*/true, TransactionMode::Write});
    router.Add(ScriptBase::App, "request-platform-data-delete-logged-in.php",
               {RequestDataDelete, /*needsSession=*/true, TransactionMode::Write});
}

}  // namespace mw::server
