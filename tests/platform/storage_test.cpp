/*
 * Checks what file storage leaves on disk when things go wrong: interrupted or failing writes,
 * paths that climb out of a folder, damaged content and altered credentials. The tests share a
 * temporary folder and mostly write with Files::WriteAtomically, then read back through a fresh
 * object or directly from disk. The two write failures are provoked in a child process, while the
 * parent inspects the files afterwards.
 */
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>

#include "platform/credential_store.h"
#include "platform/files.h"
#include "platform/key_value_store.h"
#include "platform/packaged_files.h"

namespace Quarn {
namespace {

namespace fs = std::filesystem;

class Storage : public testing::Test {
protected:
    TemporaryFolder _folder;
    // Nothing here creates "deep", so the first write has to. Declared after _folder because its
    // path is built from it.
    const fs::path _file = _folder.Path() / "deep" / "file";
};

/// Going over the limit kills the process in mid-write or, with the signal ignored, fails like a full disk.
void LimitFileSize() {
    const rlimit noCoreDump{0, 0};
    // Soft and hard limit are both 1000 bytes, so the 5000-byte writes cross it. The limit stays
    // for the rest of the process, so call this only inside EXPECT_EXIT.
    const rlimit size{1000, 1000};
    setrlimit(RLIMIT_CORE, &noCoreDump);
    setrlimit(RLIMIT_FSIZE, &size);
}

TEST_F(Storage, AKilledWriteLeavesTheOldContent) {
    Files::WriteAtomically(_file, "old");
    const auto write = [&] {
        LimitFileSize();
        Files::WriteAtomically(_file, std::string(5000, 'x'));
    };
    EXPECT_EXIT(write(), testing::KilledBySignal(SIGXFSZ), "");
    EXPECT_EQ(Files::ReadAll(_file), "old");
}

TEST_F(Storage, AFullDiskIsReportedAndLeavesNothingBehind) {
    Files::WriteAtomically(_file, "old");
    const auto write = [&] {
        LimitFileSize();
        // With the signal ignored, the write returns an error instead of killing the process, and
        // WriteAtomically has to turn that into an IOException.
        std::signal(SIGXFSZ, SIG_IGN);
        try {
            Files::WriteAtomically(_file, std::string(5000, 'x'));
        } catch (const IOException&) {
            // Code 7 is reachable only through this catch, so a write that wrongly succeeds fails
            // the test.
            _exit(7);
        }
    };
    EXPECT_EXIT(write(), testing::ExitedWithCode(7), "");
    EXPECT_EQ(Files::ReadAll(_file), "old");
    // A temporary file left beside the target would show up as a second entry.
    EXPECT_EQ(Files::List(_file.parent_path()), std::vector{_file});
}

TEST_F(Storage, PackagedPathsStayInsideThePackage) {
    Files::WriteAtomically(_file, "inside");
    // The file really exists one level above the root, so the exception for "../secret" comes from
    // the path rule and not from a missing file.
    Files::WriteAtomically(_folder.Path() / "secret", "outside");
    const PackagedFiles::ScopedRoot root(_file.parent_path());
    EXPECT_EQ(PackagedFiles::ReadAll("/file"), "inside");
    EXPECT_THROW(PackagedFiles::ReadAll("../secret"), FileNotFoundException);
    EXPECT_THROW(PackagedFiles::ReadAll("no/such"), FileNotFoundException);
    EXPECT_THROW(PackagedFiles::Open(""), std::invalid_argument);
}

TEST_F(Storage, KeyValuesKeepTheirKindAndLastOnlyOnceSaved) {
    KeyValueStore store(_file);
    store.SetInt("count", -3);
    store.SetFloat("volume", 1.0f);
    store.SetString("name", "Zoë");
    store.Save();
    // Set after Save(), so the file, and with it the reopened store, must not know it.
    store.SetInt("unsaved", 1);

    const KeyValueStore reopened(_file);
    EXPECT_EQ(reopened.GetInt("count"), -3);
    EXPECT_EQ(reopened.GetFloat("volume"), 1.0f);
    EXPECT_EQ(reopened.GetString("name"), "Zoë");
    // The key holds a string, so the int getter gives the fallback 9 rather than converting.
    EXPECT_EQ(reopened.GetInt("name", 9), 9);
    EXPECT_FALSE(reopened.HasKey("unsaved"));

    Files::WriteAtomically(_file, "{broken");
    EXPECT_FALSE(KeyValueStore(_file).HasKey("count"));
}

TEST_F(Storage, CredentialsArePrivateEncryptedAndTamperProof) {
    CredentialStore store(_folder.Path());
    store.Set("identity", "a very secret token");
    store.Set("other", "");
    store.Remove("other");
    EXPECT_EQ(CredentialStore(_folder.Path()).Get("identity"), "a very secret token");
    EXPECT_FALSE(store.Get("other"));
    // Covers whatever files the store created, not just "credentials": each must have exactly
    // owner read and write, and none may contain the plain word from the token.
    for (const fs::path& file : Files::List(_folder.Path())) {
        EXPECT_EQ(fs::status(file).permissions(), fs::perms::owner_read | fs::perms::owner_write);
        EXPECT_EQ(Files::ReadAll(file).find("secret"), std::string::npos);
    }

    std::string sealed = Files::ReadAll(_folder.Path() / "credentials");
    // Flips one bit of the last byte. The same store object must then find no value, so Get has to
    // look at the file and not answer from memory.
    sealed.back() ^= 1;
    Files::WriteAtomically(_folder.Path() / "credentials", sealed);
    EXPECT_FALSE(store.Get("identity"));
}

}  // namespace
}  // namespace Quarn
