/*
 * Checks how a folder-backed store maps keys to files and what it leaves behind when an operation
 * fails. Each test gets a store in a temporary folder of its own, writes through the storage, and
 * then looks at the result both through Read and directly on disk. Copies are broken off halfway
 * by a stream that runs an action between reads.
 */
#include "serialization/storage/file_storage.h"

#include "support/engine_test.h"

namespace Quarn::Corvane {
namespace {

/// Runs an action before each block, to fail or cancel in the middle of a copy.
class InterruptedStream : public MemoryStream {
public:
    explicit InterruptedStream(std::function<void()> interrupt)
        : MemoryStream(std::string(3 * BlockSize, 'x')), _interrupt(std::move(interrupt)) {}

    size_t Read(std::span<char> buffer) override {
        // The first read, at position zero, passes untouched, so the action strikes after some
        // data has been handed out.
        if (Position() > 0) _interrupt();
        return MemoryStream::Read(buffer);
    }

private:
    std::function<void()> _interrupt;
};

class FileStorageTest : public EngineTest {
protected:
    std::string Read(const std::string& key) const { return Convert::ToString(_storage.ReadStream(key)); }

    // Declaration order matters: the path is built from _root and the storage from the path, and
    // the storage is destroyed before its folder.
    TemporaryFolder _root;
    const std::filesystem::path _folder = _root.Path() / "store";
    FileStorage _storage{_folder};
};

TEST_F(FileStorageTest, KeepsOneFilePerKey) {
    EXPECT_FALSE(_storage.Exists("a/b"));
    EXPECT_THROW(_storage.ReadStream("a/b", {}), FileNotFoundException);
    Await(_storage.Delete("a/b", {}));
    Await(_storage.Clear({}));

    Await(_storage.Write("a/b", Convert::ToStream("\xEF\xBB\xBFone"), {}));
    Await(_storage.WriteTransactional("sub\\c", Convert::ToStream("two"), {}));
    // A slash in a key turns into an underscore, so a/b and a_b are the same file, while a
    // backslash makes a sub folder. The leading byte order mark doesn't come back.
    EXPECT_EQ(Read("a_b"), "one");
    EXPECT_EQ(Files::ReadAll(_folder / "sub" / "c"), "two");
    EXPECT_TRUE(FileStorageFactory({}, _root.Path().string() + "/").Create({"/store/", "sub"})->Exists("c"));
}

TEST_F(FileStorageTest, AFailedOrCancelledTransactionLeavesTheOldContentAndNoBuffer) {
    _storage.WriteTransactional("save", Convert::ToStream("old"));
    const auto failing = std::make_shared<InterruptedStream>([] { throw IOException("No space left on device"); });
    EXPECT_THROW(Await(_storage.WriteTransactional("save", failing, {})), IOException);

    CancellationSource source;
    const auto cancelling = std::make_shared<InterruptedStream>([&] { source.Cancel(); });
    EXPECT_THROW(Await(_storage.WriteTransactional("save", cancelling, source.Token())), OperationCanceled);
    // The token is already cancelled here, so Delete must refuse before it removes the file.
    EXPECT_THROW(Await(_storage.Delete("save", source.Token())), OperationCanceled);
    EXPECT_EQ(Read("save"), "old");
    // One file is left, the save itself, so neither broken copy left a partial file behind.
    EXPECT_EQ(Files::List(_folder).size(), 1u);
}

TEST_F(FileStorageTest, ATransactionNeverWritesIntoTheOldFile) {
    _storage.Write("save", Convert::ToStream("old"));
    const StreamPtr openedBefore = _storage.ReadStream("save");
    _storage.WriteTransactional("save", Convert::ToStream("new"));
    // The stream opened earlier still yields the old text, which would fail if the transaction
    // overwrote the file in place.
    EXPECT_EQ(Convert::ToBytes(openedBefore), "old");
    EXPECT_EQ(Read("save"), "new");
}

TEST_F(FileStorageTest, NoKeyLeadsOutOfTheFolder) {
    Files::WriteAtomically(_root.Path() / "outside", "safe");
    // The file lies beside the store folder, one level up. The second key goes down one level and
    // up two, so checking just the start of a key would miss it.
    for (const char* key : {"..\\outside", "sub\\..\\..\\outside", "\\..\\outside", ".."}) {
        EXPECT_THROW(_storage.ReadStream(key), std::invalid_argument) << key;
        // Without a token the calls throw directly; with one the exception is checked through
        // Await.
        EXPECT_THROW(_storage.Write(key, Convert::ToStream("x")), std::invalid_argument);
        EXPECT_THROW(Await(_storage.WriteTransactional(key, Convert::ToStream("x"), {})), std::invalid_argument);
        EXPECT_THROW(_storage.Delete(key), std::invalid_argument);
    }
    EXPECT_EQ(Files::ReadAll(_root.Path() / "outside"), "safe");
}

TEST_F(FileStorageTest, PruneKeepsExactNamesAndSubFolders) {
    for (const char* key : {"a/b", "Keep", "drop", "sub\\c"}) _storage.Write(key, Convert::ToStream(""));
    // Names are compared with their case, so "keep" doesn't save Keep. The file in sub survives
    // both Prune and Clear, because neither descends into sub folders.
    Await(_storage.Prune({"a/b", "keep"}, {}));
    EXPECT_EQ(Files::List(_folder), std::vector{_folder / "a_b"});
    _storage.Clear();
    EXPECT_FALSE(_storage.Exists("a/b"));
    EXPECT_TRUE(_storage.Exists("sub\\c"));
}

}  // namespace
}  // namespace Quarn::Corvane
