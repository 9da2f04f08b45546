/*
 * Checks a table that says once how the fields of a JSON object fill the members of a struct, with
 * ranges and conditions for each. MachineFields builds the sample table, and a list of cases pairs
 * JSON texts with the messages they must give. JsonReader parses the text, the table reads its
 * root into a Machine, and faults are collected in the reader instead of ending the read. The last
 * two tests look at the filled record itself and at using one table for several reads.
 */
#include "game/data/FieldTable.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/CaseName.h"

namespace {

using game::FieldTable;
using game::JsonReader;
using game::NumberRange;

struct Part {
    std::string label;
    int count = 0;
};

// The starting values matter: a field that is left out or wrong leaves its member at them.
struct Machine {
    std::string name = "unnamed";
    std::string namePath;
    float speed = 1.0f;
    float radius = 0.5f;
    float scale = 0.0f;
    bool wheeled = false;
    float wheelSize = 0.0f;
    int index = 0;
    float price = 0.0f;
    std::vector<Part> parts;
    Part engine;
};

// Built on the first call and then shared by the tests, so a read must leave nothing behind in it.
const FieldTable<Machine>& MachineFields() {
    // Calls such as Optional, OnlyWhen and Require belong to the field named just before them, so
    // moving one changes its meaning. The order of the fields counts as well: the default for
    // scale needs radius, wheel_size needs wheeled, and the limit on price needs speed, each of
    // them read earlier. Faults come out in this order too.
    static const auto c_Fields = FieldTable<Machine>()
        .Text("name", &Machine::name)
        .KeepPath(&Machine::namePath)
        .Number("speed", &Machine::speed, NumberRange::Above(0.0f))
        .Number("radius", &Machine::radius, NumberRange::AboveUpTo(0.0f, 2.0f))
        .Number("scale", &Machine::scale, NumberRange::Between(0.5f, 4.0f))
        .Optional([](Machine& m) { m.scale = m.radius * 2.0f; })
        .Boolean("wheeled", &Machine::wheeled)
        .Number("wheel_size", &Machine::wheelSize, NumberRange::Above(0.0f))
        .OnlyWhen([](const Machine& m) { return m.wheeled; })
        .Number("price", &Machine::price, NumberRange::AtLeast(0.0f))
        .OptionalWhen([](const Machine& m) { return m.name == "prototype"; })
        .Require([](const Machine& m) { return m.price <= m.speed * 100.0f; }, "must not be above 100 per unit of speed")
        .List("parts", &Machine::parts,
              FieldTable<Part>().Text("label", &Part::label).WholeNumber("count", &Part::count, 1))
        .Optional()
        .Object("engine", &Machine::engine, FieldTable<Part>().Text("label", &Part::label).Optional())
        .Optional()
        .Check([](const game::JsonEntry& object, Machine& m) {
            // Sees the whole record, so it can judge the list after its entries are read. The
            // report names no field, just the file.
            if (m.parts.size() > 2) object.Report("has more than 2 parts");
        });
    return c_Fields;
}

struct ReadCase {
    const char* name;
    const char* json;
    std::vector<std::string> problems;  // in the order reported
};

// Unknown fields are reported before the faults of known ones. A radius of 3 breaks the upper
// bound and gets the whole range as its message, while 0 breaks the open lower bound and gets ">
// 0". Without wheels, wheel_size is unknown; with wheels it is required. A price of 101 is above
// 100 x the speed of 1. List places count from 0, and an entry that is no object, such as the 5,
// doesn't stop the reading of the next.
const ReadCase c_ReadCases[] = {
    {"AllThere", R"({"name": "cart", "speed": 2, "radius": 1, "scale": 3, "wheeled": true, "wheel_size": 0.3,
                     "price": 150, "parts": [{"label": "axle", "count": 2}], "engine": {"label": "v2"}})",
     {}},
    {"RequiredLeftOutAndUnknownAdded", R"({"name": "cart", "sped": 2, "radius": 1, "wheeled": false, "price": 1})",
     {"machine.json: unknown field 'sped'", "machine.json: speed: is missing"}},
    {"NumbersOutsideTheirRanges",
     R"({"name": "cart", "speed": 0, "radius": 3, "scale": "big", "wheeled": false, "price": -1})",
     {"machine.json: speed: must be a number > 0", "machine.json: radius: must be a number from 0 to 2",
      "machine.json: scale: must be a number from 0.5 to 4", "machine.json: price: must be a number >= 0"}},
    {"AnOpenLowerBoundIsNamed", R"({"name": "cart", "speed": 1, "radius": 0, "wheeled": false, "price": 1})",
     {"machine.json: radius: must be a number > 0"}},
    {"AFieldThatBelongsToOtherRecords",
     R"({"name": "sled", "speed": 1, "radius": 1, "wheeled": false, "wheel_size": 1, "price": 1})",
     {"machine.json: unknown field 'wheel_size'"}},
    {"AFieldTheseRecordsNeed", R"({"name": "cart", "speed": 1, "radius": 1, "wheeled": true, "price": 1})",
     {"machine.json: wheel_size: is missing"}},
    {"LeftOutWhereItMayBe", R"({"name": "prototype", "speed": 1, "radius": 1, "wheeled": false})", {}},
    {"ARequirementAcrossFields", R"({"name": "cart", "speed": 1, "radius": 1, "wheeled": false, "price": 101})",
     {"machine.json: price: must not be above 100 per unit of speed"}},
    {"ListEntriesAndObjectsNameTheirPlace",
     R"({"name": "cart", "speed": 1, "radius": 1, "wheeled": false, "price": 1,
         "parts": [{"label": "axle", "count": 0}, 5, {"label": ""}], "engine": {"label": "v2", "fuel": 3}})",
     {"machine.json: parts[0].count: must be a whole number >= 1", "machine.json: parts[1]: must be an object",
      "machine.json: parts[2].label: must be a non-empty text", "machine.json: parts[2].count: is missing",
      "machine.json: engine: unknown field 'fuel'"}},
    {"ACheckOfTheWholeRecord",
     R"({"name": "cart", "speed": 1, "radius": 1, "wheeled": false, "price": 1,
         "parts": [{"label": "a", "count": 1}, {"label": "b", "count": 1}, {"label": "c", "count": 1}]})",
     {"machine.json: has more than 2 parts"}},
    {"NotAnObject", R"([1, 2])", {"machine.json: must be an object"}},
};

