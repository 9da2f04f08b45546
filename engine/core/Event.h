#pragma once

#include <cstdint>
#include <cstring>
#include <deque>
#include <functional>
#include <type_traits>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

using SubscriptionId = uint64_t;

namespace detail {
class EventCore;
}

// A subscription that its subscriber owns: it unsubscribes when it goes (or on Reset). It may be
// moved, and it outlives its event safely: an event that goes first leaves it empty.
class [[nodiscard]] Subscription {
public:
    Subscription() = default;
    Subscription(Subscription&& other) noexcept;
    Subscription& operator=(Subscription&& other) noexcept;
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    ~Subscription() { Reset(); }

    // Unsubscribes now; harmless when already empty.
    void Reset();
    // True while the handler is subscribed.
    bool Active() const { return core_ != nullptr; }

private:
    friend class detail::EventCore;
    Subscription(detail::EventCore* core, size_t index);

    detail::EventCore* core_ = nullptr;
    size_t index_ = 0;
};

namespace detail {

// What every Event shares whatever its arguments: the entries in subscription order, their removal
// marks and the handles that point at them. Entries are removed by marking them; the marked ones
// are swept out when no raise of this event is running, so a raise walks the list in place.
class EventCore {
public:
    EventCore() = default;
    EventCore(const EventCore&) = delete;
    EventCore& operator=(const EventCore&) = delete;

protected:
    ~EventCore();

    struct MethodKey {
        unsigned char bytes[sizeof(void (Object::*)())] = {};
        bool operator==(const MethodKey& other) const { return std::memcmp(bytes, other.bytes, sizeof(bytes)) == 0; }
    };
    using ErasedCall = void (*)();
    static constexpr uint32_t c_NoFunction = UINT32_MAX;

    struct Entry {
        ErasedCall call = nullptr;    // the typed call of Event<Args...>, stored without its type
        void* target = nullptr;       // the subscriber object, or the stored function
        const void* owner = nullptr;  // the subscriber of a method, for Unsubscribe(owner, method)
        MethodKey method;
        Ref<Object> alive;            // for subscribers that are engine objects
        bool tracksOwner = false;
        bool removed = false;
        uint32_t function = c_NoFunction;  // slot of a stored function
        SubscriptionId id = 0;
        Subscription* handle = nullptr;
    };

    size_t Add(Entry entry);
    Subscription HandleFor(size_t index) { return Subscription(this, index); }
    // Marks the entry removed and empties its handle; the sweep takes it out later.
    void Remove(size_t index);
    // Sweeps the marked entries out, keeping the order; answers the function slots they freed.
    void Sweep();
    bool CanSweep() const { return raising_ == 0 && dirty_; }

    std::vector<Entry> entries_;
    std::vector<uint32_t> freedFunctions_;  // filled by Sweep, emptied by the typed event
    size_t live_ = 0;
    uint32_t raising_ = 0;  // raises of this event running now (they may nest)
    bool dirty_ = false;
    SubscriptionId nextId_ = 0;

private:
    friend class engine::Subscription;
    void Rebind(size_t index, Subscription* handle) { entries_[index].handle = handle; }
};

}  // namespace detail

// A multicast list of callbacks, called in subscription order.
//
// A raise walks the list in place, without copying or allocating: a handler added during a raise
// is heard from the next raise on; a handler removed by an earlier one of the same raise is
// skipped; handlers of engine objects that have since been deleted are dropped, never called.
// Raises may nest.
//
// Two ways to subscribe: Subscribe/Unsubscribe, where the subscriber removes itself; or Connect,
// whose Subscription handle unsubscribes when the subscriber lets go of it.
template <class... Args>
class Event : private detail::EventCore {
public:
    using Handler = std::function<void(Args...)>;

    Event() = default;
    ~Event() = default;

    SubscriptionId Subscribe(Handler handler) { return entries_[AddFunction(std::move(handler))].id; }

    template <class T>
    void Subscribe(T* owner, void (T::*method)(Args...)) {
        AddMethod(owner, method);
    }

    [[nodiscard]] Subscription Connect(Handler handler) { return HandleFor(AddFunction(std::move(handler))); }

    template <class T>
    [[nodiscard]] Subscription Connect(T* owner, void (T::*method)(Args...)) {
        return HandleFor(AddMethod(owner, method));
    }

