#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace Quarn {

/// The pair kerning in a font's GPOS table. FreeType reads only the older "kern" table, which modern fonts lack.
class KerningTable {
public:
    KerningTable() = default;
    /// Takes the bytes of the table. A damaged table gives wrong spacing at worst.
    explicit KerningTable(std::vector<uint8_t> table);

    /// What to add to the advance of glyph `left` when `right` follows it, in font units.
    int Between(uint32_t left, uint32_t right) const;

private:
    /// The big-endian 16-bit word at an offset; 0 outside the table.
    size_t Word(size_t offset) const;
    void AddLookup(size_t lookup);
    std::optional<int> Adjustment(size_t subtable, uint32_t left, uint32_t right) const;
    std::optional<size_t> CoverageIndex(size_t coverage, uint32_t glyph) const;
    size_t ClassOf(size_t classes, uint32_t glyph) const;
    /// The offset of the (first, last, value) record that holds the glyph.
    std::optional<size_t> FindRange(size_t ranges, uint32_t glyph) const;

    std::vector<uint8_t> _table;
    std::vector<size_t> _pairSubtables;
};

}  // namespace Quarn
