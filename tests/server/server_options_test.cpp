/*
 * Covers the parser that turns the server's command line into ServerOptions, and the table that
 * gives a rank for a cash balance. Parse tells by its result whether the arguments were accepted,
 * and fills in either the options or a one-line error. Values for the server itself land in
 * options.server and its settings, while those for the process around it, such as the port file,
 * log file and clock offset, stay on the outer struct. RankFor depends on nothing but the balance
 * and the rank already held.
 */
#include <gtest/gtest.h>

#include "platform/DevelopmentKey.h"
#include "server/RankTable.h"
#include "server/ServerOptions.h"

namespace mw::server {
namespace {

TEST(ServerOptions, ReadsEveryFlag) {
    ServerOptions options;
    std::string error;
    ASSERT_TRUE(ServerOptionsParser::Parse(
        {"--db",           "a.db", "--port",          "0",  "--bind",        "0.0.0.0",
         "--port-file",    "p",    "--outbox",        "o",  "--log",         "l",
         "--clock-offset", "-30",  "--race-interval", "20", "--result-lead", "4",
         "--threads",      "8"},
        options, error))
        << error;
    EXPECT_EQ(options.server.dbPath, "a.db");
    // Zero is a valid port, which is different from leaving --port out: that is refused further
    // down.
    EXPECT_EQ(options.server.port, 0);
    EXPECT_EQ(options.server.bind, "0.0.0.0");
    EXPECT_EQ(options.portFile, "p");
    EXPECT_EQ(options.server.outboxDir, "o");
    EXPECT_EQ(options.logFile, "l");
    // The offset may be negative, so a value that starts with a minus must not be taken for
    // another option.
    EXPECT_EQ(options.clockOffset, -30);
    EXPECT_EQ(options.server.settings.raceInterval, 20);
    EXPECT_EQ(options.server.settings.resultLead, 4);
    EXPECT_EQ(options.server.threads, 8);
}

TEST(ServerOptions, AccountSettings) {
    ServerOptions options;
    std::string error;
    ASSERT_TRUE(ServerOptionsParser::Parse(
        {"--db", "a.db", "--port", "0", "--public-url", "https://race.example/", "--dev-account",
         "dev@marrowind.example:pass:with:colons"},
        options, error))
        << error;
    // The trailing slash is dropped, so a path beginning with a slash can be appended without
    // doubling it.
    EXPECT_EQ(options.server.settings.publicBaseUrl, "https://race.example");
    EXPECT_EQ(options.server.settings.devAccountEmail, "dev@marrowind.example");
    // The argument is split at its first colon, which leaves later colons to the password.
    EXPECT_EQ(options.server.settings.devAccountPassword, "pass:with:colons");
    // No key given: the server makes its own; the public one only when asked for.
    EXPECT_TRUE(options.server.settings.signingKey.empty());
    // Not given on the command line, so this is the default address.
    EXPECT_EQ(options.server.settings.supportEmail, "support@marrowind.example");
    ASSERT_TRUE(ServerOptionsParser::Parse(
        {"--db", "a.db", "--port", "0", "--support-email", "help@race.example"}, options, error));
    EXPECT_EQ(options.server.settings.supportEmail, "help@race.example");
    ServerOptions dev;
    ASSERT_TRUE(ServerOptionsParser::Parse({"--db", "a.db", "--dev-signing-key", "--port", "0"},
                                           dev, error))
        << error;
    // The flag takes no value: --port follows it directly and must still be read as an option.
    EXPECT_EQ(dev.server.settings.signingKey, platform::kDevelopmentSigningKey);
    for (const std::vector<std::string>& bad : {std::vector<std::string>{"--public-url", "ftp://x"},
                                                {"--support-email", "nobody"},
                                                {"--dev-account", "nocolon"},
                                                {"--dev-account", ":pw"},
                                                {"--signing-key-file", "/nonexistent/key"}}) {
        // Each bad pair is added to arguments that parse on their own, so a refusal can come from
        // that pair alone.
        std::vector<std::string> args = {"--db", "a.db", "--port", "0"};
        args.insert(args.end(), bad.begin(), bad.end());
        ServerOptions o;
        EXPECT_FALSE(ServerOptionsParser::Parse(args, o, error)) << bad[0];
        EXPECT_EQ(error.find('\n'), std::string::npos);
    }
}

TEST(ServerOptions, ProcessingDeletionsNeedsOnlyTheDatabase) {
    ServerOptions options;
    std::string error;
    // No --port here, though a normal start requires one; the database is still needed, as the
    // second parse shows.
    ASSERT_TRUE(ServerOptionsParser::Parse({"--db", "a.db", "--process-deletions"}, options, error))
        << error;
    EXPECT_TRUE(options.processDeletions);
    ServerOptions withoutDb;
    EXPECT_FALSE(ServerOptionsParser::Parse({"--process-deletions"}, withoutDb, error));
}

TEST(ServerOptions, RefusesBadArgumentsWithOneLine) {
    // The rows leave out --db or --port, go one past the highest port, put text after a number,
    // omit a value, or add an unknown or stray argument. In the last row the result lead equals
    // the race interval: 10 against 10 is refused, while 4 against 20 passes in the first test.
    const std::vector<std::vector<std::string>> cases = {
        {"--port", "0"},
        {"--db", "a.db"},
        {"--db", "a.db", "--port", "65536"},
        {"--db", "a.db", "--port", "12x"},
        {"--db", "a.db", "--port"},
        {"--db", "a.db", "--port", "0", "--frobnicate", "1"},
        {"--db", "a.db", "--port", "0", "stray"},
        {"--db", "", "--port", "0"},
        {"--db", "a.db", "--port", "0", "--race-interval", "10", "--result-lead", "10"},
    };
    for (const auto& args : cases) {
        ServerOptions options;
        std::string error;
        EXPECT_FALSE(ServerOptionsParser::Parse(args, options, error)) << args.size();
        EXPECT_FALSE(error.empty());
        EXPECT_EQ(error.find('\n'), std::string::npos);
    }
    // An option the server does not know is named as unknown, with or without a value.
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"--bogus"}, {"--db", "a.db", "--port", "0", "--bogus"}}) {
        ServerOptions options;
        std::string error;
        EXPECT_FALSE(ServerOptionsParser::Parse(args, options, error));
        // The first list also lacks --db and --port, yet the unknown option is what gets reported,
        // so a typing mistake is not hidden behind a missing argument.
        EXPECT_EQ(error, "unknown option --bogus (see --help)");
    }
}

TEST(RankTable, FollowsCashAndKeepsARankReached) {
    // The second argument is the rank already held, and the result never falls below it. A balance
    // of 4,999 leaves rank 1 and 5,000 gives rank 2, but 100 with rank 5 stays at 5.
    EXPECT_EQ(RankTable::RankFor(0, 1), 1);
    EXPECT_EQ(RankTable::RankFor(4'999, 1), 1);
    EXPECT_EQ(RankTable::RankFor(5'000, 1), 2);
    EXPECT_EQ(RankTable::RankFor(1'000'000, 1), 7);
    EXPECT_EQ(RankTable::RankFor(100, 5), 5);
    // Rank 11 is the last with a bet limit, so no balance goes beyond it.
    EXPECT_EQ(RankTable::RankFor(50'000'000'000, 1), RankTable::kTopRank);
}

}  // namespace
}  // namespace mw::server
