#pragma once

#include <exception>
#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "profile/profile_provider.h"

namespace Quarn::Corvane {

/// The profile's files on the disk. Safe on any thread.
///
/// A purchase or a claim changes several files, and must reach the disk whole or not at all. So texts that go
/// together are first written to one journal, which reading prefers and which stays until every file has caught up.
class ProfileFolder {
public:
    using Texts = std::map<std::string, std::string>;            ///< By file name.
    using Failures = std::map<std::string, std::exception_ptr>;  ///< By file name.

    /// Says that the folder holds a whole profile, and where that first came from.
    static constexpr const char* ProfileExistenceFlagFile = "profile_flag.json";
    static constexpr const char* JournalFile = "unfinished_save.json";
    /// A file that could not be read is kept under its name, this and a number.
    static constexpr const char* UnreadSuffix = ".unread";

    explicit ProfileFolder(std::filesystem::path path) : _path(std::move(path)) {}

    bool HasMarker() const;

    /// Takes up the save that the last session did not finish, and deletes the half-written files that a kill left.
    /// Call it before reading.
    void RecoverJournal();
    /// Empty for a missing file. Throws `IOException`.
    std::string Read(const std::string& file);
    /// The file will be moved aside before anything is written in its place.
    void KeepUnread(const std::string& file);

    /// Hands texts to the next `Flush`, in place of older ones. Never waits for the disk.
    void Stage(Texts texts);
    /// Writes what is staged and what failed before; once all that succeeded, the marker if it is missing.
    Failures Flush(ProfileOrigin origin);
    /// Deletes the marker, then the journal and these files.
    void Delete(const std::vector<std::string>& files);

private:
    void TakeStaged();
    void WriteJournal();
    void WriteModelFiles(Failures& failures);
    void WriteModelFile(const std::string& file, Failures& failures);

    const std::filesystem::path _path;

    std::mutex _stagingMutex;
    Texts _staged;

    std::mutex _diskMutex;  ///< Guards the disk and the rest.
    Texts _unwritten;       ///< Newer than their files.
    std::set<std::string> _unread;
    bool _hasJournal = false;
};

}  // namespace Quarn::Corvane
