// Shader sources. Lighting is a soft two-tone ramp with a faint rim: bright, flat-looking
// colours that read well on a small screen, rather than physically based shading. The light's
// cosine and the fog are worked out per vertex and interpolated (the fog factor is linear in
// depth, so it interpolates exactly and is clamped per pixel; the cosine moves by a few per cent
// on round bodies and not at all on flat faces), and the ramp is shaped per pixel: a software
// rasteriser shades every pixel on the CPU, and this takes the normalising and the fog's divide
// off each lit pixel. Textured materials are their own variant (TEXTURED), so untextured ones never
// sample.
//
// Meshes whose every triangle is flat (its three normals equal: the floor, walls, boxes) take the
// FLAT variant of the lit shader: the light's cosine is the same over the whole triangle, so the
// tinted, ramped colour is worked out per vertex, exactly, and the pixel only adds the rim and the
// fog. The rim's numerator (normal dot way to the eye) is linear over a flat triangle and
// interpolates exactly too; only the eye distance is taken per pixel. The picture is the one the
// full shader draws, for about half the pixel work; the floor covers most of a level's screen.
//
// VERTEX_LIT (the cheaper quality, the default on a software rasteriser) works the whole lit
// colour out per vertex, ramp, rim and fog included, and leaves the pixel nothing but the
// interpolated colour. On meshes as finely cut as the game's (its floor is a grid of small
// tiles) the picture moves by a few levels of 255 at most; a single large triangle shows its
// rim and the fog's start a little softened.
#include "engine/render/GlShaders.h"

namespace engine::gl_shaders {

// Takes each instance's world and normal matrix from attributes 4 to 10, so instances in one draw
// need no uniform change. The outline push comes after the world transform and along a unit
// normal, so u_outlineWidth is in world units whatever the object's scale; at 0 the mesh keeps its
// true shape. v_local keeps the unpushed model position for the cone variant, and v_viewDepth is
// positive in front of the camera.
const char* const kMeshVertex = R"(
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec2 a_uv;
layout(location = 3) in vec4 a_color;
// Per instance: world matrix and normal matrix, by columns.
layout(location = 4) in vec4 a_world0;
layout(location = 5) in vec4 a_world1;
layout(location = 6) in vec4 a_world2;
layout(location = 7) in vec4 a_world3;
layout(location = 8) in vec3 a_normal0;
layout(location = 9) in vec3 a_normal1;
layout(location = 10) in vec3 a_normal2;

uniform mat4 u_viewProj;
uniform mat4 u_view;
uniform float u_outlineWidth;
uniform vec3 u_lightDir;
uniform vec3 u_lightColor;
uniform vec3 u_ambient;
uniform vec3 u_fogParams;  // start, end, enabled

out vec3 v_normal;
out vec4 v_color;
out vec2 v_uv;
out vec3 v_worldPos;
out vec3 v_local;
out float v_ndl;      // cosine between the normal and the way to the light
out float v_fog;      // 1 and above: no fog, 0 and below: all fog
#if defined(FLAT) || defined(VERTEX_LIT)
uniform vec4 u_color;
uniform vec4 u_emission;
uniform vec3 u_cameraPos;
#endif
#if defined(VERTEX_LIT)
uniform vec4 u_fogColor;
out vec3 v_lit;       // the finished colour: ramp, rim, emission and fog
#elif defined(FLAT)
out vec3 v_lit;       // tinted colour under the ramp's light, emission added
out vec3 v_toEye;     // from the surface to the eye
out float v_facing;   // normal dot v_toEye
#endif

void main() {
    vec3 n = normalize(mat3(a_normal0, a_normal1, a_normal2) * a_normal);
    vec4 wp = mat4(a_world0, a_world1, a_world2, a_world3) * vec4(a_position, 1.0);
    wp.xyz += n * u_outlineWidth;
    v_normal = n;
    v_color = a_color;
    v_uv = a_uv;
    v_worldPos = wp.xyz;
    v_local = a_position;
    v_ndl = dot(n, -u_lightDir);
    float depth = -(u_view * wp).z;
    // Unclamped: linear in depth, so it interpolates exactly and is clamped per pixel.
    v_fog = u_fogParams.z < 0.5 ? 1.0
          : (u_fogParams.y - depth) / max(u_fogParams.y - u_fogParams.x, 1e-4);
#if defined(FLAT) || defined(VERTEX_LIT)
    // The tinted colour under the ramp's light, emission added (the fragment shader's LIT path).
    vec3 tinted = a_color.rgb * mix(vec3(1.0), u_color.rgb, a_color.a);
    vec3 lit = tinted * (u_ambient + u_lightColor * smoothstep(-0.25, 0.55, v_ndl)) + u_emission.rgb;
    vec3 toEye = u_cameraPos - wp.xyz;
#endif
#if defined(VERTEX_LIT)
    float edge = 1.0 - clamp(dot(n, toEye) * inversesqrt(max(dot(toEye, toEye), 1e-8)), 0.0, 1.0);
    vec3 c = lit + edge * edge * edge * 0.16 * u_lightColor;
#if defined(NO_FOG)
    v_lit = c;
#else
    v_lit = mix(u_fogColor.rgb, c, clamp(v_fog, 0.0, 1.0));
#endif
#elif defined(FLAT)
    v_lit = lit;
    v_toEye = toEye;
    v_facing = dot(n, toEye);
#endif
    gl_Position = u_viewProj * wp;
}
)";

