#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <vector>

namespace engine {

// Anything that can be destroyed while others still refer to it (scene objects, components).
// Each object owns a slot in a process-wide table; the slot's generation grows when the object
// dies, so a Ref made earlier can tell that its target is gone instead of dangling.
class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    uint32_t SlotIndex() const { return slot_; }
    uint32_t Generation() const;

    // True once destruction has been requested (it completes at the end of the frame).
    bool IsDestroyed() const { return destroyRequested_; }

protected:
    void MarkDestroyRequested() {
        destroyRequested_ = true;
        OnDestroyRequested();
    }
    // For objects that a system keeps track of and that must tell it at once, before the
    // destruction completes at the end of the frame.
    virtual void OnDestroyRequested() {}

private:
    uint32_t slot_;
    bool destroyRequested_ = false;

    friend class ObjectTable;
};

class ObjectTable {
public:
    static Object* Resolve(uint32_t slot, uint32_t generation);
    static uint32_t GenerationOf(uint32_t slot);

private:
    friend class Object;
    struct Slot {
        Object* object = nullptr;
        uint32_t generation = 1;
    };
    static uint32_t Acquire(Object* object);
    static void Release(uint32_t slot);
    static std::vector<Slot>& Slots();
    static std::vector<uint32_t>& FreeSlots();
};

// A weak handle: answers nullptr once the target has been deleted, or when destruction of the
// target has been requested (the object is on its way out and must not be used any more).
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) { Reset(object); }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) { Reset(other.Get()); }

    void Reset(T* object = nullptr) {
        if (object) {
            slot_ = object->SlotIndex();
            generation_ = object->Generation();
        } else {
            slot_ = 0;
            generation_ = 0;
        }
    }

    T* Get() const {
        if (generation_ == 0) return nullptr;
        Object* object = ObjectTable::Resolve(slot_, generation_);
        if (!object || object->IsDestroyed()) return nullptr;
        return static_cast<T*>(object);
    }
    // The target even while its destruction is pending (used by code that cleans up).
    T* GetEvenIfDestroying() const {
        if (generation_ == 0) return nullptr;
        return static_cast<T*>(ObjectTable::Resolve(slot_, generation_));
    }

    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Ref& other) const { return slot_ == other.slot_ && generation_ == other.generation_; }
    bool operator==(const T* other) const { return Get() == other; }

private:
    uint32_t slot_ = 0;
    uint32_t generation_ = 0;
};

}  // namespace engine
