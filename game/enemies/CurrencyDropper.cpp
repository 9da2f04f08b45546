/*
 * Turns a coin reward into pooled coin objects scattered around the enemy. DropCurrency scales the
 * amount by both upgrades and calls TakeCoin once per coin, which builds new ones through the
 * injected factory, or as plain copies without it.
 */
#include "game/enemies/CurrencyDropper.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Container.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/MissingReference.h"
#include "engine/math/Random.h"
#include "game/collectable/CollectableCoin.h"
#include "game/upgrades/CombinedBonusFactor.h"
#include "game/utils/TemplateFactory.h"

namespace game {

namespace {
// Coins land this far off the enemy, at most, along x and z.
constexpr float c_DropScatter = 2.0f;
constexpr float c_DropHeight = 1.0f;
}  // namespace

void CurrencyDropper::Inject(engine::Container& container) {
    m_Factory = container.TryResolve<TemplateFactory>();
}

engine::GameObject* CurrencyDropper::TakeCoin() {
    if (TemplateFactory* factory = m_Factory.Get()) {
        return m_Coin->GetFromPool(
            [factory](engine::GameObject& templateObject) { return factory->Create(&templateObject); });
    }
    engine::MissingReference::Report(*this, "CurrencyDropper", "TemplateFactory", "coins are plain copies");
    // a plain copy into the scene is injected as well
    return m_Coin->GetFromPool();
}

void CurrencyDropper::DropCurrency(Currency, float amount) {
    const float value = CombinedBonusFactor(m_CurrencyUpgrade, m_CurrencyUpgradePermanent) * amount;
    // Written as a negated comparison so that NaN is turned away along with zero and negative
    // values.
    if (!(value > 0.0f)) return;
    if (!m_Coin) {
        engine::Log::Error("[CurrencyDropper] {} has no m_Coin; {} coins lost", GetGameObject().Name(), value);
        return;
    }
    // The cap comes before the cast because converting a float too large for an int is undefined.
    // A value of 3.7 gives three coins and 0.4 still gives one.
    const int count = std::max(1, static_cast<int>(std::min(value, 1.0e6f)));
    engine::Random& random = engine::Random::Global();
    for (int i = 0; i < count; ++i) {
        engine::GameObject* object = TakeCoin();
        CollectableCoin* coin = object ? object->GetComponent<CollectableCoin>() : nullptr;
        // One failure ends the whole drop, since the remaining coins would come from the same
        // template.
        if (!coin) return;
        // every coin carries the whole value, not a share of it
        coin->SetAmount(value);
        const float r1 = random.Range(-c_DropScatter, c_DropScatter);
        const float r2 = random.Range(-c_DropScatter, c_DropScatter);
        // The scatter is drawn separately for x and z, so coins land within a square, and a corner
        // lies farther off than c_DropScatter.
        object->GetTransform().SetPosition(GetTransform().Position() + engine::vec3(r1, c_DropHeight, r2));
    }
}

}  // namespace game
