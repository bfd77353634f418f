#pragma once

#include <string>
#include <string_view>

#include "platform/stream.h"

namespace Quarn::Corvane {

/// Reads files that ship with the game. A missing one throws FileNotFoundException.
class IAssetReader {
public:
    virtual ~IAssetReader() = default;

    virtual StreamPtr ReadStream(std::string_view path) const = 0;
    virtual std::string ReadString(std::string_view path) const = 0;
};

/// Reads below one folder of data/.
class AssetReader : public IAssetReader {
public:
    explicit AssetReader(std::string path) : Root(std::move(path)) {}
    static AssetReader Make() { return MakeScoped(""); }
    static AssetReader MakeScoped(std::string path) { return AssetReader(std::move(path)); }

    AssetReader ScopeTo(std::string_view path) const { return AssetReader(PathTo(path)); }
    /// A path that starts with a slash replaces the root.
    std::string PathTo(std::string_view path) const;

    StreamPtr ReadStream(std::string_view path) const override;
    std::string ReadString(std::string_view path) const override;

    std::string Root;
};

}  // namespace Quarn::Corvane
