#pragma once

#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

using SubscriptionId = uint64_t;

// A multicast list of callbacks. Raise walks a snapshot of the list, so a callback that
// subscribes or unsubscribes (itself or another) never makes the raise skip or repeat anyone;
// a handler unsubscribed by an earlier one of the same raise is not called any more.
// Handlers of scene objects that have since been deleted are dropped instead of being called.
template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    SubscriptionId Subscribe(Handler handler) {
        auto entry = std::make_shared<Entry>();
        entry->id = ++nextId_;
        entry->handler = std::move(handler);
        entries_.push_back(entry);
        return entry->id;
    }

    template <class T>
    void Subscribe(T* owner, void (T::*method)(Args...)) {
        auto entry = std::make_shared<Entry>();
        entry->id = ++nextId_;
        entry->owner = owner;
        entry->key = KeyOf(method);
        if constexpr (std::is_base_of_v<Object, T>) {
            entry->alive = Ref<Object>(static_cast<Object*>(owner));
            entry->tracksOwner = true;
        }
        entry->handler = [owner, method](Args... args) { (owner->*method)(args...); };
        entries_.push_back(entry);
    }

    // Removes the most recent subscription of this owner's method, as a delegate removal does.
    template <class T>
    void Unsubscribe(T* owner, void (T::*method)(Args...)) {
        const MethodKey key = KeyOf(method);
        for (auto it = entries_.rbegin(); it != entries_.rend(); ++it) {
            if ((*it)->owner == owner && (*it)->key == key) {
                (*it)->removed = true;
                entries_.erase(std::next(it).base());
                return;
            }
        }
    }

    void Unsubscribe(SubscriptionId id) {
        for (auto it = entries_.begin(); it != entries_.end(); ++it) {
            if ((*it)->id == id) {
                (*it)->removed = true;
                entries_.erase(it);
                return;
            }
        }
    }

    void Raise(Args... args) {
        if (entries_.empty()) return;
        auto snapshot = entries_;
        bool sawDead = false;
        for (auto& entry : snapshot) {
            if (entry->removed) continue;  // unsubscribed by an earlier handler of this raise
            if (entry->tracksOwner && !entry->alive.GetEvenIfDestroying()) {
                sawDead = true;
                continue;
            }
            entry->handler(args...);
        }
        if (sawDead) DropDeadOwners();
    }

    size_t SubscriberCount() const { return entries_.size(); }
    void Clear() { entries_.clear(); }

private:
    struct MethodKey {
        unsigned char bytes[sizeof(void (Object::*)())] = {};
        bool operator==(const MethodKey& other) const { return std::memcmp(bytes, other.bytes, sizeof(bytes)) == 0; }
    };
    struct Entry {
        SubscriptionId id = 0;
        const void* owner = nullptr;
        MethodKey key;
        bool tracksOwner = false;
        Ref<Object> alive;
        bool removed = false;
        Handler handler;
    };

    template <class M>
    static MethodKey KeyOf(M method) {
        static_assert(sizeof(M) <= sizeof(MethodKey::bytes));
        MethodKey key;
        std::memcpy(key.bytes, &method, sizeof(M));
        return key;
    }

    void DropDeadOwners() {
        std::erase_if(entries_, [](const std::shared_ptr<Entry>& e) {
            return e->tracksOwner && !e->alive.GetEvenIfDestroying();
        });
    }

    std::vector<std::shared_ptr<Entry>> entries_;
    SubscriptionId nextId_ = 0;
};

}  // namespace engine
