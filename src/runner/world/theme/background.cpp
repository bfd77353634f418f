/*
 * Keeps a skyline ahead of the runner and slides its layers sideways as the runner moves forward.
 * A loaded theme replaces the old layers: each supported style gets a controller, which lays out
 * its pieces between the limits and may then add depth copies. Every late update places the parent
 * node at a set distance from the runner and passes the distance covered to the layers. A layer
 * owns its pieces, their depth copies and its material, and destroys them when it goes.
 */
#include "runner/world/theme/background.h"

#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/reflection/describe.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/renderer.h"
#include "foundation/events/variables.h"
#include "runner/character/motor/character_motor.h"
#include "runner/world/game_links.h"
#include "runner/world/theme/theme_system.h"

namespace Quarn::Corvane {

namespace {

constexpr std::string_view LogTag = "Background";

/// Covers the width with pieces side by side. One that leaves on the right joins the row on the left.
class FilledBackgroundLayer final : public BackgroundLayerController {
public:
    using BackgroundLayerController::BackgroundLayerController;

private:
    float HalfWidth(size_t index) const { return _objects[index]->CachedBounds().extents.x; }

    // Here x is the left edge of the next piece, while pieces are placed by their centre. With
    // limits of -100 and 100, no offset and pieces 60 wide, the centres are -70, -10, 50 and 110.
    void LayOut() override {
        for (float x = _limits.x; x < _limits.y;) {
            const float halfWidth = AddPiece(Pick()).CachedBounds().extents.x;
            // A piece without width would leave x where it is, and the loop would never end.
            if (halfWidth <= 0.0f) {
                EngineLog::Error(LogTag, "The skyline piece {} has no width", _objects.back()->Name());
                return;
            }
            MovePiece(_objects.size() - 1, x + _config.Offset.x + halfWidth);
            x += 2.0f * halfWidth;
        }
    }

    void Slide(float distance) override {
        for (size_t i = 0; i < _objects.size(); ++i) MovePiece(i, PieceX(i) + distance);
        // A second loop, because a piece that wraps is placed against its neighbour, which must
        // have moved already. The row was laid from left to right, so the piece after the last is
        // the first, at the left end. If that one is at -65 and both are 60 wide, a last piece at
        // 115 goes to -125.
        for (size_t i = 0; i < _objects.size(); ++i) {
            const size_t next = (i + 1) % _objects.size();
            if (PieceX(i) > _limits.y) MovePiece(i, PieceX(next) - HalfWidth(next) - HalfWidth(i));
        }
    }
};

/// Shows one piece, which crosses the width and is then replaced.
class SingleBackgroundLayer final : public BackgroundLayerController {
public:
    using BackgroundLayerController::BackgroundLayerController;

private:
    // Makes one hidden piece for each template, in the same order, so an index from Pick serves
    // for both lists. The first one shown starts at the layer's offset; later ones start at the
    // left limit.
    void LayOut() override {
        for (size_t i = 0; i < _config.Templates.size(); ++i) AddPiece(i).GetNode()->SetActive(false);
        _visible = Pick();
        ShowPiece(_visible, true);
    }

    void Slide(float distance) override {
        MovePiece(_visible, PieceX(_visible) + distance);
        if (PieceX(_visible) <= _limits.y) return;
        ShowPiece(_visible, false);
        // The same piece may come up again, which works because it is hidden, moved and shown in
        // turn.
        _visible = Pick();
        MovePiece(_visible, _limits.x);
        ShowPiece(_visible, true);
    }

