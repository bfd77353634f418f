#pragma once

#include <functional>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "platform/platform.h"

namespace Quarn {

/// A table of options that both reads a command line and explains it.
class CommandLine {
public:
    /// Throws std::invalid_argument, saying what it wanted, for a value that it cannot use.
    using Handler = std::function<void(const std::string& value)>;

    /// An option without a `valueName` takes no value.
    void Add(std::string name, std::string valueName, std::string help, Handler handler);
    /// --data-dir, --size, --server, --server-dir, --offline, --locale, --region and --link.
    void AddGameOptions(PlatformOptions& platform, Vector2Int& size);

    /// Takes "--name value" and "--name=value", and returns the words that are no options.
    /// Throws std::invalid_argument with a one-line message.
    std::vector<std::string> Parse(std::span<const char* const> arguments) const;
    /// One line for each option.
    std::string Help() const;

private:
    struct Option {
        std::string name;
        std::string valueName;
        std::string help;
        Handler handler;
    };

    std::vector<Option> _options;
};

/// Throws std::invalid_argument unless the whole text is a number from `min` to `max`.
double ParseNumber(const std::string& text, double min, double max);

}  // namespace Quarn
