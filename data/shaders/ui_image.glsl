// Sprites. vExtra is the place in the image's rectangle, from 0 to 1.
// SHINE sweeps a slanted band of light across it as _MaskProgress goes from 0 to 1; GREY drains the colour.
// REVEAL shows it from the left up to _MaskProgress of its width, and only its shape in shadow beyond.
#include "ui_common.glsl"

#ifndef VERTEX

uniform sampler2D _MainTex;
uniform float _MaskProgress;  // = 0

void main() {
    // The bias prefers the sharper of two mip levels.
    vec4 color = texture(_MainTex, vUv, -0.5) * vColor;
#ifdef GREY
    color.rgb = vec3(dot(color.rgb, vec3(0.3, 0.59, 0.11)));
#endif
#ifdef REVEAL
    const float edge = 0.06;
    float shown = 1.0 - smoothstep(-edge, edge, vExtra.x - mix(-edge, 1.0 + edge, _MaskProgress));
    color.rgb = mix(vec3(0.09, 0.13, 0.3) * color.a, color.rgb, shown);
#endif
#ifdef SHINE
    const float halfWidth = 0.14;
    float across = 0.85 * vExtra.x + 0.15 * (1.0 - vExtra.y);
    float fromBand = across - mix(-halfWidth, 1.0 + halfWidth, _MaskProgress);
    color.rgb = mix(color.rgb, vec3(color.a), 0.6 * (1.0 - smoothstep(0.0, halfWidth, abs(fromBand))));
#endif
    fragColor = color;
}

#endif
