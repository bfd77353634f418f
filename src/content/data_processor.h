#pragma once

#include "engine/core/task.h"

namespace Quarn::Corvane {

struct CorvaneGameData;

/// Turns freshly read game data into what is on offer now: it applies the live events that are happening, resolves the
/// promotions for this player and puts their sales on the products. It edits the data in place, so once for each root.
class DataProcessor {
public:
    /// At start-up: installs the data that the background load read, unprocessed.
    static Task<> PrepareData();
    /// At start-up, once a profile is current. Raises `OnStartDataProcessed`.
    static void ProcessPreparedData();
    /// When a time slot starts or ends: reads the data afresh on a worker, installs and processes it within one frame,
    /// and raises `OnGameDataProcessed`. Does nothing while another pass runs.
    static Task<> LoadAndProcessData();
    static bool ProcessInProgress();

    /// An entry that names something unknown is logged and skipped.
    static void ProcessGameData(CorvaneGameData& gameData);
};

}  // namespace Quarn::Corvane
