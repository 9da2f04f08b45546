/*
 * Stores animation parameters under integer ids, with one table of names shared by all Animators
 * in the process. StringToHash fills the table, and SetTrigger reads it through NameOf to keep a
 * readable history. Setting a trigger twice before it is consumed leaves one trigger but two
 * history entries.
 */
#include "engine/presentation/Animator.h"

#include <fmt/format.h>

namespace engine {

namespace {
std::unordered_map<int, std::string>& NamesById() {
    static std::unordered_map<int, std::string> names;
    return names;
}
}  // namespace

int Animator::StringToHash(std::string_view name) {
    // 32-bit FNV-1a: stable across runs and platforms
    uint32_t hash = 2166136261u;
    // Unsigned bytes keep characters above 127 from sign-extending, which would change the id
    // where char is signed.
    for (unsigned char c : name) {
        hash ^= c;
        hash *= 16777619u;
    }
    const int id = static_cast<int>(hash);
    auto& names = NamesById();
    // When two names share a hash, the first one remains the name shown.
    if (names.find(id) == names.end()) names.emplace(id, std::string(name));
    return id;
}

std::string Animator::NameOf(int id) {
    auto& names = NamesById();
    auto it = names.find(id);
    return it == names.end() ? fmt::format("#{}", id) : it->second;
}

float Animator::GetFloat(int id) const {
    auto it = floats_.find(id);
    return it == floats_.end() ? 0.0f : it->second;
}

bool Animator::GetBool(int id) const {
    auto it = bools_.find(id);
    return it != bools_.end() && it->second;
}

void Animator::SetTrigger(int id) {
    triggers_[id] = true;
    triggerHistory_.push_back(NameOf(id));
}

void Animator::ResetTrigger(int id) { triggers_.erase(id); }

bool Animator::IsTriggerSet(int id) const {
    auto it = triggers_.find(id);
    return it != triggers_.end() && it->second;
}

bool Animator::ConsumeTrigger(int id) {
    auto it = triggers_.find(id);
    if (it == triggers_.end()) return false;
    triggers_.erase(it);
    return true;
}

}  // namespace engine
