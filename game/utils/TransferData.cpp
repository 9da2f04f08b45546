/*
 * Keeps a single map from keys to variants that the typed setters fill and the typed getters read
 * back. Every access goes through Data(), which builds the map on first use and registers
 * DeleteAll with ProcessState. The getters share the template Get, where both a missing key and a
 * type mismatch end in the caller's default. Types are not converted, so a value written with
 * SetFloat cannot be read through GetDouble.
 */
#include "game/utils/TransferData.h"

#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"

namespace game {

namespace {

template <class T>
constexpr const char* TypeName() {
    if constexpr (std::is_same_v<T, int>) return "int";
    if constexpr (std::is_same_v<T, float>) return "float";
    if constexpr (std::is_same_v<T, double>) return "double";
    if constexpr (std::is_same_v<T, std::string>) return "string";
    if constexpr (std::is_same_v<T, bool>) return "bool";
    return "value";
}

// The index is the variant's own, so the names must keep the order of the alternatives in Value: 1
// is float, 3 is string. An index beyond the table gives "value".
const char* HeldTypeName(size_t index) {
    constexpr const char* names[] = {"int", "float", "double", "string", "bool"};
    return index < std::size(names) ? names[index] : "value";
}

}  // namespace

std::unordered_map<std::string, TransferData::Value>& TransferData::Data() {
    static std::unordered_map<std::string, Value> data;
    // A function-local static is initialised once, so DeleteAll is registered a single time
    // however often Data() is called.
    static const bool registered = (engine::ProcessState::Register(&TransferData::DeleteAll), true);
    (void)registered;
    return data;
}

template <class T>
T TransferData::Get(const std::string& key, T defaultValue) {
    auto& data = Data();
    auto it = data.find(key);
    if (it == data.end()) return defaultValue;
    if (const T* value = std::get_if<T>(&it->second)) return *value;
    engine::Log::Error("[TransferData] Key '{}' holds a {} value but was read as {}", key,
                       HeldTypeName(it->second.index()), TypeName<T>());
    return defaultValue;
}

int TransferData::GetInt(const std::string& key, int defaultValue) { return Get<int>(key, defaultValue); }
float TransferData::GetFloat(const std::string& key, float defaultValue) { return Get<float>(key, defaultValue); }
double TransferData::GetDouble(const std::string& key, double defaultValue) { return Get<double>(key, defaultValue); }
std::string TransferData::GetString(const std::string& key, const std::string& defaultValue) {
    return Get<std::string>(key, defaultValue);
}
bool TransferData::GetBool(const std::string& key, bool defaultValue) { return Get<bool>(key, defaultValue); }

// Assignment through operator[] adds a missing key and replaces an old value together with its
// type: SetInt over a string leaves an int.
void TransferData::SetInt(const std::string& key, int value) { Data()[key] = value; }
void TransferData::SetFloat(const std::string& key, float value) { Data()[key] = value; }
void TransferData::SetDouble(const std::string& key, double value) { Data()[key] = value; }
void TransferData::SetString(const std::string& key, std::string value) { Data()[key] = std::move(value); }
void TransferData::SetBool(const std::string& key, bool value) { Data()[key] = value; }

bool TransferData::HasKey(const std::string& key) { return Data().count(key) > 0; }
void TransferData::DeleteKey(const std::string& key) { Data().erase(key); }
void TransferData::DeleteAll() { Data().clear(); }

}  // namespace game
