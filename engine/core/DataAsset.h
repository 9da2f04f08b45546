#pragma once

#include <memory>
#include <string>
#include <typeinfo>
#include <unordered_map>

#include "engine/core/Log.h"

namespace engine {

// A named piece of shared data (a variable, a table, an upgrade) that outlives scenes.
class DataAsset {
public:
    explicit DataAsset(std::string name) : name_(std::move(name)) {}
    virtual ~DataAsset() = default;
    DataAsset(const DataAsset&) = delete;
    DataAsset& operator=(const DataAsset&) = delete;

    const std::string& Name() const { return name_; }

private:
    std::string name_;
};

// Holds the data assets by name for as long as the engine runs.
class AssetRegistry {
public:
    template <class T, class... A>
    T& Create(const std::string& name, A&&... args) {
        auto asset = std::make_unique<T>(name, std::forward<A>(args)...);
        T& ref = *asset;
        if (assets_.count(name)) Log::Warning("[AssetRegistry] Asset '{}' replaced", name);
        assets_[name] = std::move(asset);
        return ref;
    }

    // The asset of that name and type, or nullptr with an error line.
    template <class T>
    T* Get(const std::string& name) const {
        auto it = assets_.find(name);
        if (it == assets_.end()) {
            Log::Error("[AssetRegistry] No asset named '{}'", name);
            return nullptr;
        }
        T* typed = dynamic_cast<T*>(it->second.get());
        if (!typed) Log::Error("[AssetRegistry] Asset '{}' is not a {}", name, typeid(T).name());
        return typed;
    }

    template <class T>
    T* Find(const std::string& name) const {
        auto it = assets_.find(name);
        return it == assets_.end() ? nullptr : dynamic_cast<T*>(it->second.get());
    }

    bool Contains(const std::string& name) const { return assets_.count(name) > 0; }
    template <class F>
    void ForEach(F&& visit) const {
        for (const auto& [name, asset] : assets_) visit(*asset);
    }
    size_t Count() const { return assets_.size(); }
    void Clear() { assets_.clear(); }

private:
    std::unordered_map<std::string, std::unique_ptr<DataAsset>> assets_;
};

}  // namespace engine
