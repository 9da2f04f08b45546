/*
 * Builds the resource paths of an enemy's trail, explosion and projectile by adding a fixed suffix
 * to the enemy's name.
 */
#include <string>

#include "content/Templates.h"

namespace content {

std::string TemplatePaths::TrailOf(std::string_view enemy) { return std::string(enemy) + "_Trail"; }

std::string TemplatePaths::ExplosionOf(std::string_view enemy) { return std::string(enemy) + "_Explosion"; }

std::string TemplatePaths::ProjectileOf(std::string_view enemy) { return std::string(enemy) + "_Projectile"; }

}  // namespace content
