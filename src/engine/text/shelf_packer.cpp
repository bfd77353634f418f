/*
 * Packs by first fit: the first shelf that suits, on whichever page, else a new one after the
 * last.
 */
#include "engine/text/shelf_packer.h"

#include <algorithm>

namespace Quarn {

AtlasSlot ShelfPacker::Place(int width, int height) {
    auto shelf = std::ranges::find_if(_shelves, [&](const Shelf& candidate) {
        // A height of 10 accepts shelves up to 15, so low pictures leave tall shelves alone.
        const bool wastesLittle = candidate.height <= height + height / 2;
        return height <= candidate.height && wastesLittle && candidate.next.x + width <= _pageSize;
    });
    if (shelf == _shelves.end()) {
        if (_nextShelf.y + height > _pageSize) _nextShelf = {.page = _nextShelf.page + 1};
        shelf = _shelves.insert(shelf, {_nextShelf, height});
        _nextShelf.y += height;
    }
    const AtlasSlot slot = shelf->next;
    shelf->next.x += width;
    return slot;
}

}  // namespace Quarn
