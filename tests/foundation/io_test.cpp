/*
 * Checks the file and folder helpers against a real temporary folder, and the recursive search
 * also against a mocked directory whose listings can be made to fail. The fixture turns relative
 * names into paths below its folder and reaches the disk through the shared system wrappers. Much
 * of what is pinned down is refusal: existing targets are not overwritten, non-empty folders are
 * not deleted by default, and storage names must stay relative.
 */
#include <gmock/gmock.h>

#include "foundation/io/file_system.h"
#include "foundation/io/file_utility.h"
#include "platform/files.h"

namespace Quarn::Corvane {
namespace {

using std::filesystem::filesystem_error;
using testing::ElementsAre;

struct FileSystem : testing::Test {
    std::string At(const std::string& path) const { return folder.Path() / path; }
    // Fills each file with its own relative path. Nested names rely on the write creating the
    // parent folders.
    void Touch(std::initializer_list<const char*> paths) const {
        for (const char* path : paths) Files::WriteAtomically(At(path), path);
    }

    TemporaryFolder folder;
    IFile& files = SystemFile::GetWrapper();
    IDirectory& directories = SystemDirectory::GetWrapper();
};

TEST_F(FileSystem, WritesAppendsAndReplacesWithoutClobbering) {
    files.WriteAllLines(At("a"), std::vector<std::string>{"one", "two"});
    files.AppendAllText(At("a"), "three");
    EXPECT_THAT(files.ReadAllLines(At("a")), ElementsAre("one", "two", "three"));

    files.WriteAllText(At("b"), "old");
    // Both calls must fail without touching either file, since the Replace below still needs a as
    // its source and the old contents of b for the backup.
    EXPECT_THROW(files.Move(At("a"), At("b")), filesystem_error);
    EXPECT_THROW(files.Open(At("b"), OpenMode::CreateNew), filesystem_error);
    EXPECT_THROW(files.ReadAllText(At("missing")), filesystem_error);
    // The length is 3 + 1 + 3 + 1 + 5 = 13: one, two and three with a one-character line break
    // after the first two. The appended text gets none.
    EXPECT_EQ(files.GetInfo(At("a"))->Replace(At("b"), At("backup"))->Length(), 13);
    EXPECT_EQ(files.ReadAllText(At("backup")), "old");

    const DateTime time(2020, 2, 3, 4, 5, 6, DateTimeKind::Utc);
    files.SetTime(At("b"), FileTime::LastWrite, time);
    EXPECT_EQ(files.GetTimeUtc(At("b"), FileTime::LastWrite), time);
}

TEST_F(FileSystem, SearchesBreadthFirst) {
    Touch({"a/deep/3.txt", "b/2.txt", "z.txt", "skipped.bin"});
    // Shallow files come first: z.txt at depth 0, b/2.txt at depth 1, a/deep/3.txt at depth 2. A
    // depth-first walk in name order would start with a/deep/3.txt.
    EXPECT_THAT(FileUtility::GetFiles(folder.Path(), "*.txt"),
                ElementsAre(At("z.txt"), At("b/2.txt"), At("a/deep/3.txt")));
    // A missing folder yields an empty list instead of an exception.
    EXPECT_THAT(FileUtility::GetAllFilesInDirectoryRecursive(At("missing")), testing::IsEmpty());
}

// A file system whose listings are scripted, to make single listings fail.
struct ScriptedDirectory : IDirectory {
    MOCK_METHOD(bool, Exists, (const std::string&), (override));
    // The search test scripts just Exists and GetFileSystemEntries; the other methods are there to
    // complete the interface.
    MOCK_METHOD(void, Move, (const std::string&, const std::string&), (override));
    MOCK_METHOD(DateTime, GetTimeUtc, (const std::string&, FileTime), (override));
    MOCK_METHOD(void, SetTime, (const std::string&, FileTime, DateTime), (override));
    MOCK_METHOD(std::shared_ptr<IDirectoryInfo>, CreateDirectory, (const std::string&), (override));
    MOCK_METHOD(void, Delete, (const std::string&, bool), (override));
    MOCK_METHOD(std::shared_ptr<IDirectoryInfo>, GetParent, (const std::string&), (override));
    MOCK_METHOD(std::string, GetDirectoryRoot, (const std::string&), (override));
    MOCK_METHOD(std::vector<std::string>, GetLogicalDrives, (), (override));
    MOCK_METHOD(std::string, GetCurrentDirectory, (), (override));
    MOCK_METHOD(void, SetCurrentDirectory, (const std::string&), (override));
    MOCK_METHOD(std::vector<std::string>, GetFileSystemEntries, (const std::string&, const std::string&, SearchOption),
                (override));
};

TEST(FileSearch, AFailedListingLosesOnlyWhatItWouldHaveListed) {
    using testing::_;
    using testing::Return;
    const filesystem_error denied("denied", std::make_error_code(std::errc::permission_denied));
    // Unscripted calls return defaults without a warning: false for Exists and an empty list for
    // listings. The subfolder listing of top/s is therefore empty, which ends the search there.
    testing::NiceMock<ScriptedDirectory> directories;
    ON_CALL(directories, Exists("top/s")).WillByDefault(Return(true));
    // The top folder's subfolders cannot be listed, but its files can.
    ON_CALL(directories, GetFileSystemEntries("top", "*", _)).WillByDefault(testing::Throw(denied));
    ON_CALL(directories, GetFileSystemEntries("top", "*.txt", _))
        .WillByDefault(Return(std::vector<std::string>{"top/f1"}));
    EXPECT_THAT(FileUtility::GetFiles(directories, "top", "*.txt"), ElementsAre("top/f1"));

    // Its files cannot be listed, but its subfolder is still searched.
    ON_CALL(directories, GetFileSystemEntries("top", "*", _)).WillByDefault(Return(std::vector<std::string>{"top/s"}));
    // Newer ON_CALL settings win over older ones with the same arguments, so these lines swap
    // which of the two listings of top fails.
    ON_CALL(directories, GetFileSystemEntries("top", "*.txt", _)).WillByDefault(testing::Throw(denied));
    ON_CALL(directories, GetFileSystemEntries("top/s", "*.txt", _))
        .WillByDefault(Return(std::vector<std::string>{"top/s/f2"}));
    EXPECT_THAT(FileUtility::GetFiles(directories, "top", "*.txt"), ElementsAre("top/s/f2"));
}

TEST_F(FileSystem, CopiesAndRenamesFolders) {
    Touch({"Data/kept", "Data/kept.meta", "Data/sub/inner"});
    FileUtility::DirectoryCopy(At("Data"), At("flat"), false);
    // The flat copy leaves out the subfolder, and kept.meta is skipped as well.
    EXPECT_THAT(directories.GetFileSystemEntries(At("flat")), ElementsAre(At("flat/kept")));
    EXPECT_THROW(FileUtility::DirectoryCopy(At("Data"), At("flat"), true), filesystem_error);

    // The names differ only in case, so on a case-insensitive file system source and target are
    // the same folder.
    FileUtility::MoveDirectory(At("Data"), At("data"));
    EXPECT_TRUE(files.Exists(At("data/sub/inner")));
    EXPECT_THROW(directories.Delete(At("data")), filesystem_error);

    // The target does not exist, and neither copy creates it: both report false and leave the disk
    // as it was.
    EXPECT_FALSE(
        CopyFolderUtility::CopyFolder(At("data"), At("copy"), CopyFolderUtility::CopyMode::OverwriteParentAndChildren));
    EXPECT_FALSE(CopyFolderUtility::CopyFilesInFolder(At("data"), At("copy"), true));
    EXPECT_FALSE(directories.Exists(At("copy")));
}

TEST_F(FileSystem, StorageLocationsStayBelowTheirParent) {
    const PersistentDataPathUtility storage(folder.Path());
    EXPECT_THROW(storage.CreateStorageLocation("saves", ""), std::invalid_argument);
    EXPECT_THROW(storage.DeleteStorageLocation(At("saves")), std::invalid_argument);
    // False means there was nothing to delete, which also shows that the rejected creation above
    // left no folder behind.
    EXPECT_FALSE(storage.DeleteStorageLocation("saves"));
    EXPECT_EQ(storage.CreateStorageLocation("saves", "one"), At("saves/one"));
    // The folder still holds one, so deletion has to be recursive.
    EXPECT_TRUE(storage.DeleteStorageLocation("saves"));
    // A rooted part discards what came before it, and the empty last part adds no trailing slash.
    EXPECT_EQ(PathUtility::CombinePaths({"a", "b", "/c", ""}), "/c");
}

}  // namespace
}  // namespace Quarn::Corvane