class FieldTableRead : public ::testing::TestWithParam<ReadCase> {};

TEST_P(FieldTableRead, ReportsEveryFaultAndNamesWhereItIs) {
    JsonReader reader("machine.json");
    // Parsing asks only for valid JSON. Even the array of the last case passes here; Read is what
    // reports that it is no object.
    ASSERT_TRUE(reader.Parse(GetParam().json));
    // The record is dropped, since these cases are about the reported faults.
    MachineFields().Read(reader.Root());
    std::vector<std::string> messages;
    for (const game::DataProblem& problem : reader.Problems()) messages.push_back(problem.Message());
    // Compares the whole list, so an extra message, a missing one or a different order fails.
    EXPECT_EQ(messages, GetParam().problems);
}

INSTANTIATE_TEST_SUITE_P(Files, FieldTableRead, ::testing::ValuesIn(c_ReadCases), testsupport::CaseName());

TEST(FieldTableTest, FillsTheRecordAndKeepsWhatIsLeftOutOrWrong) {
    JsonReader reader("machine.json");
    // Three things to watch: speed is below its range, while scale and engine are left out.
    ASSERT_TRUE(reader.Parse(R"({"name": "cart", "speed": -4, "radius": 1.5, "wheeled": true, "wheel_size": 0.25,
                                 "price": 3, "parts": [{"label": "axle", "count": 2}]})"));
    const Machine machine = MachineFields().Read(reader.Root());
    EXPECT_EQ(machine.name, "cart");
    // The path is where the name stood in the JSON, without the file name that starts a message.
    EXPECT_EQ(machine.namePath, "name");
    EXPECT_FLOAT_EQ(machine.speed, 1.0f) << "a wrong value leaves the member as it was";
    // Twice the radius of 1.5.
    EXPECT_FLOAT_EQ(machine.scale, 3.0f) << "a field left out is filled from the others";
    EXPECT_TRUE(machine.wheeled);
    EXPECT_FLOAT_EQ(machine.wheelSize, 0.25f);
    ASSERT_EQ(machine.parts.size(), 1u);
    EXPECT_EQ(machine.parts[0].label, "axle");
    EXPECT_EQ(machine.parts[0].count, 2);
    // An optional object that is left out keeps its empty label.
    EXPECT_EQ(machine.engine.label, "");
}

TEST(FieldTableTest, ATableReadsManyRecordsAlike) {
    // one static table serves every read: nothing of one record stays behind for the next
    JsonReader first("a.json");
    ASSERT_TRUE(first.Parse(R"({"name": "one", "speed": 1, "radius": 1, "wheeled": false, "price": 1,
                                "parts": [{"label": "a", "count": 1}]})"));
    JsonReader second("b.json");
    ASSERT_TRUE(second.Parse(R"({"name": "two", "speed": 1, "radius": 1, "wheeled": false, "price": 1})"));
    // The record with a part is read first. If the table held on to its list, the second record
    // would show that part as well.
    EXPECT_EQ(MachineFields().Read(first.Root()).parts.size(), 1u);
    const Machine two = MachineFields().Read(second.Root());
    EXPECT_TRUE(two.parts.empty());
    // Faults belong to each reader, not to the table they share.
    EXPECT_FALSE(first.HasProblems());
    EXPECT_FALSE(second.HasProblems());
}

}  // namespace
