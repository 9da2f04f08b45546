#include "engine/presentation/ParticleStore.h"

#include <algorithm>

#include "engine/presentation/ParticleSystem.h"

namespace engine {

namespace {
// the least room a layout leaves at the end for blocks to come
constexpr uint32_t c_MinFreeRoom = 256;
}  // namespace

void ParticleStore::Place(ParticleSystem& system, uint32_t room) {
    room = std::max(room, system.count_);
    if (end_ + room > particles_.size()) Relayout(room);
    const uint32_t begin = end_;
    if (system.capacity_ > 0) {
        std::copy_n(particles_.begin() + system.begin_, system.count_, particles_.begin() + begin);
        std::copy_n(births_.begin() + system.begin_, system.count_, births_.begin() + begin);
        holeRoom_ += system.capacity_;
    } else {
        system.holderIndex_ = static_cast<uint32_t>(holders_.size());
        holders_.push_back(&system);
    }
    system.store_ = this;
    system.begin_ = begin;
    system.capacity_ = room;
    end_ += room;
}

void ParticleStore::Release(ParticleSystem& system) {
    system.count_ = 0;
    if (system.capacity_ == 0) return;
    holeRoom_ += system.capacity_;
    ParticleSystem* last = holders_.back();
    holders_[system.holderIndex_] = last;
    last->holderIndex_ = system.holderIndex_;
    holders_.pop_back();
    system.begin_ = 0;
    system.capacity_ = 0;
    // with no block left, the whole store is free again
    if (holders_.empty()) end_ = holeRoom_ = 0;
}

void ParticleStore::BeforeUpdate() {
    // a block born or moved this frame sits at the end, out of step once; a layout pays once a
    // quarter of the blocks are out of step or half the room is holes
    if (outOfStep_ * 4 > agedBlocks_ || holeRoom_ * 2 > end_) Relayout();
    outOfStep_ = 0;
    agedBlocks_ = 0;
    lastAgedBegin_ = 0;
}

void ParticleStore::Relayout(uint32_t extra) {
    std::sort(holders_.begin(), holders_.end(), [](const ParticleSystem* a, const ParticleSystem* b) {
        return a->agedSerial_ != b->agedSerial_ ? a->agedSerial_ < b->agedSerial_ : a->begin_ < b->begin_;
    });
    uint32_t live = 0;
    for (const ParticleSystem* system : holders_) live += system->capacity_;
    const size_t size = std::max(particles_.size(), static_cast<size_t>(live) + extra + std::max(live / 2, c_MinFreeRoom));
    if (spareParticles_.size() < size) {
        spareParticles_.resize(size);
        spareBirths_.resize(size);
    }
    uint32_t place = 0;
    for (uint32_t i = 0; i < holders_.size(); ++i) {
        ParticleSystem& system = *holders_[i];
        std::copy_n(particles_.begin() + system.begin_, system.count_, spareParticles_.begin() + place);
        std::copy_n(births_.begin() + system.begin_, system.count_, spareBirths_.begin() + place);
        system.begin_ = place;
        system.holderIndex_ = i;
        place += system.capacity_;
    }
    particles_.swap(spareParticles_);
    births_.swap(spareBirths_);
    end_ = place;
    holeRoom_ = 0;
    ++layouts_;
}

}  // namespace engine
