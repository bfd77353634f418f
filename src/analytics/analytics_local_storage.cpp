/*
 * Loads and saves the analytics data that waits on the device, as one JSON file. `Initialize` has
 * to run before the other methods, because it creates the storage that they dereference. Loading
 * and saving report a failure in the same way, to crash reporting and to the log, and the caller
 * then carries on with what `Data` holds.
 */
#include "analytics/analytics_local_storage.h"

#include "analytics/crashlytics.h"
#include "app/app_core.h"
#include "engine/core/log.h"
#include "engine/reflection/describe.h"
#include "serialization/json/json_api.h"
#include "serialization/storage/file_storage.h"

namespace Quarn::Corvane {
namespace {

/// For a catch block.
void ReportFailure(const std::string& context) {
    const std::exception_ptr failure = std::current_exception();
    FirebaseCrashlyticsWrapper::LogException(CorvaneException(context, failure));
    EngineLog::Error("Analytics", "{} {}", context, MessageOf(failure));
}

}  // namespace

QUARN_DESCRIBE_VALUE(AnalyticsStoredData) {
    QUARN_FIELD(DailyLoginTimestamps);
    QUARN_FIELD(LastStoredDailyLogin);
}

void AnalyticsLocalStorage::InitializeStorage() {
    _storage = std::make_shared<FileStorage>((AppCore::PersistentPath() / "Quince").string());
}

void AnalyticsLocalStorage::Initialize() {
    InitializeStorage();
    // Emptied first, so that a missing file or a failed read leaves no days from before.
    Data = {};
    try {
        if (!HasData()) return;
        auto stored = JsonApi::Deserialize<AnalyticsStoredData>(Convert::ToString(_storage->ReadStream(AnalyticsFile)));
        // Checked before the move, so a failed decode does not reach `Data`. The exception ends in
        // the catch below and is reported like a read error.
        if (!JsonApi::LastDecodeSuccessful()) throw std::runtime_error("It is not JSON.");
        Data = std::move(stored);
    } catch (const std::exception&) {
        ReportFailure("[AnalyticsLocalStorage] Cannot load local storage.");
    }
}

void AnalyticsLocalStorage::Save() const {
    try {
        _storage->WriteTransactional(AnalyticsFile, Convert::ToStream(JsonApi::Serialize(Data)));
    } catch (const std::exception&) {
        ReportFailure("[AnalyticsLocalStorage] Failed to Write.");
    }
}

// `Data` keeps its contents, so a later `Save` writes them again unless the caller empties it.
void AnalyticsLocalStorage::Clear() const { _storage->Delete(AnalyticsFile); }
bool AnalyticsLocalStorage::HasData() const { return _storage->Exists(AnalyticsFile); }

}  // namespace Quarn::Corvane
