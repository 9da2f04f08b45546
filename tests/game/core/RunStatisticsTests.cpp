/*
 * Checks two uses of a finished run's numbers: a line of JSON added to a file, and rows of caption
 * and value for the screen. The tests start from the record that ARun builds, so the expected
 * numbers below come from there. The file tests append to a fresh temporary directory and read the
 * result back with Lines. The view tests join the rows into one string, which compares order,
 * captions and rounding in a single check.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/core/RunStatistics.h"
#include "game/ui/RunStatisticsView.h"
#include "tests/engine/platform/TempDirectory.h"

namespace {

using game::RunStatistics;

// The newline that ends the last line adds no empty entry, so the size is the number of lines
// written. A file that can't be opened gives an empty list.
std::vector<std::string> Lines(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

RunStatistics ARun() {
    RunStatistics run;
    run.stage = 2;
    run.result = "defeat";
    run.runTime = 131.5f;
    run.level = 12;
    run.kills = 250;
    run.firePatches = 405;
    // The two amounts add up to 9466, the "Damage dealt" row of the view tests.
    run.damageByWeapon = {{"Hose", 9000.0f}, {"Sprinkler", 466.0f}};
    run.damageTaken = 180.0f;
    run.coinsGained = 299.4f;
    run.rescued = 3;
    return run;
}

TEST(RunStatisticsTest, EachRunIsOneJsonObjectOnALineOfItsOwn) {
    engine::testing::TempDirectory directory;
    std::string error;
    ASSERT_TRUE(ARun().AppendTo(directory.Path(), error)) << error;
    RunStatistics second = ARun();
    second.result = "victory";
    // JSON has no NaN. Only the second run carries it, so the first still shows that an ordinary
    // 180 is written as it is.
    second.damageTaken = std::nanf("");
    ASSERT_TRUE(second.AppendTo(directory.Path(), error)) << error;

    const std::vector<std::string> lines = Lines(directory.Path() / RunStatistics::c_FileName);
    ASSERT_EQ(lines.size(), 2u);
    const auto first = nlohmann::json::parse(lines[0]);
    EXPECT_EQ(first["stage"], 2);
    EXPECT_EQ(first["result"], "defeat");
    EXPECT_EQ(first["level"], 12);
    EXPECT_EQ(first["kills"], 250);
    EXPECT_EQ(first["fire_patches"], 405);
    EXPECT_FLOAT_EQ(first["damage_by_weapon"]["Hose"].get<float>(), 9000.0f);
    EXPECT_FLOAT_EQ(first["damage_taken"].get<float>(), 180.0f);
    EXPECT_FLOAT_EQ(first["coins_gained"].get<float>(), 299.4f);
    EXPECT_EQ(first["rescued"], 3);
    const auto last = nlohmann::json::parse(lines[1]);
    EXPECT_EQ(last["result"], "victory");
    EXPECT_EQ(last["damage_taken"], 0) << "a number JSON can't hold is written as 0";
}

TEST(RunStatisticsTest, ALineAKillCutShortStaysApartAndTheNextRunIsWhole) {
    engine::testing::TempDirectory directory;
    const std::filesystem::path path = directory.Path() / RunStatistics::c_FileName;
    {
        // The block closes the stream, so its text is in the file before AppendTo opens it.
        std::ofstream out(path);
        out << ARun().ToJsonLine();
        const std::string whole = ARun().ToJsonLine();
        out << whole.substr(0, whole.size() / 2);  // the process died in the middle of this write
    }
    std::string error;
    ASSERT_TRUE(ARun().AppendTo(directory.Path(), error)) << error;
    const std::vector<std::string> lines = Lines(path);
    // ToJsonLine brings its own newline, and the half line has none. AppendTo must therefore end
    // the broken line first, or the new run would join it and the file would hold two lines.
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_TRUE(nlohmann::json::accept(lines[0]));
    EXPECT_FALSE(nlohmann::json::accept(lines[1])) << "the broken part alone";
    EXPECT_TRUE(nlohmann::json::accept(lines[2])) << "the new run is whole";
}

TEST(RunStatisticsTest, ARunsFileThatIsNotAFileIsRefusedWithTheReason) {
    engine::testing::TempDirectory directory;
    // A directory under the file's name makes the opening fail.
    std::filesystem::create_directory(directory.Path() / RunStatistics::c_FileName);
    std::string error;
    EXPECT_FALSE(ARun().AppendTo(directory.Path(), error));
    EXPECT_NE(error.find(RunStatistics::c_FileName), std::string::npos) << error;
}

TEST(RunStatisticsViewTest, RowsSayEveryNumberWithEachWeaponUnderTheTotal) {
    const std::vector<game::RunStatisticsView::Row> rows = game::RunStatisticsView::RowsFor(ARun());
    std::ostringstream text;
    for (const auto& row : rows) text << row.caption << '=' << row.value << ';';
    // 131.5 s is 2 x 60 + 11 with the fraction dropped, and 299.4 coins show as 299. The two
    // spaces before a weapon are part of its caption.
    EXPECT_EQ(text.str(),
              "Run time=02:11;Level reached=12;Monsters doused=250;Fires put out=405;Damage dealt=9466;  Hose=9000;"
              "  Sprinkler=466;Damage taken=180;Coins gained=299;Civilians rescued=3;");
}

TEST(RunStatisticsViewTest, BelowTheEndPanelsBigNumbersTheirRowsAreLeftOut) {
    // With true, the rows for monsters, coins and civilians are left out and the other seven keep
    // their order.
    const std::vector<game::RunStatisticsView::Row> rows = game::RunStatisticsView::RowsFor(ARun(), true);
    std::ostringstream text;
    for (const auto& row : rows) text << row.caption << '=' << row.value << ';';
    EXPECT_EQ(text.str(),
              "Run time=02:11;Level reached=12;Fires put out=405;Damage dealt=9466;  Hose=9000;  Sprinkler=466;"
              "Damage taken=180;");
}

}  // namespace
