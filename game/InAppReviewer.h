#pragma once

#include <memory>

namespace game {

// Asks the store's review service for a review, once for good: once a review flow has completed,
// "HAS_REVIEWED_KEY" holds 1 in stored settings and Show does nothing any more. A flow that fails
// (no store account, say) stores nothing. Made once per application run by the service start-up
// and kept across scene loads; the service's answers arrive in later frames.
class InAppReviewer {
public:
    static constexpr const char* HAS_REVIEWED_KEY = "HAS_REVIEWED_KEY";

    // The one reviewer, or nullptr before the start-up made it.
    static InAppReviewer* Instance();
    // Makes the reviewer (again), as the start-up does once per application run.
    static InAppReviewer& Create();

    static bool HasUserReviewed();
    static void SetHasUserReviewed(bool reviewed);

    // Starts the review flow unless it was completed before or is under way.
    void Show();
    bool IsAsking() const { return *m_Asking; }

private:
    InAppReviewer() = default;
    // shared with the service's callbacks, which may come after this reviewer was replaced
    std::shared_ptr<bool> m_Asking = std::make_shared<bool>(false);
};

}  // namespace game
