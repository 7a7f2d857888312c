#include "shell/preferences.h"

#include <gtest/gtest.h>

#include "platform/core/context.h"
#include "platform/services/kv_store.h"
#include "support/temp_dir.h"

namespace {

// Each test gets a session and a store file of its own.
class PreferencesTest : public ::testing::Test {
protected:
    void SetUp() override { reopen(); }
    // As a new process would see the file: a fresh store and a fresh singleton.
    void reopen() {
        cw::KvStore::Open(dir.file("save.db"));
        Preferences::Reset();
    }
    TempDir dir;
    cw::Context session;
    cw::Context::Scope inSession{session};
};

TEST_F(PreferencesTest, FirstRunHasDefaultsAndWritesNothing) {
    Preferences& p = Preferences::Instance();
    EXPECT_EQ(p.Level(), 1);
    EXPECT_EQ(p.LevelUnlock(), 1);
    EXPECT_EQ(p.RateUs(), 1);
    EXPECT_FALSE(cw::KvStore::Current().HasKey("level"));
}

TEST_F(PreferencesTest, OneWriteStoresAllThreeKeysDurably) {
    cw::KvStore::Current().SetInt("rateUs", 5);
    cw::KvStore::Current().Flush();
    Preferences::Reset();
    Preferences::Instance().SetLevel(4);

    // Another handle on the same file sees all three: the write was committed before it returned.
    cw::KvStore other(dir.file("save.db"));
    EXPECT_EQ(other.GetInt("level", 0), 4);
    EXPECT_EQ(other.GetInt("levelUnlock", 0), 1);
    EXPECT_EQ(other.GetInt("rateUs", 0), 5);
}

TEST_F(PreferencesTest, RestartSeesEveryProperty) {
    Preferences::Instance().SetLevel(3);
    Preferences::Instance().SetLevelUnlock(6);
    Preferences::Instance().SetRateUs(2);
    reopen();
    EXPECT_EQ(Preferences::Instance().Level(), 3);
    EXPECT_EQ(Preferences::Instance().LevelUnlock(), 6);
    EXPECT_EQ(Preferences::Instance().RateUs(), 2);
}

TEST_F(PreferencesTest, StoredLevelOutsideTheListIsReturnedUnchanged) {
    for (int stored : {0, 99, -3}) {
        cw::KvStore::Current().SetInt("level", stored);
        Preferences::Reset();
        EXPECT_EQ(Preferences::Instance().Level(), stored);
    }
}

}  // namespace
