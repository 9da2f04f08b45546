#pragma once

#include <cstddef>
#include <tuple>
#include <type_traits>
#include <vector>

#include "engine/core/Event.h"

namespace testsupport {

// Watches one event for as long as it lives and records every raise with its arguments, in order.
//   EventSpy spy(controller.OnGameEnded);
//   ...
//   EXPECT_EQ(spy.Count(), 1u);
//   EXPECT_TRUE(spy.Arg<0>());   // the argument of the last raise
template <class... Args>
class EventSpy {
public:
    using Call = std::tuple<std::decay_t<Args>...>;

    explicit EventSpy(engine::Event<Args...>& event)
        : subscription_(event.Connect([this](Args... args) { calls_.emplace_back(args...); })) {}
    EventSpy(const EventSpy&) = delete;
    EventSpy& operator=(const EventSpy&) = delete;

    size_t Count() const { return calls_.size(); }
    bool Heard() const { return !calls_.empty(); }
    const std::vector<Call>& Calls() const { return calls_; }
    const Call& Last() const { return calls_.back(); }
    // Argument I of raise `call` (the last one when left out).
    template <size_t I>
    const auto& Arg(size_t call) const {
        return std::get<I>(calls_.at(call));
    }
    template <size_t I>
    const auto& Arg() const {
        return std::get<I>(calls_.back());
    }
    // Argument I of every raise, in order.
    template <size_t I>
    auto Values() const {
        std::vector<std::tuple_element_t<I, Call>> out;
        for (const Call& call : calls_) out.push_back(std::get<I>(call));
        return out;
    }
    void Clear() { calls_.clear(); }
    // Stops listening (the record stays).
    void Detach() { subscription_.Reset(); }

private:
    std::vector<Call> calls_;
    engine::Subscription subscription_;
};

template <class... Args>
EventSpy(engine::Event<Args...>&) -> EventSpy<Args...>;

}  // namespace testsupport
