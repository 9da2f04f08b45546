/*
 * Holds the GLSL text of two shader pairs and, for each pair, the attribute names whose position
 * in the list becomes the attribute's location. The mesh pair moves and lights instanced models;
 * the sprite pair passes vertices through and premultiplies the colour. Varyings must match in
 * name and type between the two halves of a pair.
 */
#include "frontend/ShaderSources.h"

namespace frontend::shaders {

// Sway and shake are added in model space, before the instance matrix, so they scale and turn with
// the copy. i_Look.z counts in whole turns: at time 0 and height 0, a phase of 0.25 gives
// sin(1.57) = 1 and moves a full flame corner by 0.07 in x.
const char* const c_MeshVertex = R"(
uniform mat4 u_ViewProjection;
uniform float u_Time;

in vec3 a_Position;
in vec3 a_Normal;
in vec4 a_Color;
in float a_Flame;
in float a_Tint;

// the drawn copy
in vec4 i_Model0;
in vec4 i_Model1;
in vec4 i_Model2;
in vec4 i_Model3;
in vec3 i_Normal0;
in vec3 i_Normal1;
in vec3 i_Normal2;
in vec4 i_Color;   // rgb: the material's colour; a: its alpha
in vec4 i_Look;    // x: damage flash, y: hit shake, z: flame phase, w: glow

out vec3 v_Normal;
out vec4 v_Color;
flat out vec3 v_Look;  // glow, damage flash, alpha

void main() {
    mat4 model = mat4(i_Model0, i_Model1, i_Model2, i_Model3);
    mat3 normalMatrix = mat3(i_Normal0, i_Normal1, i_Normal2);
    float hitShake = i_Look.y;
    vec3 p = a_Position;
    // flames lick: the higher the corner, the more it sways; each instance at its own phase
    float phase = i_Look.z * 6.2831853;
    float t = u_Time;
    p.x += sin(t * 6.3 + p.y * 3.1 + phase) * 0.07 * a_Flame;
    p.z += cos(t * 5.1 + p.y * 2.7 + phase * 1.3) * 0.07 * a_Flame;
    p.y *= 1.0 + 0.06 * sin(t * 7.7 + phase) * a_Flame;
    // a hit makes the whole model tremble
    p.x += sin(t * 71.0) * 0.06 * hitShake;
    p.z += sin(t * 53.0 + 1.7) * 0.05 * hitShake;
    p.y += sin(t * 61.0 + 0.6) * 0.02 * hitShake;

    v_Normal = normalize(normalMatrix * a_Normal);
    // the material's colour tints the surfaces made to take it; details keep their own
    v_Color = vec4(a_Color.rgb * mix(vec3(1.0), i_Color.rgb, a_Tint), a_Color.a);
    v_Look = vec3(i_Look.w, i_Look.x, i_Color.a);
    gl_Position = u_ViewProjection * (model * vec4(p, 1.0));
}
)";

// Glow blends the light towards 1: light 0.6 with glow 0.5 gives 0.8. The flash comes afterwards,
// so it whitens glowing surfaces too. Unlike the sprite shader, the colour leaves with straight
// alpha.
const char* const c_MeshFragment = R"(
uniform vec3 u_LightDirection;   // towards the light, unit
uniform vec3 u_LightColor;
uniform vec3 u_AmbientColor;

in vec3 v_Normal;
in vec4 v_Color;
flat in vec3 v_Look;             // glow (0 lit .. 1 as it is), damage flash (0 .. 1: towards white), alpha

out vec4 o_Color;

void main() {
    vec4 albedo = v_Color;
    vec3 n = normalize(v_Normal);
    vec3 light = u_AmbientColor + u_LightColor * max(dot(n, u_LightDirection), 0.0);
    vec3 rgb = albedo.rgb * mix(light, vec3(1.0), clamp(v_Look.x, 0.0, 1.0));
    rgb = mix(rgb, vec3(1.0), clamp(v_Look.y, 0.0, 1.0));
    o_Color = vec4(rgb, albedo.a * clamp(v_Look.z, 0.0, 1.0));
}
)";

// The index is the location: a_Position is 0, i_Model0 to i_Model3 are 5 to 8, i_Look is 13.
// Reordering needs the same change wherever the vertex layout is set up.
std::vector<std::string> MeshAttributes() {
    return {"a_Position", "a_Normal",  "a_Color",   "a_Flame",   "a_Tint",  "i_Model0", "i_Model1",
            "i_Model2",   "i_Model3",  "i_Normal0", "i_Normal1", "i_Normal2", "i_Color", "i_Look"};
}

const char* const c_SpriteVertex = R"(
uniform mat4 u_Matrix;

in vec3 a_Position;
in vec2 a_TexCoord;
in vec4 a_Color;
in float a_Additive;

out vec2 v_TexCoord;
out vec4 v_Color;
flat out float v_Additive;

void main() {
    v_TexCoord = a_TexCoord;
    v_Color = a_Color;
    v_Additive = a_Additive;
    gl_Position = u_Matrix * vec4(a_Position, 1.0);
}
)";

const char* const c_SpriteFragment = R"(
uniform sampler2D u_Texture;

in vec2 v_TexCoord;
in vec4 v_Color;
flat in float v_Additive;

out vec4 o_Color;

void main() {
    vec4 c = texture(u_Texture, v_TexCoord) * v_Color;
    // premultiplied: an alpha triangle covers what is behind by its alpha, an additive one only
    // adds its light
    o_Color = vec4(c.rgb * c.a, c.a * (1.0 - v_Additive));
}
)";

// SpriteBatch::Init sets up its vertex fields by these positions, 0 to 3.
std::vector<std::string> SpriteAttributes() { return {"a_Position", "a_TexCoord", "a_Color", "a_Additive"}; }

}  // namespace frontend::shaders
