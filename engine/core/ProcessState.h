#pragma once

namespace engine {

// State that lives in the process rather than in an engine (the object pool, the transfer store,
// reported content faults). Each owner registers, where the state lives, how to put it back as a
// fresh process has it; a host that runs one engine after another (the test runner does, for
// every test) calls ResetAll between them, so nothing of one engine's run leaks into the next.
class ProcessState {
public:
    using ResetFunction = void (*)();

    // Registering the same function twice keeps one entry.
    static void Register(ResetFunction reset);
    static void ResetAll();
};

}  // namespace engine
