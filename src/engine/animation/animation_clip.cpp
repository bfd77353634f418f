/*
 * Loads clips from content files and sends their timed events to components. The descriptions map
 * file keys to members, and `tracks` goes through `AddTrack`, which keeps one track per property
 * and the time of the last key, the length of a clip that sets none. During playback `SendEvents`
 * unrolls looped time into passes, `SendEvent` finds the method by name on each component, and
 * `Invoke` picks the argument by the type of the method's parameter.
 */
#include "engine/animation/animation_clip.h"

#include "engine/reflection/describe.h"
#include "engine/resources/content_reader.h"
#include "engine/scene/component.h"

namespace Quarn {
namespace {

// The method's parameter type is not known yet, so every form is filled that the argument allows:
// 2.6 is kept as the text "2.6", the float 2.6 and the int 3. Text that is no number leaves both
// numbers at 0.
void ReadArgument(AnimationEvent& event, const Yaml& argument, ContentReader&) {
    event.stringParameter = argument.AsString();
    if (!argument.IsNumber()) return;
    event.floatParameter = argument.AsFloat();
    event.intParameter = Math::RoundToInt(argument.AsDouble());
}

void Invoke(Component& receiver, const MethodInfo& method, const AnimationEvent& event) {
    if (!method.parameter) return method.invoke(&receiver, nullptr);
    if (method.parameter->kind == ValueKind::Int32) return method.invoke(&receiver, &event.intParameter);
    if (method.parameter->kind == ValueKind::Float) return method.invoke(&receiver, &event.floatParameter);
    if (method.parameter->kind == ValueKind::String) return method.invoke(&receiver, &event.stringParameter);

    // Any other parameter has to be a reference that accepts the event's object. A value of the
    // parameter's own reference type is made for it and lives until the call has returned.
    const std::shared_ptr<void> reference = method.parameter->setRef ? method.parameter->make() : nullptr;
    if (!reference || !method.parameter->setRef(reference.get(), event.objectParameter)) {
        throw std::invalid_argument(fmt::format("An animation event has no {} to pass to {}.{}",
                                                method.parameter->Name(), receiver.GetType().Name(), method.name));
    }
    method.invoke(&receiver, reference.get());
}

}  // namespace

QUARN_DESCRIBE_VALUE(AnimationEvent) {
    QUARN_FIELD(time);
    type.Field("call", &AnimationEvent::functionName, Required);
    type.Field("asset", &AnimationEvent::objectParameter);
    type.Key("argument", &ReadArgument);
}

QUARN_DESCRIBE(AnimationClip) {
    QUARN_FIELD(_length);
    QUARN_FIELD(_frameRate);
    QUARN_FIELD(_wrapMode);
    QUARN_FIELD(_events);
    type.Key("loop", [](AnimationClip& clip, const Yaml& loop, ContentReader&) {
        clip._wrapMode = loop.AsBool() ? WrapMode::Loop : WrapMode::Once;
    });
    type.Key("tracks", [](AnimationClip& clip, const Yaml& tracks, ContentReader& reader) {
        for (const Yaml::Entry& entry : tracks.Entries()) {
            clip.AddTrack(AnimationTrack::Read(entry.key, entry.value, reader));
        }
    });
}

void AnimationClip::AddTrack(AnimationTrack track) {
    // The last key is the latest because times rise within a track. The track needs at least one
    // key, which `AnimationTrack::Read` ensures.
    _lastKeyTime = std::max(_lastKeyTime, track.keys.back().time);
    std::erase_if(_tracks, [&](const AnimationTrack& earlier) { return earlier.property == track.property; });
    _tracks.push_back(std::move(track));
}

void AnimationClip::SendEvents(const Node& receiver, float from, float to, bool loops) const {
    if (_events.empty() || to <= from) return;
    const float length = Length();
    // A clip without length cannot loop, which also keeps the divisions below from dividing by 0.
    loops = loops && length > 0.0f;
    // One more pass is looked at than was entered, since an event at the very end belongs to the pass before.
    // A jump over many passes sends the events of the last ones only.
    const int lastPass = loops ? Math::FloorToInt(to / length) : 0;
    // With a length of 1, going from 0.5 to 10.2 gives a last pass of 10 and a first of 8.
    const int firstPass = loops ? std::max({Math::FloorToInt(from / length) - 1, lastPass - 2, 0}) : 0;
    for (int pass = firstPass; pass <= lastPass; ++pass) {
        for (size_t index = 0; index < _events.size(); ++index) {
            const float time = static_cast<float>(pass) * length + _events[index].time;
            // Open at the start and closed at the end: when one call's `to` is the next call's
            // `from`, an event exactly there is sent once.
            if (from < time && time <= to) SendEvent(receiver, index);
        }
    }
}

// By index throughout, because a receiver may add components or rewrite the events.
void AnimationClip::SendEvent(const Node& receiver, size_t index) const {
    bool wasReceived = false;
    for (size_t place = 0; place < receiver.Components().size() && index < _events.size(); ++place) {
        Component& component = *receiver.Components()[place];
        if (const MethodInfo* method = component.GetType().FindMethod(_events[index].functionName)) {
            Guarded([&] { Invoke(component, *method, _events[index]); });
            wasReceived = true;
        }
    }
    // The index is still valid here: only a called method could have shortened the list, and then
    // `wasReceived` is true.
    if (!wasReceived) {
        EngineLog::Info("Animation", "Nothing on {} receives \"{}\" of the clip {}", receiver.Path(),
                        _events[index].functionName, Name());
    }
}

}  // namespace Quarn
