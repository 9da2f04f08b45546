#pragma once

namespace game {

// A component of a pooled object that resets itself when the object goes back into the pool.
class Disposable {
public:
    virtual ~Disposable() = default;
    virtual void Dispose() = 0;
};

}  // namespace game
