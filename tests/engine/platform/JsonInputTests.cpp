/*
 * Runs each text of a table through JsonInput::Parse twice, into a plain and an ordered JSON
 * document, and expects the same verdict and problem text both times. The table covers the nesting
 * limit, NUL bytes and malformed text.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/platform/JsonInput.h"

using engine::JsonInput;

namespace {

std::string Nested(int levels, const std::string& inside = "") {
    return std::string(static_cast<size_t>(levels), '[') + inside + std::string(static_cast<size_t>(levels), ']');
}

struct Case {
    // Also becomes part of the test's name, so it has to be unique and made of letters, digits and
    // underscores.
    const char* name;
    std::string text;
    const char* problem;  // nullptr: parses
};

// Without this operator GoogleTest would print a failing parameter as raw bytes.
std::ostream& operator<<(std::ostream& out, const Case& c) { return out << c.name; }

class JsonInputTest : public ::testing::TestWithParam<Case> {};

TEST_P(JsonInputTest, ParsesWhatIsSafeAndNamesWhatIsNot) {
    const Case& c = GetParam();
    nlohmann::json document;
    nlohmann::ordered_json ordered;
    std::string problem, orderedProblem;
    const bool parsed = JsonInput::Parse(c.text, document, problem);
    const bool orderedParsed = JsonInput::Parse(c.text, ordered, orderedProblem);
    EXPECT_EQ(parsed, c.problem == nullptr) << problem;
    EXPECT_EQ(orderedParsed, parsed);
    EXPECT_EQ(orderedProblem, problem);
    if (c.problem) {
        EXPECT_NE(problem.find(c.problem), std::string::npos) << problem;
    }
}

// Brackets count just outside strings, so the depth check has to follow escapes: in the backslash
// row the string is one escaped backslash and the next quote ends it, leaving 1 + 70 open
// brackets, over the limit of 64. In the first NUL row the document takes 12 characters, hence
// column 13.
INSTANTIATE_TEST_SUITE_P(
    Texts, JsonInputTest,
    ::testing::Values(
        Case{"Object", R"({"ints": {"a": 1}})", nullptr},
        Case{"SixtyFourLevels", Nested(64), nullptr},
        Case{"SixtyFiveLevels", Nested(65), "nested deeper than 64 levels of lists and objects at line 1, column 65"},
        Case{"AHundredThousandLevels", Nested(100000), "nested deeper than 64 levels"},
        Case{"DeepObjects", std::string(70, '{'), "nested deeper than 64 levels"},
        Case{"BracketsInsideATextDontCount", "[\"" + std::string(100, '[') + "\"]", nullptr},
        Case{"AnEscapedQuoteDoesNotEndTheText", R"(["\"[[[[", 1])", nullptr},
        Case{"ABackslashBeforeTheQuoteEndsTheText", "[\"\\\\\"" + std::string(70, '[') + "]", "nested deeper"},
        Case{"ClosingBracketsWithoutOpeningOnes", "]]]]", "not valid JSON"},
        Case{"NulAfterAValidDocument", std::string("{\"ints\": {}}") + '\0' + "garbage", "not valid JSON: a NUL byte at line 1, column 13"},
        Case{"NulInsideAText", std::string("{\"a\": \"x") + '\0' + "y\"}", "a NUL byte"},
        Case{"NulOnALaterLine", std::string("{\n\"a\": 1\n}") + '\0', "a NUL byte at line 3, column 2"},
        Case{"Truncated", R"({"ints": {"a": 1)", "not valid JSON: "},
        Case{"Empty", "", "not valid JSON"}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

TEST(JsonInput, AProblemDoesNotStartWithTheParsersTag) {
    nlohmann::json document;
    std::string problem;
    ASSERT_FALSE(JsonInput::Parse("{", document, problem));
    // rfind with start 0 can match at the front only, so this is a prefix test.
    EXPECT_EQ(problem.rfind("not valid JSON: parse error", 0), 0u) << problem;
}

}  // namespace
