// When a registration is sent: the 24-hour rule, one request at a time, no retry by itself.
#include "registration_fixture.h"

namespace backend_test {
namespace {

// Drives the service through Initialize, AppEnterForeground and checkAndRegisterIfNeeded, and
// compares the requests the server counted with the outcomes that reached analytics. Time moves
// only through the manual clock, so a day passes at once. Where nothing may be sent, the test
// pumps the main thread for a short while before it counts.
constexpr double kHour = 3600.0;

TEST_F(RegistrationTest, RecentSuccessSendsNothingUntilItIsADayOld) {
    // Saved before Initialize, which can already send a request by itself.
    engine::store().setDouble(PelvonService::kLastSuccessTimeKey, kStart - 23 * kHour);
    service.Initialize("fern-2", true, "", "", "");
    service.AppEnterForeground();
    clock->advance(1 * kHour - 1);  // exactly 24 hours is still recent
    service.AppEnterForeground();
    // The condition is never true, so this pumps for the full 0.2 and gives an unwanted request
    // time to show up.
    test_support::pumpUntil([] { return false; }, 0.2);
    EXPECT_EQ(server.count(), 0u);
    EXPECT_TRUE(outcomes().empty());

    // The saved success is now 23 h + 3599 s + 2 s = 86401 s old, one second more than a day.
    clock->advance(2);
    service.AppEnterForeground();
    ASSERT_TRUE(waitForOutcomes(1));
    EXPECT_EQ(server.count(), 1u);
    EXPECT_EQ(outcomes()[0].name, "BRX_RegisterUserSuccess");
    EXPECT_DOUBLE_EQ(engine::store().getDouble(PelvonService::kLastSuccessTimeKey),
                     kStart + kHour + 1);
}

TEST_F(RegistrationTest, SuccessInThisRunIsRepeatedAfter25Hours) {
    service.Initialize("fern-2", true, "", "", "");
    ASSERT_TRUE(waitForOutcomes(1));
    service.AppEnterForeground();  // a fresh success: nothing sent
    clock->advance(25 * kHour);
    service.AppEnterForeground();
    ASSERT_TRUE(waitForOutcomes(2));
    EXPECT_EQ(server.count(), 2u);
    EXPECT_DOUBLE_EQ(engine::store().getDouble(PelvonService::kLastSuccessTimeKey),
                     kStart + 25 * kHour);
}

TEST_F(RegistrationTest, NoSecondRequestWhileOneIsInFlight) {
    hold = true;
    service.Initialize("fern-2", true, "", "", "");
    // The calls below prove something only once the request has reached the server and is held
    // there.
    ASSERT_TRUE(test_support::pumpUntil([&] { return server.count() == 1; }));
    service.AppEnterForeground();
    service.checkAndRegisterIfNeeded(true);
    service.Initialize("other", false, "", "", "");  // later calls are ignored anyway
    gate.open();
    ASSERT_TRUE(waitForOutcomes(1));
    // Pumps on after the answer, so a second request that was merely queued would still be
    // counted.
    test_support::pumpUntil([] { return false; }, 0.2);
    EXPECT_EQ(server.count(), 1u);
    EXPECT_EQ(outcomes().size(), 1u);
}

TEST_F(RegistrationTest, FailureWaitsForTheNextReturnToTheForeground) {
    answerWith(200, R"({"success":false})");
    service.Initialize("fern-2", true, "", "", "");
    ASSERT_TRUE(waitForOutcomes(1));
    // After a failure this call sends nothing, while the return to the foreground below does.
    service.checkAndRegisterIfNeeded(false);
    test_support::pumpUntil([] { return false; }, 0.2);
    EXPECT_EQ(server.count(), 1u);

    answerWith(200, R"({"success":true,"result":{"pelvon_id":"u2"}})");
    service.AppEnterForeground();
    ASSERT_TRUE(waitForOutcomes(2));
    EXPECT_EQ(server.count(), 2u);
    EXPECT_EQ(outcomes()[1].name, "BRX_RegisterUserSuccess");
    // Exactly one id: the failed attempt set none.
    EXPECT_EQ(analytics.userIds, std::vector<std::string>{"u2"});
}

TEST_F(RegistrationTest, NothingHappensBeforeInitialize) {
    service.AppEnterForeground();
    // Not even `true` gets a request out without Initialize.
    service.checkAndRegisterIfNeeded(true);
    test_support::pumpUntil([] { return false; }, 0.2);
    EXPECT_EQ(server.count(), 0u);
    EXPECT_TRUE(outcomes().empty());
}

}  // namespace
}  // namespace backend_test
