// Sharing, the store page and the reminder notifications: the host calls they make.
#include <blockgame/build_settings.h>
#include <gtest/gtest.h>

#include "facades/share.h"
#include "facades/utility.h"
#include "fresh_process.h"
#include "host/host_bridge.h"
#include "host/local_host.h"

namespace {

// The fixture registers no share or utility methods, so each test registers those it expects to be
// called. The last test relies on there being none.
class ShareUtilityTest : public ::testing::Test {
protected:
    test_support::FreshProcess env;
};

TEST_F(ShareUtilityTest, BothSharesAskTheHostsShareSheetWithFalse) {
    const std::string shareClass = HostBridge::appClassPath("Share");
    // "(Z)V" is the JNI signature for one boolean and no result. The recorder only logs the call,
    // under the same class path the facade has to use.
    LocalHost::registerRecorder(shareClass, "showShareJNI", "(Z)V");
    Share::shareContent("Fern Dazad Urivav", blockgame::settings::kStoreLink);
    Share::shareStore();
    const auto calls = LocalHost::calls(shareClass, "showShareJNI");
    ASSERT_EQ(calls.size(), 2u);
    // The text and link given to shareContent do not reach the host: both calls carry the single
    // argument false.
    for (const auto& call : calls) EXPECT_EQ(call.args, (HostArgs{false}));
    EXPECT_TRUE(env.system->openedUrls.empty());
}

TEST_F(ShareUtilityTest, StorePageOpensTheStoreLink) {
    Share::openAppInStore();
    EXPECT_EQ(env.system->openedUrls, std::vector<std::string>{blockgame::settings::kStoreLink});
    // Called without a class, this looks at the whole log: the link goes through the system's URL
    // opening and no host method.
    EXPECT_TRUE(LocalHost::calls().empty());
}

TEST_F(ShareUtilityTest, NotificationsAreScheduledAndCancelledByTheHost) {
    const std::string utilityClass = HostBridge::appClassPath("Utility");
    LocalHost::registerRecorder(utilityClass, "setupLocalNotifications", "()V");
    LocalHost::registerRecorder(utilityClass, "cancelLocalNotifications", "()V");
    Utility::setupLocalNotifications();
    Utility::cancelLocalNotifications();
    // Asks for all calls of the class, so the indexes below also check that scheduling came before
    // cancelling.
    const auto calls = LocalHost::calls(utilityClass);
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].method, "setupLocalNotifications");
    EXPECT_EQ(calls[1].method, "cancelLocalNotifications");
    // No padding method is registered in this test, and both paddings read zero.
    EXPECT_EQ(Utility::getSafeZoneTopPadding(), 0.0f);
    EXPECT_EQ(Utility::getSafeZoneBottomPadding(), 0.0f);
}

TEST_F(ShareUtilityTest, MissingHostMethodsAreHarmless) {
    // With nothing registered, these calls have to return normally, and they leave no entry in the
    // log.
    Share::shareStore();
    Utility::setupLocalNotifications();
    EXPECT_TRUE(LocalHost::calls().empty());
}

}  // namespace
