#include "frontend/ShaderSources.h"

namespace frontend::shaders {

const char* const c_MeshVertex = R"(
uniform mat4 u_ViewProjection;
uniform mat4 u_Model;
uniform mat3 u_NormalMatrix;
uniform float u_Time;
uniform float u_FlamePhase;
uniform float u_HitShake;
uniform vec4 u_Color;

in vec3 a_Position;
in vec3 a_Normal;
in vec4 a_Color;
in float a_Flame;
in float a_Tint;

out vec3 v_Normal;
out vec4 v_Color;

void main() {
    vec3 p = a_Position;
    // flames lick: the higher the corner, the more it sways; each instance at its own phase
    float phase = u_FlamePhase * 6.2831853;
    float t = u_Time;
    p.x += sin(t * 6.3 + p.y * 3.1 + phase) * 0.07 * a_Flame;
    p.z += cos(t * 5.1 + p.y * 2.7 + phase * 1.3) * 0.07 * a_Flame;
    p.y *= 1.0 + 0.06 * sin(t * 7.7 + phase) * a_Flame;
    // a hit makes the whole model tremble
    p.x += sin(t * 71.0) * 0.06 * u_HitShake;
    p.z += sin(t * 53.0 + 1.7) * 0.05 * u_HitShake;
    p.y += sin(t * 61.0 + 0.6) * 0.02 * u_HitShake;

    v_Normal = normalize(u_NormalMatrix * a_Normal);
    // the material's colour tints the surfaces made to take it; details keep their own
    v_Color = vec4(a_Color.rgb * mix(vec3(1.0), u_Color.rgb, a_Tint), a_Color.a);
    gl_Position = u_ViewProjection * (u_Model * vec4(p, 1.0));
}
)";

const char* const c_MeshFragment = R"(
uniform vec3 u_LightDirection;   // towards the light, unit
uniform vec3 u_LightColor;
uniform vec3 u_AmbientColor;
uniform float u_Glow;            // 0 lit .. 1 as it is
uniform float u_DamageOpacity;   // 0 .. 1: towards white
uniform float u_Alpha;

in vec3 v_Normal;
in vec4 v_Color;

out vec4 o_Color;

void main() {
    vec4 albedo = v_Color;
    vec3 n = normalize(v_Normal);
    vec3 light = u_AmbientColor + u_LightColor * max(dot(n, u_LightDirection), 0.0);
    vec3 rgb = albedo.rgb * mix(light, vec3(1.0), clamp(u_Glow, 0.0, 1.0));
    rgb = mix(rgb, vec3(1.0), clamp(u_DamageOpacity, 0.0, 1.0));
    o_Color = vec4(rgb, albedo.a * clamp(u_Alpha, 0.0, 1.0));
}
)";

const char* const c_SpriteVertex = R"(
uniform mat4 u_Matrix;

in vec3 a_Position;
in vec2 a_TexCoord;
in vec4 a_Color;

out vec2 v_TexCoord;
out vec4 v_Color;

void main() {
    v_TexCoord = a_TexCoord;
    v_Color = a_Color;
    gl_Position = u_Matrix * vec4(a_Position, 1.0);
}
)";

const char* const c_SpriteFragment = R"(
uniform sampler2D u_Texture;

in vec2 v_TexCoord;
in vec4 v_Color;

out vec4 o_Color;

void main() {
    o_Color = texture(u_Texture, v_TexCoord) * v_Color;
}
)";

}  // namespace frontend::shaders