const char* const kMeshFragment = R"(
in vec3 v_normal;
in vec4 v_color;
in vec2 v_uv;
in vec3 v_worldPos;
in vec3 v_local;
in float v_ndl;
in float v_fog;
#if defined(VERTEX_LIT)
in vec3 v_lit;
#elif defined(FLAT)
in vec3 v_lit;
in vec3 v_toEye;
in float v_facing;
#endif

uniform vec4 u_color;
uniform vec4 u_emission;
uniform vec3 u_lightColor;
uniform vec3 u_ambient;
uniform vec4 u_fogColor;
uniform vec3 u_cameraPos;
uniform float u_meshRadius;
uniform sampler2D u_tex;

out vec4 o_color;

vec3 ApplyFog(vec3 c, vec3 fogColor) {
#if defined(NO_FOG)
    return c;
#else
    return mix(fogColor, c, clamp(v_fog, 0.0, 1.0));
#endif
}

void main() {
#if defined(VERTEX_LIT)
    o_color = vec4(v_lit, u_color.a);
#elif defined(FLAT)
    // The normal is of unit length and the same over the triangle.
    float facing = v_facing * inversesqrt(dot(v_toEye, v_toEye));
    float edge = 1.0 - clamp(facing, 0.0, 1.0);
    vec3 c = v_lit + edge * edge * edge * 0.16 * u_lightColor;
    o_color = vec4(ApplyFog(c, u_fogColor.rgb), u_color.a);
#else
    // Vertex alpha is a tint mask: 1 takes the material colour, 0 keeps the vertex colour.
    vec3 rgb = v_color.rgb * mix(vec3(1.0), u_color.rgb, v_color.a);
    float alpha = u_color.a;
#if defined(TEXTURED)
    // uv (0, 0) is the image's bottom left; bitmaps are stored top row first.
    vec4 t = texture(u_tex, vec2(v_uv.x, 1.0 - v_uv.y));
    rgb *= t.rgb;
    alpha *= t.a;
#endif
#if defined(LIT)
    // The rim: how far the surface turns away from the eye, with one inverse square root for
    // both lengths.
    vec3 toEye = u_cameraPos - v_worldPos;
    float facing = dot(v_normal, toEye) * inversesqrt(dot(v_normal, v_normal) * dot(toEye, toEye));
    float edge = 1.0 - clamp(facing, 0.0, 1.0);
    float rim = edge * edge * edge;
    vec3 lighting = u_ambient + u_lightColor * smoothstep(-0.25, 0.55, v_ndl);
    vec3 c = rgb * lighting + rim * 0.16 * u_lightColor + u_emission.rgb;
    o_color = vec4(ApplyFog(c, u_fogColor.rgb), alpha);
#elif defined(OUTLINE)
    o_color = vec4(ApplyFog(u_color.rgb, u_fogColor.rgb), u_color.a);
#elif defined(CONE)
    float r = max(u_meshRadius, 1e-3);
    float t = clamp(length(v_local.xz) / r, 0.0, 1.0);
    float a = u_color.a * (0.35 + 0.65 * t * t) + smoothstep(0.93, 1.0, t) * 0.3;
    o_color = vec4(ApplyFog(u_color.rgb, u_fogColor.rgb), clamp(a, 0.0, 1.0));
#elif defined(ADDITIVE)
    o_color = vec4(ApplyFog(rgb + u_emission.rgb, vec3(0.0)), alpha);
#else
    o_color = vec4(ApplyFog(rgb + u_emission.rgb, u_fogColor.rgb), alpha);
#endif
#endif  // VERTEX_LIT, FLAT
}
)";

// Positions arrive in world space, so there is no model matrix; the view matrix is needed only for
// the fog depth.
const char* const kEffectVertex = R"(
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec2 a_uv;
layout(location = 2) in vec4 a_color;
uniform mat4 u_viewProj;
uniform mat4 u_view;
out vec2 v_uv;
out vec4 v_color;
out float v_viewDepth;
void main() {
    v_uv = a_uv;
    v_color = a_color;
    v_viewDepth = -(u_view * vec4(a_position, 1.0)).z;
    gl_Position = u_viewProj * vec4(a_position, 1.0);
}
)";

