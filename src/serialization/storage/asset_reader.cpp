/*
 * Resolves paths below the root and opens them as packaged files.
 */
#include "serialization/storage/asset_reader.h"

#include "platform/packaged_files.h"
#include "serialization/storage/file_storage.h"

namespace Quarn::Corvane {

std::string AssetReader::PathTo(std::string_view path) const {
    if (Root.empty() || path.starts_with('/')) return std::string(path);
    // Root "settings" and "lamp.json" give "settings/lamp.json". An empty path adds no slash, so
    // scoping to it leaves the root unchanged.
    const bool needsSlash = !path.empty() && !Root.ends_with('/') && !Root.ends_with('\\');
    return Root + (needsSlash ? "/" : "") + std::string(path);
}

StreamPtr AssetReader::ReadStream(std::string_view path) const { return PackagedFiles::Open(PathTo(path)); }
std::string AssetReader::ReadString(std::string_view path) const { return Convert::ToString(ReadStream(path)); }

}  // namespace Quarn::Corvane
