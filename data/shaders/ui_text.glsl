// Glyphs from a distance field. vUv counts texels; vExtra is the field's value at the edge, and the blur around it.
#define GLYPHS
#include "ui_common.glsl"

#ifndef VERTEX

uniform sampler2D _MainTex;

// Half the range over FontFace::Spread.
const float FieldPerTexel = 0.5 / 16.0;

void main() {
    float field = texture(_MainTex, vUv / vec2(textureSize(_MainTex, 0))).r;
    float pixel = length(dFdx(vUv)) * FieldPerTexel;
    fragColor = vColor * clamp((field - vExtra.x) / max(pixel + vExtra.y, 1e-4) + 0.5, 0.0, 1.0);
}

#endif
