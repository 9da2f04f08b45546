#pragma once

#include <string>
#include <unordered_map>
#include <variant>

namespace game {

// A process-wide store of typed values by key, kept in memory only (never saved) and shared
// across scene loads. A key is read with the type it was written with; reading it as another type
// logs an error naming the key and answers the default.
class TransferData {
public:
    static int GetInt(const std::string& key) { return GetInt(key, 0); }
    static int GetInt(const std::string& key, int defaultValue);
    static float GetFloat(const std::string& key) { return GetFloat(key, 0.0f); }
    static float GetFloat(const std::string& key, float defaultValue);
    static double GetDouble(const std::string& key) { return GetDouble(key, 0.0); }
    static double GetDouble(const std::string& key, double defaultValue);
    static std::string GetString(const std::string& key) { return GetString(key, std::string()); }
    static std::string GetString(const std::string& key, const std::string& defaultValue);
    static bool GetBool(const std::string& key) { return GetBool(key, false); }
    static bool GetBool(const std::string& key, bool defaultValue);

    static void SetInt(const std::string& key, int value);
    static void SetFloat(const std::string& key, float value);
    static void SetDouble(const std::string& key, double value);
    static void SetString(const std::string& key, std::string value);
    static void SetBool(const std::string& key, bool value);

    static bool HasKey(const std::string& key);
    static void DeleteKey(const std::string& key);
    static void DeleteAll();

private:
    using Value = std::variant<int, float, double, std::string, bool>;
    static std::unordered_map<std::string, Value>& Data();
    template <class T>
    static T Get(const std::string& key, T defaultValue);
};

}  // namespace game
