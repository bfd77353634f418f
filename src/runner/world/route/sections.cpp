/*
 * Turns section recipes into streams of chunk templates. MakeInstance asks the config for a fresh
 * iterator, prepares it and clears the side constraints chosen for the previous use. The caller
 * then alternates HasNextChunk and GetNextChunkTemplate until the section runs out. Iterators hold
 * the progress of one use, while the configs keep what must last between uses, such as the turn of
 * an alternating section. A composite nests the same scheme by making an instance of each of its
 * sections as it is reached.
 */
#include "runner/world/route/sections.h"

#include <algorithm>

#include "engine/reflection/describe.h"
#include "foundation/math/random.h"
#include "runner/world/chunks/chunk.h"

namespace Quarn::Corvane {

namespace {

constexpr std::string_view LogTag = "Section";

// The exit is a world position, so it stands for a length only while the template itself is at z
// 0.
float ExitZ(const Chunk* chunk) { return chunk ? chunk->ExitAnchorWorldPosition().z : 0.0f; }

// Null chunks add nothing: exits at 100 and 150 with a null between them give 250.
float TotalLength(const std::vector<Chunk*>& chunks) {
    float length = 0.0f;
    for (const Chunk* chunk : chunks) length += ExitZ(chunk);
    return length;
}

// Leaves the choice to the config's virtual GetNextIndex, so the alternating section shares this
// iterator and its turn survives it.
class RandomOneIterator final : public ISectionIterator {
public:
    explicit RandomOneIterator(SectionRandomOneConfig* section) : _section(section) {}

    bool HasNextChunk() const override { return !_hasReturnedChunk; }

    Chunk* GetNextChunkTemplate(QuarnRandom& random) override {
        // Set even when the list is empty, so such a section gives one null and then ends.
        _hasReturnedChunk = true;
        return _section->Chunks.empty() ? nullptr : _section->Chunks[_section->GetNextIndex(random)].Get();
    }

private:
    Ref<SectionRandomOneConfig> _section;
    bool _hasReturnedChunk = false;
};

class SequentialIterator final : public ISectionIterator {
public:
    explicit SequentialIterator(SectionSequentialConfig* section) : _section(section) {}

    bool HasNextChunk() const override { return _currentChunkIndex < _section->Chunks.size(); }

    Chunk* GetNextChunkTemplate(QuarnRandom&) override {
        // A null entry is handed out like the others and the index still advances, so the section
        // does not get stuck on it.
        return HasNextChunk() ? _section->Chunks[_currentChunkIndex++].Get() : nullptr;
    }

private:
    Ref<SectionSequentialConfig> _section;
    size_t _currentChunkIndex = 0;
};

// Works on its own copy of the deck, so shuffling and dealing leave the config's list as it was.
class DeckIterator final : public ISectionIterator {
public:
    explicit DeckIterator(const SectionDeckConfig& section)
        : _prelude(section.PreludeChunk), _hand(section.DeckChunks) {}

    void PrepareSection(QuarnRandom& random) override { random.Shuffle(_hand); }
    bool HasNextChunk() const override { return !_hand.empty(); }

    Chunk* GetNextChunkTemplate(QuarnRandom&) override {
        // The prelude is given once, then the hand is dealt from the back. A hand shuffled to B,
        // C, A plays as prelude, A, C, B.
        if (_prelude) return std::exchange(_prelude, nullptr);
        if (_hand.empty()) return nullptr;
        Chunk* dealt = _hand.back();
        _hand.pop_back();
        return dealt;
    }

private:
    Ref<Chunk> _prelude;
    std::vector<Ref<Chunk>> _hand;
};

// Plays its sections one after another and makes each instance only on arrival, so their random
// draws happen in playing order.
class CompositeIterator final : public ISectionIterator {
public:
    explicit CompositeIterator(SectionCompositeConfig* section) : _section(section) {}

    // Has to run before the other calls, as _current has no iterator until then. MakeInstance sees
    // to that. With no sections at all, the other methods stop at the count and never touch
    // _current.
    void PrepareSection(QuarnRandom& random) override {
        if (Count() > 0) _current = _section->Sections.front()->MakeInstance(random);
    }

    bool HasNextChunk() const override {
        // As long as a later section remains, the answer is yes without asking the current one. Of
        // two sections, only the second has its iterator consulted.
        return _index + 1 < Count() || (_index + 1 == Count() && _current.Iterator->HasNextChunk());
    }

    Chunk* GetNextChunkTemplate(QuarnRandom& random) override {
        if (_index >= Count()) return nullptr;
        if (!_current.Iterator->HasNextChunk()) {
            // Past the last section _index equals the count, and HasNextChunk stays false from
            // then on.
            if (++_index >= Count()) return nullptr;
            _current = _section->Sections[_index]->MakeInstance(random);
        }
        // Moves on by one section at most, so a section that turns out empty yields a null here
        // and is passed over at the next call.
        Chunk* chunk = _current.Iterator->GetNextChunkTemplate(random);
        if (!chunk) {
            EngineLog::Error(LogTag, "Sub section {} (index {}) in composite section {} returned null chunk",
                             _current.Config->Name(), _index, _section->Name());
        }
        return chunk;
    }

private:
    size_t Count() const { return _section->Sections.size(); }

