/*
 * Describes the previewer's settings for reflection, fills their gaps, and copies camera state to
 * and from presets. A preset that is added or removed changes the settings object at hand and also
 * a list kept for the whole process. `FetchFresh` lays that list over what it reads, which is how
 * a change reaches settings fetched later. `ForgetSession` drops the list, and the next fetch
 * shows the file's presets again.
 */
#include "debug/previewer/previewer_settings.h"

#include <algorithm>

#include "app/app_core.h"
#include "engine/reflection/describe.h"
#include "engine/render/camera.h"
#include "engine/scene/node.h"

namespace Quarn::Corvane {

// Each default here repeats the member's initialiser in the struct, so a change to one needs the
// same change in the other.
QUARN_DESCRIBE_VALUE(AnimationPreviewerCameraPreset) {
    QUARN_FIELD(Name);
    QUARN_FIELD(Position);
    QUARN_FIELD(Rotation);
    QUARN_FIELD(Fov, DefaultValue(60));
    QUARN_FIELD(Near, DefaultValue(0.3));
    QUARN_FIELD(Far, DefaultValue(100));
    QUARN_FIELD(CameraType, DefaultValue(PreviewCameraType::Game));
    QUARN_FIELD(IsOrthographic);
    QUARN_FIELD(OrthographicSize, DefaultValue(1));
}

QUARN_DESCRIBE(AnimationPreviewerSettings) {
    type.Attribute(SettingsAttribute("animation_previewer"));
    QUARN_FIELD(Output);
    QUARN_FIELD(CaptureName);
    QUARN_FIELD(ResolutionWidth, DefaultValue(1920));
    QUARN_FIELD(ResolutionHeight, DefaultValue(1090));
    QUARN_FIELD(UseScreenResolution);
    QUARN_FIELD(Presets);
}

namespace {

std::string DefaultOutput() { return (AppCore::PersistentPath() / "recordings").string(); }

// The stored order is x, y, z, w, but the constructor takes w first, hence `d` in front. The
// length check avoids dividing by zero: the built-in {0, 0, 0, 0} has length 0 and becomes the
// identity, while {0.389, 0, 0, 0.921} is only scaled to length 1.
Quaternion ToQuaternion(const SerializableVector4& rotation) {
    const Quaternion turn(rotation.d, rotation.a, rotation.b, rotation.c);
    const float length = glm::length(turn);
    return length > 1e-6f ? turn / length : Math::Identity;
}

// The near plane is 0.1 here, not the struct's 0.3. The orthographic size is stored for
// perspective presets too, and `ApplySettings` hands it to the camera either way.
AnimationPreviewerCameraPreset BuiltIn(std::string name, Vector3 position, Vector4 rotation, float fov, float far,
                                       bool orthographic) {
    AnimationPreviewerCameraPreset preset;
    preset.Name = std::move(name);
    preset.Position = position;
    preset.Rotation = rotation;
    preset.Fov = fov;
    preset.Near = 0.1f;
    preset.Far = far;
    preset.IsOrthographic = orthographic;
    preset.OrthographicSize = 5;
    return preset;
}

/// The presets as the running previewer has changed them.
std::optional<std::vector<AnimationPreviewerCameraPreset>>& SessionPresets() {
    // No value means that no preset was added or removed yet. An empty vector means that the last
    // one was removed, and it must still replace the file's presets in `FetchFresh`.
    static std::optional<std::vector<AnimationPreviewerCameraPreset>> presets;
    return presets;
}

}  // namespace

void AnimationPreviewerCameraPreset::CloneSettings(const Camera& camera) {
    const Node& node = *camera.GetNode();
    const Quaternion rotation = node.Rotation();
    Position = node.Position();
    Rotation = Vector4(rotation.x, rotation.y, rotation.z, rotation.w);
    IsOrthographic = camera.Orthographic();
    CameraType = PreviewCameraType::Game;
    OrthographicSize = camera.OrthographicSize();
    Near = camera.NearClipPlane();
    Far = camera.FarClipPlane();
    Fov = camera.FieldOfView();
}

void AnimationPreviewerCameraPreset::ApplySettings(Camera& camera) const {
    Node& node = *camera.GetNode();
    node.SetRotation(ToQuaternion(Rotation));
    node.SetPosition(Position.AsVector3());
    camera.SetOrthographic(IsOrthographic);
    camera.SetOrthographicSize(OrthographicSize);
    camera.SetNearClipPlane(Near);
    camera.SetFarClipPlane(Far);
    camera.SetFieldOfView(Fov);
}

AnimationPreviewerSettings::AnimationPreviewerSettings() : Output(DefaultOutput()) {}

// Only empty strings and zeros count as unset, so a negative size passes through. The built-in
// presets go into this object alone; the session list receives them with the next successful add
// or removal, which copies the whole vector.
void AnimationPreviewerSettings::InitializeIfEmpty() {
    if (Output.empty()) Output = DefaultOutput();
    if (CaptureName.empty()) CaptureName = "Default-Capture";
    if (ResolutionWidth == 0) ResolutionWidth = 1920;
    if (ResolutionHeight == 0) ResolutionHeight = 1090;
    UseScreenResolution = false;
    if (!Presets.empty()) return;
    Presets.push_back(BuiltIn("Menu Menu - Previews", {4.4079f, 12.5f, -5.571f}, {0.389f, 0, 0, 0.921f}, 60, 30, true));
    Presets.push_back(BuiltIn("Menu Menu - Main", {0, 0, -20}, {0, 0, 0, 0}, 50, 60, false));
}

bool AnimationPreviewerSettings::AddCameraPreset(const std::string& name, const Camera& camera) {
    // Refusing a taken name keeps names unique, which `RemovePreset` relies on, as it erases the
    // first match only.
    if (name.empty() || GetCameraPreset(name)) return false;
    AnimationPreviewerCameraPreset preset;
    preset.Name = name;
    preset.CloneSettings(camera);
    Presets.push_back(std::move(preset));
    SessionPresets() = Presets;
    return true;
}

// The pointer leads into `Presets`, so adding or removing a preset can leave it dangling. Use it
// at once and do not keep it.
AnimationPreviewerCameraPreset* AnimationPreviewerSettings::GetCameraPreset(const std::string& name) {
    const auto found = std::ranges::find(Presets, name, &AnimationPreviewerCameraPreset::Name);
    return found == Presets.end() ? nullptr : &*found;
}

void AnimationPreviewerSettings::RemovePreset(const std::string& name) {
    const auto found = std::ranges::find(Presets, name, &AnimationPreviewerCameraPreset::Name);
    if (found == Presets.end()) return;
    Presets.erase(found);
    SessionPresets() = Presets;
}

std::shared_ptr<AnimationPreviewerSettings> AnimationPreviewerSettings::FetchFresh() {
    std::shared_ptr<AnimationPreviewerSettings> settings = Settings::Fetch<AnimationPreviewerSettings>(true);
    if (SessionPresets()) settings->Presets = *SessionPresets();
    return settings;
}

void AnimationPreviewerSettings::ForgetSession() { SessionPresets().reset(); }

}  // namespace Quarn::Corvane
