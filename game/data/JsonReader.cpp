/*
 * Turns a JSON file into typed values while gathering its faults instead of stopping at the first.
 * ReadFile passes the text to Parse, which fills the document that Root and the entries below it
 * point into, so the reader must outlive its entries and must not parse again while they are in
 * use. Faults noted by entries end up in the reader's one problem list, each with its path.
 */
#include "game/data/JsonReader.h"

#include <fmt/format.h>

#include <cmath>
#include <limits>

#include "engine/platform/JsonInput.h"
#include "engine/platform/TextFile.h"

namespace game {

namespace {

// At the top the path is empty, so the key stands alone: "stages", not ".stages"; below it,
// "stages[0]" and "waves" give "stages[0].waves".
std::string Join(const std::string& path, std::string_view key) {
    if (path.empty()) return std::string(key);
    std::string joined = path;
    joined += '.';
    joined += key;
    return joined;
}

// The messages start with the file's name, so the reader's own reason drops the path it names.
std::string ReadProblem(const std::filesystem::path& path, const std::string& error) {
    // The prefix ends in " is ", and cutting 3 characters before its end keeps "is ": "a.json is
    // empty" becomes "is empty".
    const std::string prefix = path.string() + " is ";
    if (error.starts_with(prefix)) {
        std::string problem = error.substr(prefix.size() - 3);
        return problem == "is not a regular file" ? "is not a file" : problem;
    }
    // Otherwise only the part after the last ": " is kept, so "x: y: denied" gives "can't be read
    // (denied)"; without a colon the whole error is shown.
    const auto reason = error.rfind(": ");
    return fmt::format("can't be read ({})", reason == std::string::npos ? error : error.substr(reason + 2));
}

}  // namespace

void JsonEntry::Report(std::string problem) const { reader_->Report(path_, std::move(problem)); }

bool JsonEntry::ExpectObject(std::span<const std::string_view> knownFields) const {
    if (!value_) return false;
    if (!value_->is_object()) {
        Report("must be an object");
        return false;
    }
    // Unknown fields are reported but don't change the answer, so the caller still goes on to
    // check the known ones.
    for (const auto& [key, value] : value_->items()) {
        bool known = false;
        for (std::string_view field : knownFields) known = known || field == key;
        if (!known) Report(fmt::format("unknown field '{}'", key));
    }
    return true;
}

JsonEntry JsonEntry::Field(std::string_view key) const {
    JsonEntry field = OptionalField(key);
    // Only a parent that is an object can miss a field; for an absent or wrongly typed parent this
    // adds no further report.
    if (!field.Exists() && value_ && value_->is_object()) field.Report("is missing");
    return field;
}

JsonEntry JsonEntry::OptionalField(std::string_view key) const {
    const nlohmann::json* found = nullptr;
    if (value_ && value_->is_object()) {
        auto it = value_->find(key);
        if (it != value_->end()) found = &*it;
    }
    return JsonEntry(*reader_, found, Join(path_, key));
}

std::vector<std::pair<std::string, JsonEntry>> JsonEntry::Fields() const {
    std::vector<std::pair<std::string, JsonEntry>> fields;
    if (!value_) return fields;
    if (!value_->is_object()) {
        Report("must be an object");
        return fields;
    }
    for (const auto& [key, value] : value_->items()) fields.emplace_back(key, JsonEntry(*reader_, &value, Join(path_, key)));
    return fields;
}

std::vector<JsonEntry> JsonEntry::Items(size_t minCount) const {
    std::vector<JsonEntry> items;
    if (!value_) return items;
    if (!value_->is_array()) {
        Report("must be a list");
        return items;
    }
    // A list that is too short yields no entries at all, so its items go unchecked until the count
    // is right.
    if (value_->size() < minCount) {
        Report(minCount == 1 ? std::string("must hold at least 1 entry") : fmt::format("must hold at least {} entries", minCount));
        return items;
    }
    for (size_t i = 0; i < value_->size(); ++i)
        items.emplace_back(*reader_, &(*value_)[i], fmt::format("{}[{}]", path_, i));
    return items;
}

std::optional<double> JsonEntry::FiniteNumber() const {
    if (!value_ || !value_->is_number()) return std::nullopt;
    double number = value_->get<double>();
    // Bounding by the largest float here keeps the later narrowing to float in range.
    if (!std::isfinite(number) || std::fabs(number) > std::numeric_limits<float>::max()) return std::nullopt;
    return number;
}

std::optional<float> JsonEntry::NumberIn(const NumberRange& range) const {
    if (!value_) return std::nullopt;
    auto number = FiniteNumber();
    if (!number) {
        Report(range.ForNonNumber());
        return std::nullopt;
    }
    // The range is checked on the narrowed value, the one handed out. A 0.1 in the file thus meets
    // a bound of 0.1f, though as a double it would fall just below it.
    const auto value = static_cast<float>(*number);
    if (auto problem = range.ProblemWith(value)) {
        Report(std::move(*problem));
        return std::nullopt;
    }
    return value;
}

std::optional<int> JsonEntry::WholeNumberAtLeast(int min) const {
    if (!value_) return std::nullopt;
    auto number = FiniteNumber();
    // 3.0 is as whole as 3; the file's author should not have to care how a tool wrote it
    if (!number || std::trunc(*number) != *number || *number < min ||
        *number > static_cast<double>(std::numeric_limits<int>::max())) {
        // Fractions, values below min and values above the int maximum share this message; the
        // checks come before the cast, which would be undefined for a number outside int.
        Report(fmt::format("must be a whole number >= {}", min));
        return std::nullopt;
    }
    return static_cast<int>(*number);
}

std::optional<std::string> JsonEntry::Text(bool allowEmpty) const {
    if (!value_) return std::nullopt;
    // The type is tested first because get_ref throws when the value is not a string.
    if (!value_->is_string() || (!allowEmpty && value_->get_ref<const std::string&>().empty())) {
        Report(allowEmpty ? "must be a text" : "must be a non-empty text");
        return std::nullopt;
    }
    return value_->get<std::string>();
}

std::optional<bool> JsonEntry::Boolean() const {
    if (!value_) return std::nullopt;
    if (!value_->is_boolean()) {
        Report("must be true or false");
        return std::nullopt;
    }
    return value_->get<bool>();
}

bool JsonReader::ReadFile(const std::filesystem::path& path) {
    std::string text, error;
    if (!engine::TextFile::Read(path, text, error)) {
        Report("", ReadProblem(path, error));
        return false;
    }
    return Parse(text);
}

bool JsonReader::Parse(std::string_view text) {
    std::string problem;
    parsed_ = engine::JsonInput::Parse(text, document_, problem);
    // The empty entry path marks a fault of the whole file rather than of one place in it.
    if (!parsed_) Report("", "is " + problem);
    return parsed_;
}

// After a failed parse the root has no value, so reads from it answer nothing and don't bury the
// parse error under follow-up reports.
JsonEntry JsonReader::Root() { return JsonEntry(*this, parsed_ ? &document_ : nullptr, ""); }

// Problems only accumulate: a second parse on the same reader adds to those of the first.
void JsonReader::Report(std::string entry, std::string problem) {
    problems_.push_back(DataProblem{fileName_, std::move(entry), std::move(problem)});
}

}  // namespace game
