#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/math/MathUtils.h"

namespace engine {
class Camera;
class Container;
class GameObject;
class RectTransform;
}  // namespace engine

namespace game {

class Player;

// An arrow at the edge of the portrait HUD that points from the firefighter toward something off
// screen. The engine's screen is the 1080 x 1920 reference the HUD is laid out on, so the
// camera's screen point of the target is where the marker goes, measured from the screen's
// centre and pushed inside the edges by half the marker's size. A target farther than 30 from
// the firefighter is represented by the point 70 % of the way toward the firefighter, so a far
// target still points the right way. The marker hides while its target is on screen.
class MarkerBase : public engine::Behaviour {
public:
    static constexpr float ScreenWidthHalf = 540.0f;
    static constexpr float ScreenHeightHalf = 960.0f;
    static constexpr float c_FarDistance = 30.0f;
    static constexpr float c_FarPull = 0.7f;

    // Editor-set.
    engine::GameObject* m_Marker = nullptr;
    engine::RectTransform* m_MarketPivot = nullptr;
    // HUD units kept clear at the top of the screen (the HUD's counters and bars live there).
    float m_TopInset = 0.0f;

    // Injected.
    engine::Ref<Player> m_Player;

    void Inject(engine::Container& container) override;

    void StartTracking(engine::Component* target) { TrackedObject = target; }
    void StopTracking();
    bool IsTrackingObject() const { return TrackedObject.Get() != nullptr; }
    engine::Component* Tracked() const { return TrackedObject.Get(); }
    bool IsMarkerShown() const;

    // Strictly inside the main camera's view.
    bool IsOnScreen(engine::vec3 worldPosition) const;
    static bool IsOnScreen(engine::vec2 viewportPosition);

    // Where a marker of half size `half` goes for a target at screen point `target` (both in HUD
    // units), measured from the screen's centre, `topInset` below the top edge at most.
    static engine::vec2 PlaceOnScreen(engine::vec2 target, engine::vec2 half, float topInset = 0.0f);
    // The arrow's turn in degrees (0 points up) from the firefighter's screen point to the target's.
    static float ArrowAngle(engine::vec2 from, engine::vec2 to);
    // The point that stands for a target seen from `player`.
    static engine::vec3 RepresentedPoint(engine::vec3 target, engine::vec3 player);

protected:
    void Awake() override;
    void Start() override;
    // Subclasses run their own step first, then this one.
    void Update() override;

    engine::Ref<engine::Component> TrackedObject;
    engine::RectTransform* Marker = nullptr;
    engine::Camera* MainCamera() const;
};

}  // namespace game
