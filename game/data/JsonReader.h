#pragma once

#include <filesystem>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "game/data/DataProblem.h"
#include "game/data/NumberRange.h"

namespace game {

class JsonReader;

// One place in a parsed data file, with its path from the top ("stages[1].waves[3]"). Every read
// that finds something wrong records a problem naming the file, this path and what was expected,
// and answers nothing, so a reader goes on and reports every fault of the file in one go.
// An entry that does not exist (a missing field) answers nothing without a second report.
class JsonEntry {
public:
    JsonEntry(JsonReader& reader, const nlohmann::json* value, std::string path)
        : reader_(&reader), value_(value), path_(std::move(path)) {}

    bool Exists() const { return value_ != nullptr; }
    bool IsObject() const { return value_ && value_->is_object(); }
    bool IsList() const { return value_ && value_->is_array(); }
    const std::string& Path() const { return path_; }
    void Report(std::string problem) const;
    JsonReader& Reader() const { return *reader_; }

    // True for an object; reports "must be an object" otherwise, and each field whose name is not
    // among `knownFields` as "unknown field 'x'" (a misspelt optional field would go unseen).
    bool ExpectObject(std::span<const std::string_view> knownFields) const;
    bool ExpectObject(std::initializer_list<std::string_view> knownFields) const {
        return ExpectObject(std::span<const std::string_view>(knownFields.begin(), knownFields.size()));
    }
    // A field that must be there ("is missing" otherwise).
    JsonEntry Field(std::string_view key) const;
    // A field that may be left out: check Exists() on the answer.
    JsonEntry OptionalField(std::string_view key) const;
    // The fields of an object in file order; reports "must be an object" for anything else.
    std::vector<std::pair<std::string, JsonEntry>> Fields() const;

    // The entries of a list; reports "must be a list" or "must hold at least N entries".
    std::vector<JsonEntry> Items(size_t minCount = 0) const;

    // A number that `range` takes; reports what the range asks for otherwise.
    std::optional<float> NumberIn(const NumberRange& range) const;
    std::optional<float> Number() const { return NumberIn(NumberRange::Any()); }
    std::optional<float> NumberAtLeast(float min) const { return NumberIn(NumberRange::AtLeast(min)); }
    std::optional<float> NumberAbove(float bound) const { return NumberIn(NumberRange::Above(bound)); }
    std::optional<int> WholeNumberAtLeast(int min) const;   // "must be a whole number >= min"
    // "must be a non-empty text", or "must be a text" when an empty one will do
    std::optional<std::string> Text(bool allowEmpty = false) const;
    std::optional<bool> Boolean() const;                    // "must be true or false"

private:
    std::optional<double> FiniteNumber() const;

    JsonReader* reader_;
    const nlohmann::json* value_;
    std::string path_;
};

// Reads one data file and collects what is wrong with it. `fileName` is the name shown in the
// messages ("assets/stages.json").
class JsonReader {
public:
    explicit JsonReader(std::string fileName) : fileName_(std::move(fileName)) {}
    JsonReader(const JsonReader&) = delete;
    JsonReader& operator=(const JsonReader&) = delete;

    // False (with the problem recorded) when the file can't be read or is not valid JSON.
    bool ReadFile(const std::filesystem::path& path);
    bool Parse(std::string_view text);

    // The top of the document; an entry that does not exist until a parse succeeded.
    JsonEntry Root();

    void Report(std::string entry, std::string problem);
    const std::string& FileName() const { return fileName_; }
    const std::vector<DataProblem>& Problems() const { return problems_; }
    bool HasProblems() const { return !problems_.empty(); }

private:
    std::string fileName_;
    nlohmann::json document_;
    bool parsed_ = false;
    std::vector<DataProblem> problems_;
};

}  // namespace game
