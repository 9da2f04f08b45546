/*
 * Scans JSON text by hand before handing it to nlohmann's parser, and reports failures as text
 * instead of exceptions. Both Parse overloads share one template, so sorted and insertion-ordered
 * documents pass the same checks.
 */
#include "engine/platform/JsonInput.h"

#include <fmt/format.h>

namespace engine {

namespace {

// nlohmann's messages start with "[json.exception.parse_error.101] "; the reader needs the rest.
std::string WithoutExceptionTag(const char* what) {
    std::string_view text(what);
    if (!text.empty() && text.front() == '[') {
        auto end = text.find("] ");
        if (end != std::string_view::npos) text.remove_prefix(end + 2);
    }
    return std::string(text);
}

// On failure `document` keeps its former value, since the assignment happens only after a complete
// parse.
template <class Json>
bool ParseChecked(std::string_view text, Json& document, std::string& problem) {
    problem = JsonInput::CheckText(text);
    if (!problem.empty()) return false;
    try {
        document = Json::parse(text.begin(), text.end());
    } catch (const nlohmann::json::exception& e) {
        problem = "not valid JSON: " + WithoutExceptionTag(e.what());
        return false;
    }
    return true;
}

}  // namespace

// One pass over the bytes, without recursion, so deep nesting can't exhaust the stack here.
// Columns count bytes from 1: a NUL right after {"a":1} is at index 7, thus column 8.
std::string JsonInput::CheckText(std::string_view text) {
    int depth = 0;
    bool inString = false;
    bool escaped = false;
    size_t line = 1;
    size_t lineStart = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\0')
            return fmt::format("not valid JSON: a NUL byte at line {}, column {}", line, i - lineStart + 1);
        if (c == '\n') {
            ++line;
            lineStart = i + 1;
        }
        if (inString) {
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inString = false;
            continue;
        }
        if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            // The 64th open level passes and the 65th is refused.
            if (++depth > c_MaxDepth)
                return fmt::format("nested deeper than {} levels of lists and objects at line {}, column {}", c_MaxDepth,
                                   line, i - lineStart + 1);
        } else if ((c == ']' || c == '}') && depth > 0) {
            --depth;  // a bracket that closes nothing is the parser's to report
        }
    }
    return {};
}

bool JsonInput::Parse(std::string_view text, nlohmann::json& document, std::string& problem) {
    return ParseChecked(text, document, problem);
}

bool JsonInput::Parse(std::string_view text, nlohmann::ordered_json& document, std::string& problem) {
    return ParseChecked(text, document, problem);
}

}  // namespace engine