    // Removes the most recent subscription of this owner's method, as a delegate removal does.
    template <class T>
    void Unsubscribe(T* owner, void (T::*method)(Args...)) {
        const MethodKey key = KeyOf(method);
        for (size_t i = entries_.size(); i-- > 0;) {
            const Entry& entry = entries_[i];
            if (!entry.removed && entry.owner == owner && entry.function == c_NoFunction && entry.method == key) {
                RemoveAndTidy(i);
                return;
            }
        }
    }

    void Unsubscribe(SubscriptionId id) {
        for (size_t i = 0; i < entries_.size(); ++i) {
            if (!entries_[i].removed && entries_[i].id == id) {
                RemoveAndTidy(i);
                return;
            }
        }
    }

    void Raise(Args... args) {
        if (CanSweep()) Tidy();
        const size_t count = entries_.size();  // handlers added from here on wait for the next raise
        if (count == 0) return;
        RaiseScope scope(*this);
        for (size_t i = 0; i < count; ++i) {
            // the list may grow during a call: read the entry afresh each time, hold nothing of it
            const Entry& entry = entries_[i];
            if (entry.removed) continue;
            if (entry.tracksOwner && !entry.alive.GetEvenIfDestroying()) {
                Remove(i);
                continue;
            }
            const auto call = reinterpret_cast<TypedCall>(entry.call);
            void* target = entry.target;
            const MethodKey method = entry.method;
            call(target, method, args...);
        }
    }

    size_t SubscriberCount() const { return live_; }

    void Clear() {
        for (size_t i = 0; i < entries_.size(); ++i)
            if (!entries_[i].removed) Remove(i);
        if (CanSweep()) Tidy();
    }

private:
    using TypedCall = void (*)(void* target, const MethodKey& method, Args... args);

    // Counts a raise in and out, also when a handler throws.
    struct RaiseScope {
        explicit RaiseScope(Event& e) : event(e) { ++event.raising_; }
        ~RaiseScope() {
            if (--event.raising_ == 0 && event.dirty_) event.Tidy();
        }
        Event& event;
    };

    template <class M>
    static MethodKey KeyOf(M method) {
        static_assert(sizeof(M) <= sizeof(MethodKey::bytes));
        MethodKey key;
        std::memcpy(key.bytes, &method, sizeof(M));
        return key;
    }

    template <class T>
    static void CallMethod(void* target, const MethodKey& key, Args... args) {
        void (T::*method)(Args...);
        std::memcpy(&method, key.bytes, sizeof(method));
        (static_cast<T*>(target)->*method)(args...);
    }

    static void CallFunction(void* target, const MethodKey&, Args... args) { (*static_cast<Handler*>(target))(args...); }

    template <class T>
    size_t AddMethod(T* owner, void (T::*method)(Args...)) {
        if (CanSweep()) Tidy();
        Entry entry;
        entry.call = reinterpret_cast<ErasedCall>(&CallMethod<T>);
        entry.target = owner;
        entry.owner = owner;
        entry.method = KeyOf(method);
        if constexpr (std::is_base_of_v<Object, T>) {
            entry.alive = Ref<Object>(static_cast<Object*>(owner));
            entry.tracksOwner = true;
        }
        return Add(entry);
    }

    size_t AddFunction(Handler handler) {
        if (CanSweep()) Tidy();
        // stored functions keep their place when the store grows, so one may run while others join
        uint32_t slot;
        if (!freeFunctions_.empty()) {
            slot = freeFunctions_.back();
            freeFunctions_.pop_back();
        } else {
            slot = static_cast<uint32_t>(functions_.size());
            functions_.emplace_back();
        }
        functions_[slot] = std::move(handler);
        Entry entry;
        entry.call = reinterpret_cast<ErasedCall>(&CallFunction);
        entry.target = &functions_[slot];
        entry.function = slot;
        return Add(entry);
    }

    void RemoveAndTidy(size_t index) {
        Remove(index);
        if (CanSweep()) Tidy();
    }

    void Tidy() {
        Sweep();
        for (uint32_t slot : freedFunctions_) {
            functions_[slot] = nullptr;
            freeFunctions_.push_back(slot);
        }
        freedFunctions_.clear();
    }

    std::deque<Handler> functions_;
    std::vector<uint32_t> freeFunctions_;
};

}  // namespace engine
