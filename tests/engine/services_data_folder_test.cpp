/*
 * Tests DataFolder on real directories: ordinary reads and writes, refused names, and writes that
 * fail or die halfway. The fixture gives each test its own root and clears it before and after.
 * Failures are produced through the hook that WriteFile calls at its stages, and the tests then
 * check that the previous content survived and which files are left.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/services/DataFolder.h"

namespace mw {
namespace {

namespace fs = std::filesystem;

class DataFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and test name keep tests running at the same time apart. Process ids are
        // reused, so anything an earlier run left under this name is deleted first.
        root_ = fs::temp_directory_path() /
                ("mw-data-" + std::to_string(::getpid()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root_);
    }
    void TearDown() override { fs::remove_all(root_); }

    // Counts only the top level, with a subdirectory as one entry. The root must exist, or the
    // iterator throws.
    size_t FilesIn() const {
        size_t n = 0;
        for ([[maybe_unused]] const auto& entry : fs::directory_iterator(root_))
            ++n;
        return n;
    }

    fs::path root_;
};

TEST_F(DataFolderTest, WriteReadReplaceRemove) {
    DataFolder folder(root_);
    ASSERT_TRUE(folder.Usable());
    // One leading slash is ignored, so this name and "payments.dat" mean the same file.
    EXPECT_FALSE(folder.ReadFile("/payments.dat"));
    EXPECT_TRUE(folder.WriteFile("/payments.dat", "{\"t1\":5}"));
    EXPECT_TRUE(folder.Exists("payments.dat"));
    EXPECT_EQ(folder.ReadFile("payments.dat").value_or(""), "{\"t1\":5}");
    // The length of 3 is given because the text would otherwise end at the zero byte.
    EXPECT_TRUE(folder.WriteFile("payments.dat", std::string("a\0b", 3)));
    EXPECT_EQ(folder.ReadFile("payments.dat").value_or(""), std::string("a\0b", 3));
    EXPECT_TRUE(folder.WriteFile("empty.dat", ""));
    // The fallback "x" tells an empty file from a missing one.
    EXPECT_EQ(folder.ReadFile("empty.dat").value_or("x"), "");
    EXPECT_TRUE(folder.WriteFile("players/17.dat", "p"));
    EXPECT_EQ(folder.ReadFile("players/17.dat").value_or(""), "p");
    EXPECT_TRUE(folder.Remove("payments.dat"));
    EXPECT_FALSE(folder.Exists("payments.dat"));
    // Removing a file that is already gone counts as success.
    EXPECT_TRUE(folder.Remove("payments.dat"));
    EXPECT_EQ(FilesIn(), 2u);  // empty.dat and players/: no temporary file left behind
}

TEST_F(DataFolderTest, NamesThatLeaveTheFolderAreRefused) {
    // The folder sits one level below the test's root, so a name such as "../escape.dat" that got
    // through would land in root_, where the check below finds it and TearDown deletes it.
    DataFolder folder(root_ / "inner");
    for (const char* name : {"", "/", "../escape.dat", "a/../../escape.dat", "//etc/passwd", "a//b",
                             "dir/", "./x", "a\\b"}) {
        EXPECT_FALSE(folder.WriteFile(name, "x")) << name;
        EXPECT_FALSE(folder.ReadFile(name)) << name;
    }
    EXPECT_FALSE(fs::exists(root_ / "escape.dat"));
}

TEST_F(DataFolderTest, InjectedFailureAtEveryStageKeepsThePreviousFile) {
    DataFolder folder(root_);
    ASSERT_TRUE(folder.WriteFile("GameSettings.dat", "old"));
    for (auto failing : {DataFolder::WriteStage::Open, DataFolder::WriteStage::Write,
                         DataFolder::WriteStage::Sync, DataFolder::WriteStage::Rename}) {
        // The hook returns false only for the chosen stage, which makes WriteFile fail there; the
        // other stages carry on normally.
        folder.SetFailureHook([failing](DataFolder::WriteStage stage) { return stage != failing; });
        EXPECT_FALSE(folder.WriteFile("GameSettings.dat", std::string(200000, 'n')));
        EXPECT_EQ(folder.ReadFile("GameSettings.dat").value_or(""), "old");
        // A single entry means the temporary file was cleaned up after the failure.
        EXPECT_EQ(FilesIn(), 1u);
    }
}

TEST_F(DataFolderTest, WriterKilledMidWriteLeavesThePreviousFileIntact) {
    DataFolder folder(root_);
    const std::string previous(100000, 'o');
    ASSERT_TRUE(folder.WriteFile("player.dat", previous));
    // The writer process dies abruptly after its first chunk reached the disk.
    EXPECT_EXIT(
        {
            int chunks = 0;
            folder.SetFailureHook([&chunks](DataFolder::WriteStage stage) {
                // EXPECT_EXIT runs this block in a child process, so the parent's folder gets no
                // hook. The hook runs before each chunk is written, so exiting on the second call
                // leaves one chunk of 64 KiB. _exit runs no destructors, so nothing tidies up the
                // temporary file.
                if (stage == DataFolder::WriteStage::Write && ++chunks == 2)
                    ::_exit(9);
                return true;
            });
            folder.WriteFile("player.dat", std::string(1000000, 'n'));
        },
        ::testing::ExitedWithCode(9), "");
    EXPECT_EQ(folder.ReadFile("player.dat").value_or(""), previous);
    // The half-written temporary file is all that remains of the killed write.
    size_t partial = 0;
    for (const auto& entry : fs::directory_iterator(root_)) {
        if (entry.path().filename() != "player.dat")
            partial = entry.file_size();
    }
    EXPECT_EQ(partial, 64u * 1024u);
}

TEST(DataFolderRoot, OverrideWinsOverThePlatformFolder) {
    EXPECT_EQ(DataFolder::ChooseRoot("/tmp/override", "Org", "App"), fs::path("/tmp/override"));
}

}  // namespace
}  // namespace mw
