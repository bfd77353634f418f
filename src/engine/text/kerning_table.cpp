/*
 * Reads pair kerning from the bytes of an OpenType GPOS table. The constructor goes from the
 * features tagged kern to their lookups and notes where the pair subtables start; Between then
 * asks those in order until one answers. Offsets in the table count from the structure that holds
 * them, so each step adds its own base. Word does the reading and gives 0 past the end, so an
 * empty table has no features and kerns nothing.
 */
#include "engine/text/kerning_table.h"

#include <bit>
#include <set>
#include <utility>

namespace Quarn {
namespace {

constexpr size_t PairLookup = 2;
constexpr size_t ExtensionLookup = 9;
constexpr size_t XAdvanceBit = 0x4;
constexpr size_t KernTag = ('k' << 24) | ('e' << 16) | ('r' << 8) | 'n';

/// A value record has one word for each bit of its format.
size_t ValueSize(size_t format) { return 2 * static_cast<size_t>(std::popcount(format)); }

}  // namespace

KerningTable::KerningTable(std::vector<uint8_t> table) : _table(std::move(table)) {
    const size_t features = Word(6);
    const size_t lookups = Word(8);
    // Features of different scripts often share lookups. The set keeps each once and in ascending
    // order, which is the order OpenType applies them in.
    std::set<size_t> kernLookups;
    for (size_t i = 0; i < Word(features); ++i) {
        const size_t record = features + 2 + 6 * i;
        if ((Word(record) << 16 | Word(record + 2)) != KernTag) continue;
        const size_t feature = features + Word(record + 4);
        for (size_t j = 0; j < Word(feature + 2); ++j) kernLookups.insert(Word(feature + 4 + 2 * j));
    }
    for (size_t index : kernLookups) AddLookup(lookups + Word(lookups + 2 + 2 * index));
}

int KerningTable::Between(uint32_t left, uint32_t right) const {
    for (size_t subtable : _pairSubtables) {
        // An adjustment of 0 is an answer too and ends the search; only nullopt passes on to the
        // next subtable.
        if (auto adjustment = Adjustment(subtable, left, right)) return *adjustment;
    }
    return 0;
}

size_t KerningTable::Word(size_t offset) const {
    return offset + 1 < _table.size() ? static_cast<size_t>(_table[offset] << 8 | _table[offset + 1]) : 0;
}

void KerningTable::AddLookup(size_t lookup) {
    for (size_t i = 0; i < Word(lookup + 4); ++i) {
        size_t subtable = lookup + Word(lookup + 6 + 2 * i);
        size_t type = Word(lookup);
        if (type == ExtensionLookup) {
            type = Word(subtable + 2);
            // An extension wraps a subtable of another type behind a 32-bit offset, counted from
            // the extension itself. The type has to be read before the position moves.
            subtable += Word(subtable + 4) << 16 | Word(subtable + 6);
        }
        if (type == PairLookup) _pairSubtables.push_back(subtable);
    }
}

std::optional<int> KerningTable::Adjustment(size_t subtable, uint32_t left, uint32_t right) const {
    const size_t leftFormat = Word(subtable + 4);
    const auto covered = CoverageIndex(subtable + Word(subtable + 2), left);
    if (!covered || !(leftFormat & XAdvanceBit)) return std::nullopt;

    const size_t valuesSize = ValueSize(leftFormat) + ValueSize(Word(subtable + 6));
    // The words follow the order of the format's bits, so those below the advance's bit come
    // first. Format 0x5 has one of them, which puts the advance at byte 2.
    const size_t advanceOffset = ValueSize(leftFormat & (XAdvanceBit - 1));
    const bool pairsClasses = Word(subtable) == 2;
    if (pairsClasses) {
        const size_t row = ClassOf(subtable + Word(subtable + 8), left);
        const size_t column = ClassOf(subtable + Word(subtable + 10), right);
        // One row for each left class, after a header of 16 bytes. Row 2, column 1 with 10 right
        // classes and values of 2 bytes lies (20 + 1) * 2 = 42 bytes further on.
        const size_t values = subtable + 16 + (row * Word(subtable + 14) + column) * valuesSize;
        // The cast restores the sign: 0xFFCE becomes -50.
        return static_cast<int16_t>(Word(values + advanceOffset));
    }

    // The left glyph's coverage index selects its own list of right glyphs.
    const size_t pairs = subtable + Word(subtable + 10 + 2 * *covered);
    for (size_t i = 0; i < Word(pairs); ++i) {
        const size_t pair = pairs + 2 + i * (2 + valuesSize);
        if (Word(pair) == right) return static_cast<int16_t>(Word(pair + 2 + advanceOffset));
    }
    return std::nullopt;
}

std::optional<size_t> KerningTable::CoverageIndex(size_t coverage, uint32_t glyph) const {
    const bool listsGlyphs = Word(coverage) == 1;
    if (listsGlyphs) {
        for (size_t i = 0; i < Word(coverage + 2); ++i) {
            if (Word(coverage + 4 + 2 * i) == glyph) return i;
        }
        return std::nullopt;
    }
    const auto range = FindRange(coverage + 2, glyph);
    if (!range) return std::nullopt;
    // A range that starts at glyph 20 with index 5 gives glyph 23 the index 5 + 23 - 20 = 8.
    return Word(*range + 4) + glyph - Word(*range);
}

// A glyph that is not listed belongs to class 0, as OpenType lays down.
size_t KerningTable::ClassOf(size_t classes, uint32_t glyph) const {
    const bool listsGlyphs = Word(classes) == 1;
    if (listsGlyphs) {
        const size_t first = Word(classes + 2);
        const bool listed = glyph >= first && glyph - first < Word(classes + 4);
        return listed ? Word(classes + 6 + 2 * (glyph - first)) : 0;
    }
    const auto range = FindRange(classes + 2, glyph);
    return range ? Word(*range + 4) : 0;
}

// Each range takes 6 bytes, its first and last glyph, both included, and a value that the callers
// read at offset 4.
std::optional<size_t> KerningTable::FindRange(size_t ranges, uint32_t glyph) const {
    for (size_t i = 0; i < Word(ranges); ++i) {
        const size_t range = ranges + 2 + 6 * i;
        if (glyph >= Word(range) && glyph <= Word(range + 2)) return range;
    }
    return std::nullopt;
}

}  // namespace Quarn
