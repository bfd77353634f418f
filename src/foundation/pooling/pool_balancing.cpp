#include <algorithm>

#include "engine/core/clock.h"
#include "engine/core/services.h"
#include "foundation/pooling/pool_manager.h"

namespace Quarn::Corvane {
namespace {

/// The preloading or the culling of one spawn pool, with its place in a pass.
struct PoolPriority {
    int Priority;
    bool IsSpawnPriority;
    Ref<SpawnPool> Pool;
};

std::vector<PoolPriority> PoolsByPriority() {
    std::vector<PoolPriority> priorities;
    for (const auto& [name, pool] : PoolManager::Pools()) {
        priorities.push_back({pool->spawnPriority, true, pool});
        priorities.push_back({pool->despawnPriority, false, pool});
    }
    std::ranges::stable_sort(priorities, {}, &PoolPriority::Priority);
    return priorities;
}

int PendingOperations() {
    int operations = 0;
    for (const auto& [name, pool] : PoolManager::Pools()) operations += pool->GetBalanceOperations();
    return operations;
}

/// Makes or destroys one instance; false when the pool needs none of that.
/// Surplus instances that are in use wait for their despawn, which asks for a new pass.
bool BalanceOnce(TemplatePool& pool, bool preload) {
    if (preload && pool.MissingCount() > 0) {
        pool.DespawnInstance(pool.SpawnNew(), false);
        return true;
    }
    if (!preload && pool.SurplusCount() > 0) {
        pool.CullOne();
        return true;
    }
    return false;
}

/// Owns the balancing routine, so that no unloading of a scene can strand it.
class PoolBalancer : public Tracked {
public:
    bool IsWorking() const { return _routine.IsRunning(); }

    void Begin(std::function<void(float)> onProgress) {
        _onProgress = onProgress;
        if (onProgress) onProgress(0.0f);
        _forceRestart = true;
        _restart = true;
        Trigger();
    }

    void Trigger() {
        if (!enabled) return;
        _restart = true;
        if (!IsWorking()) _routine = StartRoutine(this, RunPasses());
    }

    bool enabled = false;
    int budgetMilliseconds = 5;

private:
    Routine RunPasses() {
        co_await NextFrame();
        _workThisFrame.Restart();
        while (std::exchange(_restart, false)) {
            _forceRestart = false;
            const std::function<void(float)> onProgress = std::exchange(_onProgress, {});
            co_await RunPass(onProgress);
            if (onProgress) onProgress(1.0f);
        }
    }

    /// Pools may be wiped or destroyed between two frames, so they are looked up again for every operation.
    Routine RunPass(std::function<void(float)> onProgress) {
        const auto total = static_cast<float>(PendingOperations());
        float done = 0.0f;
        for (const PoolPriority& entry : PoolsByPriority()) {
            for (int index = 0; entry.Pool && index < entry.Pool->TemplatePoolCount() && !_forceRestart;) {
                if (!BalanceOnce(*entry.Pool->GetTemplatePoolAt(index), entry.IsSpawnPriority)) {
                    ++index;
                    continue;
                }
                ++done;
                if (_workThisFrame.ElapsedMilliseconds() < budgetMilliseconds) continue;
                if (onProgress) onProgress(done / std::max(done, total));
                co_await NextFrame();
                _workThisFrame.Restart();
            }
        }
    }

    RoutineHandle _routine;
    Stopwatch _workThisFrame;
    std::function<void(float)> _onProgress;  ///< For the next pass.
    bool _restart = false;                   ///< Another pass is wanted.
    bool _forceRestart = false;              ///< The pass under way is to be abandoned.
};

}  // namespace

void PoolManager::SetBalancingEnabled(bool enabled) {
    Service<PoolBalancer>().enabled = enabled;
    TriggerPoolBalancing();
}

void PoolManager::SetBalancingBudgetMS(int milliseconds) { Service<PoolBalancer>().budgetMilliseconds = milliseconds; }

void PoolManager::BeginBalancing(std::function<void(float)> onProgress) {
    Service<PoolBalancer>().Begin(std::move(onProgress));
}

void PoolManager::TriggerPoolBalancing() { Service<PoolBalancer>().Trigger(); }

bool PoolManager::Working() { return Service<PoolBalancer>().IsWorking(); }

}  // namespace Quarn::Corvane
