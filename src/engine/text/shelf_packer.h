#pragma once

#include <vector>

namespace Quarn {

/// Where a picture lies in an atlas, in texels.
struct AtlasSlot {
    int page = 0;
    int x = 0;
    int y = 0;
};

/// Hands out rectangles on square atlas pages, in rows of similar height. Nothing is ever given back.
class ShelfPacker {
public:
    explicit ShelfPacker(int pageSize) : _pageSize(pageSize) {}

    /// Opens a new page when needed. Neither side may exceed the page size.
    AtlasSlot Place(int width, int height);

private:
    struct Shelf {
        AtlasSlot next;
        int height = 0;
    };

    int _pageSize;
    AtlasSlot _nextShelf;
    std::vector<Shelf> _shelves;
};

}  // namespace Quarn