    size_t _visible = 0;
};

// Works on a clone, so that layers do not change each other's colours or the base material. The
// clone may bring a colour mode with it, hence all keywords are switched off before the right one
// is switched on.
Material* MakeLayerMaterial(const Material& baseMaterial, const BackgroundLayer& config) {
    // In the order of BgLayerColorMode.
    constexpr std::array keywords{"COLOR_MODE_FULL", "COLOR_MODE_GRADIENT", "COLOR_MODE_VERTEX_COLOR"};

    Material* material = baseMaterial.Clone();
    for (const char* keyword : keywords) material->DisableKeyword(keyword);
    material->EnableKeyword(keywords.at(static_cast<size_t>(config.ColorMode)));
    if (config.ColorMode == BgLayerColorMode::Full) {
        material->SetColor(config.Tint);
    } else if (config.ColorMode == BgLayerColorMode::Gradient) {
        material->SetColor("_GradientA", config.GradientA);
        material->SetColor("_GradientB", config.GradientB);
    }
    return material;
}

void DestroyPieces(const std::vector<Ref<BackgroundLayerObject>>& pieces) {
    for (const BackgroundLayerObject* piece : pieces) {
        if (piece) Destroy(piece->GetNode());
    }
}

}  // namespace

QUARN_DESCRIBE(BackgroundLayerObject) { QUARN_FIELD(_renderer, Required); }

BackgroundLayerObject* BackgroundLayerObject::CreateTemplate(Mesh& mesh) {
    Node* node = Node::CreateTemplate(mesh.Name());
    auto* renderer = node->AddComponent<MeshRenderer>();
    renderer->SetSharedMesh(&mesh);
    auto* piece = node->AddComponent<BackgroundLayerObject>();
    piece->_renderer = renderer;
    return piece;
}

// The material is shared, not copied, so a change that the layer makes to it reaches all of its
// pieces.
void BackgroundLayerObject::SetMaterial(Material* material) { _renderer->SetSharedMaterial(material); }
Bounds BackgroundLayerObject::GetBounds() const { return _renderer->WorldBounds(); }

std::unique_ptr<BackgroundLayerController> BackgroundLayerController::CreateLayerController(
    Node& parent, const BackgroundLayer& config, const Material& baseMaterial) {
    switch (config.Style) {
        case BgLayerStyle::FillRandom:
        case BgLayerStyle::FillSequential:
            return std::make_unique<FilledBackgroundLayer>(parent, config, baseMaterial);
        case BgLayerStyle::SingleRandom:
            return std::make_unique<SingleBackgroundLayer>(parent, config, baseMaterial);
        case BgLayerStyle::SingleSequential:
            break;
    }
    return nullptr;
}

BackgroundLayerController::BackgroundLayerController(Node& parent, const BackgroundLayer& config,
                                                     const Material& baseMaterial)
    : _config(config), _parent(&parent), _sharedMaterial(MakeLayerMaterial(baseMaterial, config)) {}

BackgroundLayerController::~BackgroundLayerController() {
    DestroyPieces(_objects);
    DestroyPieces(_depthObjects);
    Destroy(_sharedMaterial);
}

// Pick needs at least one template, since it divides by their number. A layer without any stays
// empty, and Update passes over it.
void BackgroundLayerController::Prepare(Vector2 limits) {
    _limits = limits;
    if (!_config.Templates.empty()) LayOut();
}

void BackgroundLayerController::Update(float delta) {
    if (_config.Speed != 0.0f && !_objects.empty()) Slide(_config.Speed * delta);
}

// Call it after Prepare, for it copies the pieces that exist by then. The copies have the same
// indices as the originals, which MovePiece and ShowPiece rely on to keep each pair together.
void BackgroundLayerController::ForceSkylineToBack(Material* depthMaterial, int queueOffset) {
    for (const BackgroundLayerObject* piece : _objects) {
        _depthObjects.emplace_back(Instantiate(piece, _parent))->SetMaterial(depthMaterial);
    }
    _sharedMaterial->SetFloat("_ZWrite", 0.0f);
    _sharedMaterial->SetRenderQueue(SkylineFirstDrawQueue + queueOffset);
}

size_t BackgroundLayerController::Pick() {
    const size_t count = _config.Templates.size();
    // Goes round in order: three templates give 0, 1, 2, 0.
    if (_config.Style == BgLayerStyle::FillSequential) return _picks++ % count;
    return static_cast<size_t>(Random::Range(0, static_cast<int>(count)));
}

BackgroundLayerObject& BackgroundLayerController::AddPiece(size_t templateIndex) {
    BackgroundLayerObject& piece = *_objects.emplace_back(Instantiate(_config.Templates[templateIndex], _parent));
    piece.SetMaterial(_sharedMaterial);
    piece.GetNode()->SetLocalPosition(_config.Offset);
    return piece;
}

void BackgroundLayerController::MovePiece(size_t index, float x) {
    const Vector3 position(x, _config.Offset.y, _config.Offset.z);
    _objects[index]->GetNode()->SetLocalPosition(position);
    if (!_depthObjects.empty()) _depthObjects[index]->GetNode()->SetLocalPosition(position);
}

void BackgroundLayerController::ShowPiece(size_t index, bool shown) {
    _objects[index]->GetNode()->SetActive(shown);
    if (!_depthObjects.empty()) _depthObjects[index]->GetNode()->SetActive(shown);
}

QUARN_DESCRIBE(BackgroundController) {
    QUARN_FIELD(_runPaused);
    QUARN_FIELD(_baseMaterial);
    QUARN_FIELD(_DepthMaterial);
}

void BackgroundController::OnCreate() {
    ThemeSystem::Instance().OnThemeConfigLoaded.AddListener(this, &BackgroundController::ShowTheme);
}

// Clearing the list destroys the old layers with their pieces, so a null theme leaves no
// background. Without a base material the old layers stay.
void BackgroundController::ShowTheme(const ThemeConfig* theme) {
    if (!_baseMaterial) {
        EngineLog::Error(LogTag, "A base material is required in the BackgroundController");
        return;
    }
    _layers.clear();
    if (!theme) return;
    _distanceFromPlayer = theme->DistanceFromPlayer;
    for (int index = 0; index < std::ssize(theme->BackgroundLayers); ++index) {
        auto layer = BackgroundLayerController::CreateLayerController(*GetNode(), theme->BackgroundLayers[index],
                                                                      *_baseMaterial);
        if (!layer) continue;
        layer->Prepare(theme->Limits);
        // The index counts skipped layers too, so the offsets in the draw queue follow the order
        // of the theme.
        if (theme->ForceSkylineToBack) layer->ForceSkylineToBack(_DepthMaterial, index);
        _layers.push_back(std::move(layer));
    }
}

// After the runner has moved, so that the skyline is not left behind for a frame when the world is shifted.
void BackgroundController::OnLateUpdate() {
    const CharacterMotor* motor = GameLinks::MainMotor();
    // Without a pause variable the run counts as not paused.
    if (!motor || (_runPaused && _runPaused->Value())) return;
    GetNode()->SetPosition({0.0f, 0.0f, motor->WorldBodyCenterPosition().z + _distanceFromPlayer});
    // The layers get a distance, not a time. At a speed of 20 and a frame of 0.02 seconds it is
    // 0.4, and a layer with a speed of 0.5 slides by 0.2.
    for (const auto& layer : _layers) layer->Update(motor->Velocity.z * Time::DeltaTime());
}

}  // namespace Quarn::Corvane