const char* const kEffectFragment = R"(
in vec2 v_uv;
in vec4 v_color;
in float v_viewDepth;
uniform sampler2D u_tex;
uniform float u_textured;  // 1: particle atlas, 0: ribbon with soft edges
uniform float u_additive;
uniform vec4 u_fogColor;
uniform vec3 u_fogParams;
out vec4 o_color;
void main() {
    vec4 c = v_color;
    if (u_textured > 0.5) {
        c *= texture(u_tex, v_uv);
    } else {
        float e = abs(v_uv.y * 2.0 - 1.0);
        c.a *= 1.0 - e * e * e * e;
    }
    if (u_fogParams.z > 0.5) {
        float f = clamp((u_fogParams.y - v_viewDepth) / max(u_fogParams.y - u_fogParams.x, 1e-4),
                        0.0, 1.0);
        c.rgb = mix(u_additive > 0.5 ? vec3(0.0) : u_fogColor.rgb, c.rgb, f);
    }
    o_color = c;
}
)";

// Maps pixels to clip space without flipping y, so (0, 0) is the bottom left: on an 800 x 600
// screen (400, 300) lands at the centre. The fill and shine values are interpolated like any other
// output, so all corners of a quad must carry the same ones.
const char* const kUiVertex = R"(
layout(location = 0) in vec2 a_position;
layout(location = 1) in vec2 a_uv;
layout(location = 2) in vec2 a_local;
layout(location = 3) in vec4 a_color;
layout(location = 4) in vec4 a_fill;
layout(location = 5) in vec2 a_shine;
uniform vec2 u_screen;
out vec2 v_uv;
out vec2 v_local;
out vec4 v_color;
out vec4 v_fill;
out vec2 v_shine;
void main() {
    v_shine = a_shine;
    v_uv = a_uv;
    v_local = a_local;
    v_color = a_color;
    v_fill = a_fill;
    gl_Position = vec4(a_position / u_screen * 2.0 - 1.0, 0.0, 1.0);
}
)";

const char* const kUiFragment = R"(
in vec2 v_uv;
in vec2 v_local;
in vec4 v_color;
in vec4 v_fill;  // mode, amount, origin, flags (1 alpha texture, 2 clockwise)
in vec2 v_shine;  // band position (< 0: none), half-width
uniform sampler2D u_tex;
out vec4 o_color;
const float kTau = 6.2831853;
void main() {
#if defined(PLAIN)
    // No fill and no shine: the image times the colour (interface pixels are blended, and a
    // software rasteriser shades each on the CPU). Text comes from one-channel textures, which
    // read as (1, 1, 1, coverage): no flag to look at.
    o_color = v_color * texture(u_tex, v_uv);
#else
    int mode = int(v_fill.x + 0.5);
    float amount = v_fill.y;
    int origin = int(v_fill.z + 0.5);
    int flags = int(v_fill.w + 0.5);
    if (mode == 1) {
        if (origin == 1 ? v_local.x < 1.0 - amount : v_local.x > amount) discard;
    } else if (mode == 2) {
        if (origin == 1 ? v_local.y < 1.0 - amount : v_local.y > amount) discard;
    } else if (mode == 3 && amount < 1.0) {
        vec2 p = v_local - 0.5;
        float a = atan(p.y, p.x);
        // Bottom, Right, Top, Left as angles of the usual counter-clockwise measure.
        float start = origin == 0 ? -0.25 * kTau : origin == 1 ? 0.0
                    : origin == 2 ? 0.25 * kTau : 0.5 * kTau;
        float sweep = (flags & 2) != 0 ? start - a : a - start;
        sweep = mod(sweep, kTau);
        if (sweep > amount * kTau) discard;
    }
    vec4 t = texture(u_tex, v_uv);
    if ((flags & 1) != 0) t = vec4(1.0, 1.0, 1.0, t.a);
    o_color = v_color * t;
    if (v_shine.x >= 0.0) {
        float d = abs((v_local.x + v_local.y) * 0.5 - v_shine.x);
        float band = 1.0 - smoothstep(0.0, max(v_shine.y, 1e-3), d);
        o_color.rgb = mix(o_color.rgb, vec3(1.0), band * 0.65);
    }
#endif
}
)";

// Needs no vertex buffer: drawing vertices 0, 1 and 2 gives the corners (-1, -1), (3, -1) and (-1,
// 3). v_t runs from 0 at the bottom of the screen to 1 at the top, and z = w puts the triangle on
// the far plane.
const char* const kBackgroundVertex = R"(
out float v_t;
void main() {
    // One triangle that covers the screen.
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
    v_t = p.y * 0.5 + 0.5;
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

// The smoothstep flattens the gradient near both ends: a quarter of the way up, the top colour has
// a share of about 0.16.
const char* const kBackgroundFragment = R"(
in float v_t;
uniform vec4 u_top;
uniform vec4 u_bottom;
out vec4 o_color;
void main() {
    o_color = vec4(mix(u_bottom.rgb, u_top.rgb, smoothstep(0.0, 1.0, v_t)), 1.0);
}
)";

}  // namespace engine::gl_shaders
