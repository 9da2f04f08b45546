#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace engine {

// The one way JSON from outside the program is parsed: data files, stored files, the remote
// configuration. Before a tree is built the text is checked for what the parser would not stop
// at: lists and objects nested so deep that building, copying or freeing the tree would run out
// of stack, and NUL bytes (the parser takes one for the end of the text and would accept valid
// JSON followed by a NUL and anything at all).
class JsonInput {
public:
    // Deeper than any file of the game nests (settings: 2 levels, stages: 5).
    static constexpr int c_MaxDepth = 64;

    // True with the document; false with `problem` completing "<the file> is ...", such as
    // "not valid JSON: a NUL byte at line 1, column 14".
    static bool Parse(std::string_view text, nlohmann::json& document, std::string& problem);
    static bool Parse(std::string_view text, nlohmann::ordered_json& document, std::string& problem);

    // The problem that keeps `text` from being parsed safely, or an empty text when there is none.
    static std::string CheckText(std::string_view text);
};

}  // namespace engine
