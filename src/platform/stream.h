#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>

namespace Quarn {

/// A seekable sequence of bytes; closed when destroyed. Bytes travel as std::string throughout the platform layer.
class Stream {
public:
    /// The size of the blocks in which streams are copied.
    static constexpr size_t BlockSize = 81920;

    virtual ~Stream() = default;

    /// Returns how many bytes it read; 0 only at the end.
    virtual size_t Read(std::span<char> buffer) = 0;
    virtual void Write(std::string_view bytes) = 0;
    virtual int64_t Length() const = 0;
    virtual int64_t Position() const = 0;
    /// Moves to an offset from the beginning.
    virtual void Seek(int64_t position) = 0;

    /// Both go from the current position to the end.
    std::string ReadToEnd();
    void CopyTo(Stream& target);
};

using StreamPtr = std::shared_ptr<Stream>;

/// A stream over bytes that it owns.
class MemoryStream : public Stream {
public:
    explicit MemoryStream(std::string bytes = {}) : _bytes(std::move(bytes)) {}

    const std::string& Bytes() const { return _bytes; }

    size_t Read(std::span<char> buffer) override;
    void Write(std::string_view bytes) override;
    int64_t Length() const override { return static_cast<int64_t>(_bytes.size()); }
    int64_t Position() const override { return static_cast<int64_t>(_position); }
    void Seek(int64_t position) override;

private:
    std::string _bytes;
    size_t _position = 0;
};

}  // namespace Quarn
