#pragma once

#include <fmt/format.h>

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "game/data/JsonReader.h"
#include "game/data/NumberRange.h"

namespace game {

// The fields of one kind of object in a data file, each key named once: the key, the member it
// fills and what it accepts. Read() refuses keys outside the table ("unknown field 'x'"), reports
// a required field that is left out ("is missing") and every value that is wrong, each through the
// reader as "file: entry: problem", and leaves the member of a wrong or missing field as it was,
// so that one pass reports every fault of a file. Fields are read in the order of the table.
//
//   static const auto c_Fields = FieldTable<CoinTuning>()
//       .Number("pickup_radius", &CoinTuning::pickupRadius, NumberRange::Between(0.1f, 5.0f))
//       .Number("rotation_speed", &CoinTuning::rotationSpeed);
//   c_Fields.Read(entry, coin);
//
// Optional, OptionalWhen, OnlyWhen, Require and KeepPath change the field added just before them.
template <class Record>
class FieldTable {
public:
    // Reads a field that is there into the record; true when it took a value.
    using FieldReader = std::function<bool(const JsonEntry& field, Record& record)>;
    using Predicate = std::function<bool(const Record&)>;
    using RecordCheck = std::function<void(const JsonEntry& object, Record& record)>;

    FieldTable& Number(std::string_view key, float Record::*member, NumberRange range = NumberRange::Any()) {
        return Custom(key, [member, range](const JsonEntry& field, Record& record) {
            return Take(field.NumberIn(range), record.*member);
        });
    }
    FieldTable& WholeNumber(std::string_view key, int Record::*member, int min = 0) {
        return Custom(key, [member, min](const JsonEntry& field, Record& record) {
            return Take(field.WholeNumberAtLeast(min), record.*member);
        });
    }
    // A non-empty text, or any text with `allowEmpty`.
    FieldTable& Text(std::string_view key, std::string Record::*member, bool allowEmpty = false) {
        return Custom(key, [member, allowEmpty](const JsonEntry& field, Record& record) {
            return Take(field.Text(allowEmpty), record.*member);
        });
    }
    FieldTable& Boolean(std::string_view key, bool Record::*member) {
        return Custom(key, [member](const JsonEntry& field, Record& record) {
            return Take(field.Boolean(), record.*member);
        });
    }
    // A value with a reader of its own (a colour, a vector, a name out of a list): `read` answers
    // std::optional<T> and reports what is wrong.
    template <class T, class ReadValue>
    FieldTable& Value(std::string_view key, T Record::*member, ReadValue read) {
        return Custom(key, [member, read](const JsonEntry& field, Record& record) {
            return Take(std::optional<T>(read(field)), record.*member);
        });
    }
    // An object with fields of its own.
    template <class Sub>
    FieldTable& Object(std::string_view key, Sub Record::*member, FieldTable<Sub> fields) {
        return Custom(key, [member, fields = std::move(fields)](const JsonEntry& field, Record& record) {
            return fields.Read(field, record.*member);
        });
    }
    template <class Sub>
    FieldTable& Object(std::string_view key, std::optional<Sub> Record::*member, FieldTable<Sub> fields) {
        return Custom(key, [member, fields = std::move(fields)](const JsonEntry& field, Record& record) {
            Sub value;
            if (!fields.Read(field, value)) return false;
            record.*member = std::move(value);
            return true;
        });
    }
    // A list of objects, each read with `fields` and appended; an entry that is not an object is
    // reported and left out.
    template <class Sub>
    FieldTable& List(std::string_view key, std::vector<Sub> Record::*member, FieldTable<Sub> fields,
                     size_t minCount = 0) {
        return Custom(key, [member, fields = std::move(fields), minCount](const JsonEntry& field, Record& record) {
            for (const JsonEntry& item : field.Items(minCount)) {
                Sub element;
                if (fields.Read(item, element)) (record.*member).push_back(std::move(element));
            }
            return field.IsList();
        });
    }
    // A field read by a step of its own.
    FieldTable& Custom(std::string_view key, FieldReader read) {
        Field& field = fields_.emplace_back();
        field.key = key;
        field.read = std::move(read);
        keys_.push_back(key);
        return *this;
    }

    // The field may be left out; `whenLeftOut` then fills the member (it keeps its value without).
    FieldTable& Optional(std::function<void(Record&)> whenLeftOut = {}) {
        Last().optional = true;
        Last().whenLeftOut = std::move(whenLeftOut);
        return *this;
    }
    // The field may be left out of records for which `mayBeLeftOut` holds (given the fields before it).
    FieldTable& OptionalWhen(Predicate mayBeLeftOut) {
        Last().optionalWhen = std::move(mayBeLeftOut);
        return *this;
    }
    // The field belongs only to records for which `belongs` holds (given the fields before it); in
    // any other it is an unknown field.
    FieldTable& OnlyWhen(Predicate belongs) {
        Last().onlyWhen = std::move(belongs);
        return *this;
    }
    // Once the field is read, the record must satisfy `holds`; otherwise `problem` is reported at it.
    FieldTable& Require(Predicate holds, std::string problem) {
        Last().requirements.push_back(Requirement{std::move(holds), std::move(problem)});
        return *this;
    }
    // Keeps where the field stands in the file ("stages[1].name"), for reports made later.
    FieldTable& KeepPath(std::string Record::*path) {
        Last().keepPath = [path](Record& record, const std::string& where) { record.*path = where; };
        return *this;
    }
    // A check of the whole record once its fields are read (fields that depend on each other).
    FieldTable& Check(RecordCheck check) {
        checks_.push_back(std::move(check));
        return *this;
    }

    // Reads `entry` into `record`. False when there is no object to read (left out, reported by
    // whoever asked for it, or not an object, reported here).
    bool Read(const JsonEntry& entry, Record& record) const {
        if (!entry.ExpectObject(keys_)) return false;
        for (const Field& field : fields_) ReadField(entry, field, record);
        for (const RecordCheck& check : checks_) check(entry, record);
        return true;
    }
    Record Read(const JsonEntry& entry) const {
        Record record;
        Read(entry, record);
        return record;
    }

private:
    struct Requirement {
        Predicate holds;
        std::string problem;
    };
    struct Field {
        std::string_view key;
        FieldReader read;
        bool optional = false;
        std::function<void(Record&)> whenLeftOut;
        Predicate optionalWhen;
        Predicate onlyWhen;
        std::vector<Requirement> requirements;
        std::function<void(Record&, const std::string&)> keepPath;
    };

    template <class T, class Member>
    static bool Take(std::optional<T> value, Member& member) {
        if (!value) return false;
        member = std::move(*value);
        return true;
    }

    Field& Last() { return fields_.back(); }

    static void ReadField(const JsonEntry& entry, const Field& field, Record& record) {
        JsonEntry value = entry.OptionalField(field.key);
        if (field.onlyWhen && !field.onlyWhen(record)) {
            if (value.Exists()) entry.Report(fmt::format("unknown field '{}'", field.key));
            return;
        }
        if (!value.Exists()) {
            if (field.optional || (field.optionalWhen && field.optionalWhen(record))) {
                if (field.whenLeftOut) field.whenLeftOut(record);
            } else {
                value.Report("is missing");
            }
            return;
        }
        if (field.keepPath) field.keepPath(record, value.Path());
        if (!field.read(value, record)) return;
        for (const Requirement& requirement : field.requirements) {
            if (requirement.holds(record)) continue;
            value.Report(requirement.problem);
            return;
        }
    }

    std::vector<Field> fields_;
    std::vector<std::string_view> keys_;
    std::vector<RecordCheck> checks_;
};

}  // namespace game
