/*
 * Keeps the profile's model files on disk consistent with each other. Stage only collects texts in
 * memory; Flush takes them over, writes a journal when several files change, then the files, the
 * marker, and at last removes the journal. A text that could not be written stays in _unwritten
 * for the next Flush, and RecoverJournal refills that map from a journal left behind. Disk work
 * has its own lock, taken before the staging lock, so Stage need not wait for the disk.
 */
#include "profile/local/profile_folder.h"

#include "foundation/diagnostics/errors.h"
#include "platform/files.h"
#include "profile/models/cloud_sync_model.h"
#include "serialization/json/json_document.h"
#include "serialization/storage/file_storage.h"

namespace Quarn::Corvane {
namespace {

void MoveAside(const std::filesystem::path& path) {
    if (!Files::Exists(path)) return;
    // Takes the first free number, so a copy kept earlier is never overwritten: with 1 in use, the
    // file gets 2.
    for (int number = 1;; ++number) {
        const std::filesystem::path kept = fmt::format("{}{}{}", path.string(), ProfileFolder::UnreadSuffix, number);
        if (!Files::Exists(kept)) return Files::Replace(path, kept);
    }
}

/// The failure of a file that was not tried for the failure of another, whose own failure would name that one.
std::exception_ptr HeldBack() {
    return std::make_exception_ptr(CorvaneException("Held back until the profile's other files are written"));
}

}  // namespace

bool ProfileFolder::HasMarker() const { return Files::Exists(_path / ProfileExistenceFlagFile); }

void ProfileFolder::RecoverJournal() {
    const std::lock_guard lock(_diskMutex);
    Files::RemoveUnfinished(_path);
    if (!Files::Exists(_path / JournalFile)) return;
    // Set before parsing, so that a journal that cannot be read is still replaced or removed by a
    // later Flush.
    _hasJournal = true;
    const JsonDictPtr journal = JsonDict::Deserialize(Files::ReadAll(_path / JournalFile));
    for (const auto& [file, text] : *journal) {
        // Accepts plain file names only: "../a.json" differs from its own filename part and is
        // skipped.
        const bool isModelFile = file.ends_with(".json") && file == Paths::Filename(file);
        if (isModelFile && text.AsString()) _unwritten.try_emplace(file, *text.AsString());
    }
}

std::string ProfileFolder::Read(const std::string& file) {
    const std::lock_guard lock(_diskMutex);
    // An unwritten text is newer than the file. A text that is only staged is not found here until
    // a Flush takes it.
    if (const auto newer = _unwritten.find(file); newer != _unwritten.end()) return newer->second;
    return Files::Exists(_path / file) ? Convert::ToString(std::make_shared<FileStream>(_path / file)) : std::string();
}

void ProfileFolder::KeepUnread(const std::string& file) {
    const std::lock_guard lock(_diskMutex);
    _unread.insert(file);
}

void ProfileFolder::Stage(Texts texts) {
    const std::lock_guard lock(_stagingMutex);
    // Merging keeps the entries already in texts, so the newest wins: {a:2} staged over {a:1, b:1}
    // gives {a:2, b:1}.
    texts.merge(_staged);
    _staged = std::move(texts);
}

void ProfileFolder::TakeStaged() {
    const std::lock_guard lock(_stagingMutex);
    // Staged texts likewise win over those left from an earlier Flush.
    _staged.merge(_unwritten);
    _unwritten = std::exchange(_staged, {});
}

ProfileFolder::Failures ProfileFolder::Flush(ProfileOrigin origin) {
    const std::lock_guard lock(_diskMutex);
    TakeStaged();
    Failures failures;
    std::optional<std::string> movingAside;
    try {
        // Before the journal, which would hide from the next session that these files are unread.
        for (const std::string& file : std::set(_unread)) {
            // A file with no new text stays where it is, and stays marked as unread.
            if (!_unwritten.contains(file)) continue;
            movingAside = file;
            MoveAside(_path / file);
            _unread.erase(file);
        }
        // From here on a failure is the journal's and is reported for every file.
        movingAside.reset();
        // An older journal would undo these texts at the next start.
        if (_unwritten.size() > 1 || (_hasJournal && !_unwritten.empty())) WriteJournal();
    } catch (...) {
        for (const auto& [file, text] : _unwritten) {
            // If moving b aside fails, b gets the real cause, and a and c are held back. No model
            // file has been written yet.
            failures[file] = !movingAside || file == movingAside ? std::current_exception() : HeldBack();
        }
        return failures;
    }

    WriteModelFiles(failures);
    if (!failures.empty()) return failures;
    try {
        // Written after all model files, so the marker stands for a complete profile. Its origin
        // is that of the first successful Flush.
        if (!HasMarker()) Files::WriteAtomically(_path / ProfileExistenceFlagFile, EnumName(origin));
        if (_hasJournal) Files::Delete(_path / JournalFile);
        _hasJournal = false;
    } catch (...) {
        failures[ProfileExistenceFlagFile] = std::current_exception();
    }
    return failures;
}

void ProfileFolder::WriteJournal() {
    JsonDict journal;
    for (const auto& [file, text] : _unwritten) journal.Set(file, text);
    Files::WriteAtomically(_path / JournalFile, journal.Serialize());
    _hasJournal = true;
}

void ProfileFolder::WriteModelFiles(Failures& failures) {
    // The sync stamp says that the server's copy has been merged, so it must not get ahead of the other files.
    const std::string stampFile(CloudSyncModel::FilePath);
    // Iterates over a copy, because WriteModelFile erases from _unwritten.
    for (const auto& [file, text] : Texts(_unwritten)) {
        if (file != stampFile) WriteModelFile(file, failures);
    }
    if (!_unwritten.contains(stampFile)) return;
    if (failures.empty()) {
        WriteModelFile(stampFile, failures);
    } else {
        failures.emplace(stampFile, HeldBack());
    }
}

void ProfileFolder::WriteModelFile(const std::string& file, Failures& failures) {
    try {
        Files::WriteAtomically(_path / file, _unwritten.at(file));
        _unwritten.erase(file);
    } catch (...) {
        failures[file] = std::current_exception();
    }
}

void ProfileFolder::Delete(const std::vector<std::string>& files) {
    const std::lock_guard lock(_diskMutex);
    // Pending texts are taken and dropped first, or the next Flush would bring the deleted files
    // back.
    TakeStaged();
    _unwritten.clear();
    Files::Delete(_path / ProfileExistenceFlagFile);
    Files::Delete(_path / JournalFile);
    _hasJournal = false;
    for (const std::string& file : files) Files::Delete(_path / file);
}

}  // namespace Quarn::Corvane
