#pragma once

#include "game/enemies/EnemyFlameBase.h"

namespace game {

// A ring of fire: shrinks with life, grows in at spawn, puffs smoke and drops patches like the
// common fire monster, without its hit shake. The life reset of the next spawn restores the
// collider radius.
class EnemyFlamering : public EnemyFlameBase {};

}  // namespace game
