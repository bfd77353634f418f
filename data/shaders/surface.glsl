// Everything solid: vertex colour under a warm sun and a cool sky.
//
//   UNLIT                     the colour as it is: lamps, signs, effects
//   RIM_ENABLED               a soft light along the silhouette, and a sheen
//   TEXTURE_ENABLED           multiplied by _MainTex
//   PUPILS                    the _MainTex offset slides the vertices, so eyes can look around
//   ALTERNATE_COLORS_ENABLED  grey, except around _PlayerPos and as far as _AlternateColorValue has risen
//   GROW_NEAR_PLAYER          flat on the ground, except around _PlayerPos
#include "common.glsl"
#include "mesh.glsl"

varying vec4 vColor;
#ifdef TEXTURE_ENABLED
varying vec2 vUv;
varying vec3 vFog;
#endif

#ifdef VERTEX

uniform LinearColor _Color;     // = 1 1 1 1
uniform LinearColor _RimColor;  // = 1 0.96 0.88 0.65
uniform float _Sheen;           // = 0.1
uniform float _Glow;            // = 0
uniform float _FogMultiplier;   // = 1
uniform float _Displacement;    // = 0
uniform vec4 _MainTex_ST;       // = 1 1 0 0
uniform float _PupilTravel;     // = 2.5
uniform vec4 _PlayerPos;        // = 0 0 0 0
uniform vec4 _ColorSize;        // = 0 0 0 0
uniform vec4 _MeshSize;         // = 0 0 0 0
uniform float _AlternateColorValue;  // = 0

// 1 within radii.x of the player, 0 beyond radii.y.
float NearPlayer(vec3 position, vec2 radii) {
    float away = length((position + view.cameraPosition.xyz - _PlayerPos.xyz).xz);
    return 1.0 - smoothstep(radii.x, radii.y + 0.001, away);
}

vec3 Light(vec3 albedo, vec3 normal, vec3 position) {
    // The sun wraps a little past the terminator, which rounds the shapes off.
    float sun = clamp(dot(normal, view.toSun.xyz) * 0.85 + 0.15, 0.0, 1.0);
    vec3 light = mix(view.groundLight.rgb, view.skyLight.rgb, normal.y * 0.5 + 0.5) + view.sunColor.rgb * sun;
    vec3 color = albedo * mix(light, vec3(1.15), _Glow);
#ifdef RIM_ENABLED
    vec3 toEye = -normalize(mix(position, view.viewDirection.xyz, view.viewDirection.w));
    float edge = 1.0 - clamp(dot(normal, toEye), 0.0, 1.0);
    float rim = edge * edge * edge * (0.65 + 0.35 * normal.y);
    color += _RimColor.rgb * (albedo * 0.75 + 0.25) * (rim * _RimColor.a);
    float glint = max(dot(normal, normalize(view.toSun.xyz + toEye)), 0.0);
    color += (albedo * 0.6 + 0.4) * (pow(glint + 1e-4, 20.0) * _Sheen);
#endif
    return color;
}

void main() {
    vec3 local = aPosition;
#ifdef PUPILS
    local.xy += _MainTex_ST.zw * _PupilTravel;
#endif
    mat3x4 rows = ModelRows();
#ifdef GROW_NEAR_PLAYER
    local.y *= NearPlayer(PlacePoint(rows, local), _MeshSize.xy);
#endif
    vec3 position = PlacePoint(rows, local);
    position.z += _Displacement;

    vec3 color = aColor.rgb * _Color.rgb;
#ifdef ALTERNATE_COLORS_ENABLED
    float colored = max(_AlternateColorValue, NearPlayer(position, _ColorSize.xy));
    color = mix(vec3(dot(color, vec3(0.2126, 0.7152, 0.0722))), color, colored);
#endif
#ifndef UNLIT
    color = Light(color, PlaceNormal(rows, aNormal), position);
#endif

    float fog = FogAmount(position) * _FogMultiplier;
    float alpha = aColor.a * _Color.a;
#if defined(BLEND_ADDITIVE) || defined(BLEND_MULTIPLY)
    alpha *= 1.0 - fog;
    fog = 0.0;
#elif defined(BLEND_OPAQUE)
    alpha = 1.0;
#endif
    // Mixing after encoding keeps near fog from washing the dark colours out.
    vColor = vec4(EncodeSrgb(color) * (1.0 - fog), 1.0) * alpha;
#ifdef TEXTURE_ENABLED
    vUv = aUv * _MainTex_ST.xy + _MainTex_ST.zw;
    vFog = view.fogColor.rgb * (fog * alpha);
#else
    vColor.rgb += view.fogColor.rgb * (fog * alpha);
#endif
    gl_Position = Project(Bend(position));
}

#else

uniform sampler2D _MainTex;

void main() {
#ifdef TEXTURE_ENABLED
    vec4 texel = texture(_MainTex, vUv);
    fragColor = vColor * texel + vec4(vFog * texel.a, 0.0);
#else
    fragColor = vColor;
#endif
}

#endif