    Ref<SectionCompositeConfig> _section;
    size_t _index = 0;
    SectionInstance _current;
};

}  // namespace

QUARN_DESCRIBE(SectionConfig) { QUARN_FIELD(_constraints); }

SectionInstance SectionConfig::MakeInstance(QuarnRandom& random) {
    SectionInstance instance{GetIterator(), this};
    instance.Iterator->PrepareSection(random);
    // The chosen pair lives in the config and not in the instance, so making another instance of
    // the same config also makes the next GetConstraints draw again.
    _chosenBoundary.reset();
    return instance;
}

ConstraintPair SectionConfig::GetConstraints(QuarnRandom& random) {
    // Later chunks of the same use get the stored pair, which keeps the sides alike along the
    // section. An empty list draws no random number.
    if (!_chosenBoundary && !_constraints.empty()) _chosenBoundary = random.RandomElement(_constraints);
    return _chosenBoundary.value_or(ConstraintPair{});
}

float SectionConfig::MaxSize() const {
    float longest = 0.0f;
    for (const Chunk* chunk : GetChunkTemplates()) {
        if (chunk) longest = std::max(longest, chunk->Depth());
    }
    return longest;
}

QUARN_DESCRIBE(SectionRandomOneConfig) { QUARN_FIELD(Chunks); }

std::unique_ptr<ISectionIterator> SectionRandomOneConfig::GetIterator() {
    return std::make_unique<RandomOneIterator>(this);
}

// One chunk plays per use, so the longest gives the upper bound.
float SectionRandomOneConfig::GetEstimatedLength() const {
    float longest = 0.0f;
    for (const Chunk* chunk : Chunks) longest = std::max(longest, ExitZ(chunk));
    return longest;
}

int SectionRandomOneConfig::GetNextIndex(QuarnRandom& random) { return random.RandomElementIndex(Chunks); }

QUARN_DESCRIBE(SectionAlternatingOneConfig) {}

// Chunks must not be empty, as the modulo divides by its size. RandomOneIterator checks that
// before it calls.
int SectionAlternatingOneConfig::GetNextIndex(QuarnRandom& random) {
    // -1 means that no start was drawn since loading or the last Reset, so the warning too comes
    // once per start and not at every use.
    if (_nextIndex == -1) {
        if (Chunks.size() > 2) {
            EngineLog::Warning(LogTag,
                               "SectionAlternatingOneConfig {} has more than two chunk entries. This might lead to "
                               "unintended behavior",
                               Name());
        }
        _nextIndex = random.RandomElementIndex(Chunks);
    }
    // Returns the current turn and stores the next. Two chunks starting at 1 give 1, 0, 1, while
    // three starting at 2 give 2, 0, 1 and so rotate.
    return std::exchange(_nextIndex, (_nextIndex + 1) % static_cast<int>(Chunks.size()));
}

QUARN_DESCRIBE(SectionSequentialConfig) { QUARN_FIELD(Chunks); }

std::unique_ptr<ISectionIterator> SectionSequentialConfig::GetIterator() {
    return std::make_unique<SequentialIterator>(this);
}

float SectionSequentialConfig::GetEstimatedLength() const { return TotalLength(GetChunkTemplates()); }

QUARN_DESCRIBE(SectionDeckConfig) {
    QUARN_FIELD(PreludeChunk);
    QUARN_FIELD(DeckChunks);
}

std::unique_ptr<ISectionIterator> SectionDeckConfig::GetIterator() { return std::make_unique<DeckIterator>(*this); }

std::vector<Chunk*> SectionDeckConfig::GetChunkTemplates() const {
    std::vector<Chunk*> chunks(DeckChunks.begin(), DeckChunks.end());
    // Goes in front to match the order in which the iterator plays.
    if (PreludeChunk) chunks.insert(chunks.begin(), PreludeChunk);
    return chunks;
}

float SectionDeckConfig::GetEstimatedLength() const { return TotalLength(GetChunkTemplates()); }

QUARN_DESCRIBE(SectionCompositeConfig) { QUARN_FIELD(Sections); }

// Passes the reset down, so an alternating section nested in a composite also starts afresh. Every
// entry of Sections has to be set, since the methods here dereference them all.
void SectionCompositeConfig::Reset() {
    for (SectionConfig* section : Sections) section->Reset();
}

std::unique_ptr<ISectionIterator> SectionCompositeConfig::GetIterator() {
    return std::make_unique<CompositeIterator>(this);
}

std::vector<Chunk*> SectionCompositeConfig::GetChunkTemplates() const {
    std::vector<Chunk*> chunks;
    for (const SectionConfig* section : Sections) {
        std::ranges::copy(section->GetChunkTemplates(), std::back_inserter(chunks));
    }
    return chunks;
}

float SectionCompositeConfig::GetEstimatedLength() const {
    float longest = 0.0f;
    for (const SectionConfig* section : Sections) longest = std::max(longest, section->GetEstimatedLength());
    return longest;
}

// The scheduler adds this to the distance when it notes a section's end. Parts of 120 and 90 count
// as 210, which holds the composite back for longer than its longest part would.
float SectionCompositeConfig::MaxSize() const {
    float size = 0.0f;
    for (const SectionConfig* section : Sections) size += section->MaxSize();
    return size;
}

}  // namespace Quarn::Corvane
