#pragma once

#include <cstddef>
#include <iterator>
#include <vector>

#include "engine/core/GameObject.h"

namespace game {

// The inactive objects of one template, first in, first out. A pool takes from the front and puts
// at the back all the time; this queue keeps its room while it does, so once it has been as long
// as it gets it never asks for memory again (a deque gives a block back and takes a new one every
// few dozen objects).
class PoolQueue {
public:
    using Item = engine::Ref<engine::GameObject>;

    bool empty() const { return count_ == 0; }
    size_t size() const { return count_; }
    Item& front() { return items_[head_]; }
    void pop_front() {
        items_[head_] = Item();
        head_ = Next(head_);
        --count_;
    }
    void emplace_back(engine::GameObject* object) {
        if (count_ == items_.size()) Grow();
        items_[Wrap(head_ + count_)] = Item(object);
        ++count_;
    }
    void clear() {
        for (size_t i = 0; i < count_; ++i) items_[Wrap(head_ + i)] = Item();
        head_ = 0;
        count_ = 0;
    }

    template <class Q, class I>
    class Iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = Item;
        using difference_type = std::ptrdiff_t;
        using pointer = I*;
        using reference = I&;
        Iterator(Q* queue, size_t index) : queue_(queue), index_(index) {}
        reference operator*() const { return queue_->items_[queue_->Wrap(queue_->head_ + index_)]; }
        pointer operator->() const { return &**this; }
        Iterator& operator++() {
            ++index_;
            return *this;
        }
        bool operator==(const Iterator& other) const { return index_ == other.index_; }

    private:
        Q* queue_;
        size_t index_;
    };
    using iterator = Iterator<PoolQueue, Item>;
    using const_iterator = Iterator<const PoolQueue, const Item>;
    iterator begin() { return {this, 0}; }
    iterator end() { return {this, count_}; }
    const_iterator begin() const { return {this, 0}; }
    const_iterator end() const { return {this, count_}; }

private:
    size_t Wrap(size_t index) const { return index < items_.size() ? index : index - items_.size(); }
    size_t Next(size_t index) const { return Wrap(index + 1); }
    void Grow() {
        std::vector<Item> grown(items_.empty() ? 8 : items_.size() * 2);
        for (size_t i = 0; i < count_; ++i) grown[i] = items_[Wrap(head_ + i)];
        items_.swap(grown);
        head_ = 0;
    }

    std::vector<Item> items_;
    size_t head_ = 0;
    size_t count_ = 0;
};

}  // namespace game
