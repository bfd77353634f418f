// Shared by every shader. Light is worked out per vertex in linear terms and then encoded as sRGB and fogged, which
// leaves the pixel stage almost nothing to do. All output has premultiplied alpha.

// Colours are authored in sRGB; a uniform of this type receives them decoded.
#define LinearColor vec4

#ifdef VERTEX

// Positions are relative to the camera, which keeps them precise far down the track.
layout(std140) uniform View {
    mat4 viewProjection;
    vec4 cameraPosition;  // World space; w is the time in seconds.
    vec4 viewRight;
    vec4 viewUp;
    vec4 viewDirection;   // w is 1 for an orthographic camera.
    vec4 bend;            // Sideways and upward curvature.
    vec4 fogColor;        // sRGB
    vec4 fogRange;        // Start, 1 / length.
    vec4 toSun;
    vec4 sunColor;
    vec4 skyLight;
    vec4 groundLight;
} view;

layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec4 aColor;
layout(location = 2) in vec2 aUv;

vec3 EncodeSrgb(vec3 linear) {
    vec3 c = clamp(linear, 0.0, 1.0);
    return mix(c * 12.92, 1.055 * pow(max(c, 0.003), vec3(1.0 / 2.4)) - 0.055, step(0.0031308, c));
}

// Curves the world away from the camera. Culling repeats this formula (Frustum::Sees).
vec3 Bend(vec3 position) {
    float ahead = max(position.z, 0.0);
    return position + vec3(view.bend.xy * (0.5 * ahead * ahead), 0.0);
}

vec4 Project(vec3 position) { return view.viewProjection * vec4(position, 1.0); }

float FogAmount(vec3 position) {
    return clamp((dot(position, view.viewDirection.xyz) - view.fogRange.x) * view.fogRange.y, 0.0, 1.0);
}

#endif
