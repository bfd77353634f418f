#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "runner/world/chunks/asset_types.h"

namespace Quarn::Corvane {

class Chunk;
class QuarnRandom;
class SectionConfig;

/// Hands out the chunk templates of one use of a section.
class ISectionIterator {
public:
    virtual ~ISectionIterator() = default;
    /// Null when there is none.
    virtual Chunk* GetNextChunkTemplate(QuarnRandom& random) = 0;
    virtual bool HasNextChunk() const = 0;
    virtual void PrepareSection(QuarnRandom& /*random*/) {}
};

/// One use of a section.
struct SectionInstance {
    bool IsValid() const { return Iterator != nullptr; }

    std::unique_ptr<ISectionIterator> Iterator;
    Ref<SectionConfig> Config;
};

/// A recipe for a few chunks in a row, and for what lines their sides.
class SectionConfig : public Asset {
    QUARN_OBJECT(SectionConfig, Asset)

public:
    SectionInstance MakeInstance(QuarnRandom& random);
    /// The pair of the current use, drawn on first call. Both sides are empty when the section lists none.
    ConstraintPair GetConstraints(QuarnRandom& random);

    /// Forgets what earlier uses left behind, so that a seed repeats.
    virtual void Reset() {}
    virtual std::unique_ptr<ISectionIterator> GetIterator() = 0;
    virtual std::vector<Chunk*> GetChunkTemplates() const = 0;
    virtual float GetEstimatedLength() const = 0;
    /// The depth of its longest chunk.
    virtual float MaxSize() const;

private:
    std::vector<ConstraintPair> _constraints;
    std::optional<ConstraintPair> _chosenBoundary;
};

/// One of its chunks, at random.
class SectionRandomOneConfig : public SectionConfig {
    QUARN_OBJECT(SectionRandomOneConfig, SectionConfig)

public:
    std::unique_ptr<ISectionIterator> GetIterator() override;
    std::vector<Chunk*> GetChunkTemplates() const override { return {Chunks.begin(), Chunks.end()}; }
    float GetEstimatedLength() const override;
    /// Which chunk the next use shows.
    virtual int GetNextIndex(QuarnRandom& random);

    std::vector<Ref<Chunk>> Chunks;
};

/// One of two chunks, in turns from a random start.
class SectionAlternatingOneConfig : public SectionRandomOneConfig {
    QUARN_OBJECT(SectionAlternatingOneConfig, SectionRandomOneConfig)

public:
    void Reset() override { _nextIndex = -1; }
    int GetNextIndex(QuarnRandom& random) override;

private:
    int _nextIndex = -1;
};

/// All its chunks, in order.
class SectionSequentialConfig : public SectionConfig {
    QUARN_OBJECT(SectionSequentialConfig, SectionConfig)

public:
    std::unique_ptr<ISectionIterator> GetIterator() override;
    std::vector<Chunk*> GetChunkTemplates() const override { return {Chunks.begin(), Chunks.end()}; }
    float GetEstimatedLength() const override;

    std::vector<Ref<Chunk>> Chunks;
};

/// An optional prelude, then all its other chunks, shuffled.
class SectionDeckConfig : public SectionConfig {
    QUARN_OBJECT(SectionDeckConfig, SectionConfig)

public:
    std::unique_ptr<ISectionIterator> GetIterator() override;
    std::vector<Chunk*> GetChunkTemplates() const override;
    float GetEstimatedLength() const override;

    Ref<Chunk> PreludeChunk;
    std::vector<Ref<Chunk>> DeckChunks;
};

/// Other sections in order. Only its own constraint pairs count.
class SectionCompositeConfig : public SectionConfig {
    QUARN_OBJECT(SectionCompositeConfig, SectionConfig)

public:
    void Reset() override;
    std::unique_ptr<ISectionIterator> GetIterator() override;
    std::vector<Chunk*> GetChunkTemplates() const override;
    float GetEstimatedLength() const override;
    /// The sum over its sections.
    float MaxSize() const override;

    std::vector<Ref<SectionConfig>> Sections;
};

}  // namespace Quarn::Corvane
