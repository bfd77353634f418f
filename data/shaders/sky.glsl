// A gradient from the horizon up, with a band of drifting clouds. Drawn on a unit dome whose u runs once around.
#include "common.glsl"

varying vec3 vSky;
varying vec2 vUv;
varying float vCover;

#ifdef VERTEX

uniform vec4 _TopColor;     // = 0.2 0.55 0.95 1
uniform vec4 _BottomColor;  // = 0.8 0.92 1 1
uniform float _CloudCover;  // = 1
uniform float _ScrollSpeed; // = 0.002

// The light of the world under this sky, which the engine hands to every other shader.
uniform vec3 _SunDirection;  // = -0.5 0.68 -0.55
uniform vec4 _SunColor;      // = 0.89 0.8 0.56 1
uniform vec4 _SkyLight;      // = 0.72 0.76 0.87 1
uniform vec4 _GroundLight;   // = 0.64 0.63 0.73 1

void main() {
    float height = aPosition.y;
    float rise = clamp((height + 0.04) / 0.5, 0.0, 1.0);
    vSky = mix(_BottomColor.rgb, _TopColor.rgb, rise * (2.0 - rise));
    vUv = vec2(aUv.x * 4.0 + fract(view.cameraPosition.w * _ScrollSpeed), clamp(height / 0.46, 0.002, 0.998));
    vCover = _CloudCover * smoothstep(0.0, 0.18, height);
    gl_Position = Project(aPosition).xyww;
    gl_Position.z *= 0.99999;  // Just short of the far plane, or rounding would clip it.
}

#else

uniform sampler2D _MainTex;  // Red is how lit a cloud is, alpha its outline.
uniform vec4 _CloudColor;    // = 1 1 1 1
uniform vec4 _CloudShade;    // = 0.76 0.85 0.98 1

void main() {
    vec2 cloud = textureLod(_MainTex, vUv, 0.0).ra * vCover;
    vec3 tint = _CloudShade.rgb * cloud.y + (_CloudColor.rgb - _CloudShade.rgb) * cloud.x;
    fragColor = vec4(vSky * (1.0 - cloud.y) + tint, 1.0);
}

#endif
