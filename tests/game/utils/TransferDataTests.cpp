/*
 * Exercises a store of values under string keys that is reached through static calls. A read names
 * the type it wants: a stored value of that type is returned, an absent key gives the default, and
 * a value of another type gives the default and logs an error.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "game/utils/TransferData.h"

using game::TransferData;

namespace {

// The store is process-wide; every test starts with it empty.
class TransferDataTest : public ::testing::Test {};

}  // namespace

TEST_F(TransferDataTest, AbsentKeysReadTheirTypesZeroOrTheGivenDefault) {
    EXPECT_EQ(TransferData::GetFloat("missing"), 0.0f);
    EXPECT_EQ(TransferData::GetInt("missing"), 0);
    EXPECT_EQ(TransferData::GetDouble("missing"), 0.0);
    EXPECT_EQ(TransferData::GetString("missing"), "");
    EXPECT_FALSE(TransferData::GetBool("missing"));
    EXPECT_EQ(TransferData::GetFloat("missing", 0.5f), 0.5f);
    EXPECT_EQ(TransferData::GetString("missing", "none"), "none");
    EXPECT_TRUE(TransferData::GetBool("missing", true));
}

TEST_F(TransferDataTest, ValuesAreKeptByTypeAndReplaced) {
    TransferData::SetInt("stage", 3);
    // 1.25 and 2.5 are exact in binary, so the values read back can be compared for equality.
    TransferData::SetFloat("time", 1.25f);
    TransferData::SetDouble("precise", 2.5);
    TransferData::SetString("name", "Douse");
    TransferData::SetBool("flag", true);
    // The default of -1 differs from the stored value, so a failed lookup could not pass for a
    // good one.
    EXPECT_EQ(TransferData::GetInt("stage", -1), 3);
    EXPECT_EQ(TransferData::GetFloat("time", -1.0f), 1.25f);
    EXPECT_EQ(TransferData::GetDouble("precise"), 2.5);
    EXPECT_EQ(TransferData::GetString("name"), "Douse");
    EXPECT_TRUE(TransferData::GetBool("flag"));
    TransferData::SetInt("stage", 4);
    EXPECT_EQ(TransferData::GetInt("stage"), 4);
    // a new type replaces the old value under the same key
    TransferData::SetString("stage", "four");
    EXPECT_EQ(TransferData::GetString("stage"), "four");
}

TEST_F(TransferDataTest, DeleteKeyAndDeleteAll) {
    TransferData::SetInt("a", 1);
    TransferData::SetInt("b", 2);
    TransferData::DeleteKey("a");
    // Deleting a key that was never set must do nothing, and the value under "b" has to survive
    // both deletions.
    TransferData::DeleteKey("never there");
    EXPECT_FALSE(TransferData::HasKey("a"));
    EXPECT_EQ(TransferData::GetInt("b"), 2);
    TransferData::DeleteAll();
    EXPECT_FALSE(TransferData::HasKey("b"));
}

TEST_F(TransferDataTest, ReadingWithAnotherTypeIsAnErrorAndGivesTheDefault) {
    TransferData::SetFloat("SHARED_COOLDOWN_TIME_KEY", 3.0f);
    engine::LogCapture log;
    // The default 7 is neither 0 nor 3, so the result shows that the caller's default came back
    // and not a zero or a converted float.
    EXPECT_EQ(TransferData::GetInt("SHARED_COOLDOWN_TIME_KEY", 7), 7);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                             "[TransferData] Key 'SHARED_COOLDOWN_TIME_KEY' holds a float value but was read as int"));
    // The mismatched read must leave the stored value and its type as they were.
    EXPECT_EQ(TransferData::GetFloat("SHARED_COOLDOWN_TIME_KEY"), 3.0f);
}
