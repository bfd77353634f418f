#pragma once

#include <string>

namespace Quarn::Corvane {

/// The names of variables that a build server sets.
namespace EnvironmentVariables {

inline constexpr const char* BASE_XCODE_DEVELOPER_PATH = "BASE_XCODE_DEVELOPER_PATH";
inline constexpr const char* PATH = "PATH";
inline constexpr const char* BUILD_NUMBER = "BUILD_NUMBER";
inline constexpr const char* BUILD_ID = "BUILD_ID";
inline constexpr const char* BUILD_URL = "BUILD_URL";
inline constexpr const char* NODE_NAME = "NODE_NAME";
inline constexpr const char* JOB_NAME = "JOB_NAME";
inline constexpr const char* BUILD_TAG = "BUILD_TAG";
inline constexpr const char* JENKINS_URL = "JENKINS_URL";
inline constexpr const char* EXECUTOR_NUMBER = "EXECUTOR_NUMBER";
inline constexpr const char* JAVA_HOME = "JAVA_HOME";
inline constexpr const char* WORKSPACE = "WORKSPACE";
inline constexpr const char* SVN_REVISION = "SVN_REVISION";
inline constexpr const char* CVS_BRANCH = "CVS_BRANCH";
inline constexpr const char* GIT_COMMIT = "GIT_COMMIT";
inline constexpr const char* GIT_URL = "GIT_URL";
inline constexpr const char* GIT_BRANCH = "GIT_BRANCH";

}  // namespace EnvironmentVariables

enum class ActiveTargetPlatform { Unknown, Android, iOS, Standalone };

namespace EnvironmentUtility {

/// The platform whose content and services the game asks for.
inline constexpr auto ActiveTargetPlatform = Corvane::ActiveTargetPlatform::Android;
inline constexpr const char* ActiveTargetPlatformString = "android";

/// Whether the command line contains "-batchmode".
bool IsBatchMode();

/// Empty when the variable is not set.
std::string GetEnvironmentVariable(const std::string& name);
/// An empty value removes the variable.
void SetEnvironmentVariable(const std::string& name, const std::string& value);
inline bool HasEnvironmentVariable(const std::string& name) { return !GetEnvironmentVariable(name).empty(); }

inline std::string BuildNumber() { return GetEnvironmentVariable(EnvironmentVariables::BUILD_NUMBER); }
inline std::string Workspace() { return GetEnvironmentVariable(EnvironmentVariables::WORKSPACE); }
inline std::string Path() { return GetEnvironmentVariable(EnvironmentVariables::PATH); }
inline std::string GitCommit() { return GetEnvironmentVariable(EnvironmentVariables::GIT_COMMIT); }
inline std::string GitBranch() { return GetEnvironmentVariable(EnvironmentVariables::GIT_BRANCH); }

}  // namespace EnvironmentUtility

}  // namespace Quarn::Corvane
