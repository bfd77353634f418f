/*
 * Copies streams block by block until a read returns 0, and implements a stream over a string.
 */
#include "platform/stream.h"

#include <stdexcept>

namespace Quarn {

std::string Stream::ReadToEnd() {
    MemoryStream memory;
    CopyTo(memory);
    return memory.Bytes();
}

void Stream::CopyTo(Stream& target) {
    const auto block = std::make_unique_for_overwrite<char[]>(BlockSize);
    while (const size_t count = Read({block.get(), BlockSize})) {
        target.Write({block.get(), count});
    }
}

size_t MemoryStream::Read(std::span<char> buffer) {
    const size_t count = _bytes.copy(buffer.data(), buffer.size(), _position);
    _position += count;
    return count;
}

void MemoryStream::Write(std::string_view bytes) {
    // Overwrites from the position and grows the string past its end: "xyz" written at 4 in
    // "abcdef" gives "abcdxyz". The position never passes the end, which replace and copy need.
    _bytes.replace(_position, bytes.size(), bytes);
    _position += bytes.size();
}

void MemoryStream::Seek(int64_t position) {
    if (position < 0 || position > Length()) throw std::out_of_range("The position lies outside the stream.");
    _position = static_cast<size_t>(position);
}

}  // namespace Quarn
