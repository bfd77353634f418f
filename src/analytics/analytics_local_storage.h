#pragma once

#include <memory>
#include <vector>

#include "engine/core/date_time.h"
#include "engine/reflection/reflected.h"

namespace Quarn::Corvane {

class FileStorage;

struct AnalyticsStoredData {
    QUARN_VALUE(AnalyticsStoredData)

    std::vector<int64_t> DailyLoginTimestamps;  ///< The client's unix milliseconds, one for each day.
    DateTime LastStoredDailyLogin;              ///< The last of those days, in universal time.
};

/// What waits on the device to be reported. A failure to read or write it is logged and goes no further.
class AnalyticsLocalStorage {
public:
    static constexpr const char* AnalyticsFile = "analytics.json";

    /// Reads the file; `Data` is empty when there is none or it is damaged.
    void Initialize();
    void Save() const;
    /// Deletes the file.
    void Clear() const;
    bool HasData() const;

    AnalyticsStoredData Data;

private:
    void InitializeStorage();

    std::shared_ptr<FileStorage> _storage;
};

}  // namespace Quarn::Corvane
