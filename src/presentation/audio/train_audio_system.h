#pragma once

#include <vector>

#include "foundation/systems/system_provider.h"

namespace Quarn {
class AudioSource;
}

namespace Quarn::Corvane {

class AudioClipInfo;
class BoolVariable;
class MainCharacterSystem;
class MovingTrain;

/// Gives its few audio sources to the oncoming trains that are nearest to the camera. The game's is audio/train_audio.
class TrainAudioSystem : public ConfigAssetSystem {
    QUARN_OBJECT(TrainAudioSystem, ConfigAssetSystem)

public:
    /// Once the scene has its camera.
    void Initialize() override;
    void RegisterMovingTrain(MovingTrain* train);
    void UnregisterMovingTrain(MovingTrain* train);
    /// Each frame of a run.
    void Update();

protected:
    void OnUnload() override;

private:
    struct Speaker {
        Ref<AudioSource> source;
        Ref<MovingTrain> train;  ///< Empty while the source is free.
    };

    void SetupAudioSourceMapping();
    Speaker* SpeakerOf(const MovingTrain* train);
    void PlayAudio(MovingTrain* train);
    void StopAudio(const MovingTrain* train);
    bool IsSilenced() const;
    void HandleMuteOrPause();
    void Trace(std::string_view message) const;

    int _numberOfSources = 3;
    float _maxDistanceForTrainAudio = 300.0f;  ///< Along the track.
    Ref<AudioClipInfo> _passingTrainAudioClip;
    float _minDistance = 20.0f;
    float _maxDistance = 50.0f;
    Ref<BoolVariable> _isSoundEffectMuted;
    Ref<BoolVariable> _isGamePaused;
    Ref<MainCharacterSystem> _mainCharacterSystem;
    bool _debug = false;

    Ref<Node> _sourcesRoot;
    std::vector<Speaker> _speakers;
    std::vector<Ref<MovingTrain>> _movingTrains;
    Ref<Node> _cameraTransform;
};

}  // namespace Quarn::Corvane
