/*
 * Keeps an event's entries and their subscription handles pointing at each other. Removal only
 * marks an entry, so indexes hold for a raise walking the list; Sweep later compacts it. Whichever
 * side goes first clears the other's pointer.
 */
#include "engine/core/Event.h"

namespace engine {

Subscription::Subscription(detail::EventCore* core, size_t index) : core_(core), index_(index) {
    core_->Rebind(index_, this);
}

Subscription::Subscription(Subscription&& other) noexcept : core_(other.core_), index_(other.index_) {
    other.core_ = nullptr;
    // The entry must follow the handle to its new address, or a later removal or sweep would write
    // to the old one.
    if (core_) core_->Rebind(index_, this);
}

Subscription& Subscription::operator=(Subscription&& other) noexcept {
    if (this == &other) return *this;
    Reset();
    core_ = other.core_;
    index_ = other.index_;
    other.core_ = nullptr;
    if (core_) core_->Rebind(index_, this);
    return *this;
}

void Subscription::Reset() {
    if (!core_) return;
    detail::EventCore* core = core_;
    core_ = nullptr;
    core->Remove(index_);
    // a plain unsubscribe outside any raise takes the entry out at the event's next use
}

namespace detail {

EventCore::~EventCore() {
    for (Entry& entry : entries_)
        if (entry.handle) entry.handle->core_ = nullptr;
}

size_t EventCore::Add(Entry entry) {
    entry.id = ++nextId_;
    entries_.push_back(entry);
    ++live_;
    // This index holds until a sweep moves the entry; the id stays the same.
    return entries_.size() - 1;
}

void EventCore::Remove(size_t index) {
    Entry& entry = entries_[index];
    if (entry.removed) return;
    entry.removed = true;
    if (entry.handle) {
        entry.handle->core_ = nullptr;
        entry.handle = nullptr;
    }
    --live_;
    dirty_ = true;
}

void EventCore::Sweep() {
    size_t out = 0;
    for (size_t i = 0; i < entries_.size(); ++i) {
        Entry& entry = entries_[i];
        if (entry.removed) {
            if (entry.function != c_NoFunction) freedFunctions_.push_back(entry.function);
            continue;
        }
        // With the middle of three entries removed, the third moves from index 2 to 1 and its
        // handle is told so.
        if (out != i) {
            entries_[out] = entry;
            if (entries_[out].handle) entries_[out].handle->index_ = out;
        }
        ++out;
    }
    entries_.resize(out);
    dirty_ = false;
}

}  // namespace detail

}  // namespace engine
