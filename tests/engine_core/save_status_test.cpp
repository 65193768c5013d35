// What the player is told about the data on the disk: a failed write stays a problem until the
// same writer succeeds, the oldest problem is the one shown, and the save points' retry clears it.
#include "engine/save_status.h"

#include <gtest/gtest.h>

#include <cerrno>

namespace {

class SaveStatusTest : public ::testing::Test {
protected:
    void SetUp() override { status.reset(); }
    void TearDown() override { status.reset(); }
    engine::SaveStatus& status = engine::saveStatus();
};

TEST_F(SaveStatusTest, ReasonsInThePlayersWords) {
    struct Case {
        int error;
        const char* reason;
    };
    const Case cases[] = {{ENOSPC, "the disk is full"},
                          {EDQUOT, "the disk is full"},
                          {EROFS, "the disk is read-only"},
                          {EACCES, "the data folder may not be written"},
                          {0, "the data could not be written"}};
    for (const Case& c : cases) EXPECT_EQ(engine::saveFailureReason(c.error), c.reason);
    EXPECT_FALSE(engine::saveFailureReason(ENAMETOOLONG).empty());
}

TEST_F(SaveStatusTest, AProblemStaysUntilTheSameWriterSucceeds) {
    EXPECT_TRUE(status.allSaved());
    EXPECT_EQ(status.notice(), "");
    const auto before = status.version();
    status.failed("store", ENOSPC);
    status.failed("history", EIO);
    EXPECT_GT(status.version(), before);
    EXPECT_EQ(status.notice(), "Your progress could not be saved: the disk is full");
    status.succeeded("history");  // another writer's success does not clear the store's problem
    EXPECT_FALSE(status.allSaved());
    status.failed("history", EIO);
    status.succeeded("store");
    EXPECT_EQ(status.reason(), "the disk failed");
    status.succeeded("history");
    EXPECT_TRUE(status.allSaved());
    EXPECT_EQ(status.notice(), "");
}

TEST_F(SaveStatusTest, TheRetryOfAFailedWriterRunsAtTheNextSavePoint) {
    int attempts = 0;
    bool diskFull = true;
    std::function<bool()> write;
    write = [&] {
        ++attempts;
        if (diskFull) {
            status.failed("history", ENOSPC, write);
            return false;
        }
        status.succeeded("history");
        return true;
    };
    write();
    EXPECT_FALSE(status.retryFailed());
    EXPECT_EQ(attempts, 2);
    diskFull = false;
    EXPECT_TRUE(status.retryFailed());
    EXPECT_EQ(attempts, 3);
    EXPECT_TRUE(status.retryFailed());  // nothing left to try
    EXPECT_EQ(attempts, 3);
}

}  // namespace
