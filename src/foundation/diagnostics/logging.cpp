/*
 * Routes messages from `Log` handles through named channels to the engine's log. Creating a
 * channel goes through one registry, where the first channel of a name stays and gets its level
 * from the settings. After that each write tests the channel's current mask, so a later `SetLevel`
 * affects all handles that share the channel.
 */
#include "foundation/diagnostics/logging.h"

#include <map>
#include <mutex>

#include "engine/core/errors.h"
#include "engine/core/log.h"
#include "foundation/diagnostics/errors.h"
#include "foundation/diagnostics/log_channel_settings.h"

namespace Quarn::Corvane {
namespace {

class LogChannelNull final : public ILogChannel {
public:
    const std::string& Name() const override { return _name; }
    LogLevel Level() const override { return LogLevel::None; }
    void SetLevel(LogLevel) override {}
    void Info(std::string_view) override {}
    void Warning(std::string_view) override {}
    void Error(std::string_view) override {}
    void Exception(const std::exception&) override {}

private:
    std::string _name = "null";
};

struct ChannelRegistry {
    std::mutex mutex;  ///< Workers that parse JSON may be the first to ask for a channel.
    std::map<std::string, std::shared_ptr<ILogChannel>, std::less<>> channels;
};

// Built at the first call, so channels can be requested while other static objects are still being
// initialized.
ChannelRegistry& Registry() {
    static ChannelRegistry registry;
    return registry;
}

/// The channel that holds this one's name from now on.
std::shared_ptr<ILogChannel> FindOrAdd(const std::shared_ptr<ILogChannel>& channel) {
    // Covers both the lookup and the insertion, so two threads asking for one name end up with the
    // same channel.
    std::unique_lock lock(Registry().mutex);
    const auto [entry, isNew] = Registry().channels.emplace(channel->Name(), channel);
    if (!isNew) return entry->second;
    // The settings are a service, and another thread may be making a service that asks for a channel.
    lock.unlock();
    if (const auto level = Settings::Fetch<LogChannelSettings>()->TryGetLevel(channel->Name()))
        channel->SetLevel(*level);
    return channel;
}

}  // namespace

void LogChannelEngine::Info(std::string_view message) {
    if (ShouldLog(LogLevel::Info)) EngineLog::Write(Severity::Info, _name, message);
}

void LogChannelEngine::Warning(std::string_view message) {
    // With the level `Error | Info`, which is 5, the test 5 & 2 gives 0 and the warning is
    // dropped.
    if (ShouldLog(LogLevel::Warning)) EngineLog::Write(Severity::Warning, _name, message);
}

void LogChannelEngine::Error(std::string_view message) {
    if (ShouldLog(LogLevel::Error)) EngineLog::Write(Severity::Error, _name, message);
}

void LogChannelEngine::Exception(const std::exception& exception) {
    if (!ShouldLog(LogLevel::Error)) return;
    // Only this type carries a trace and an inner chain; others give their dynamic type name and
    // `what()`.
    if (const auto* traced = dynamic_cast<const CorvaneException*>(&exception)) {
        EngineLog::Write(Severity::Exception, {}, traced->ToString() + "\n" + traced->StackTrace());
    } else {
        EngineLog::Write(Severity::Exception, {}, Demangle(typeid(exception)) + ": " + exception.what());
    }
}

// Copies the shared null handle, so a default `Log` has a channel to call and needs no null test.
Log::Log() : Log(Null()) {}

const Log& Log::Null() {
    static const Log null(std::make_shared<LogChannelNull>());
    return null;
}

void Log::Exception(const std::exception_ptr& error) const {
    try {
        // Rethrowing is how the captured object gets its type back. A null pointer throws nothing
        // and so logs nothing.
        if (error) std::rethrow_exception(error);
    } catch (const std::exception& exception) {
        Exception(exception);
    } catch (...) {
        Error(MessageOf(error));
    }
}

std::shared_ptr<ILogChannel> LogChannels::Engine(std::string_view name, LogLevel level) {
    // The new channel is only a candidate: it is dropped when the name is already taken, and its
    // `level` with it.
    return FindOrAdd(std::make_shared<LogChannelEngine>(std::string(name), level));
}

std::shared_ptr<ILogChannel> LogChannels::Register(std::shared_ptr<ILogChannel> channel) {
    FindOrAdd(channel);
    return channel;
}

const AppLegacyLoggers& AppLegacyLoggers::Instance() {
    static const AppLegacyLoggers instance;
    return instance;
}

}  // namespace Quarn::Corvane
