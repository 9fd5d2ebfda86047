#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>
#include <cstring>
#include <filesystem>

#include "platform/AtomicFile.h"
#include "tests/support/TempDir.h"

using namespace kv;
namespace fs = std::filesystem;

namespace {

std::vector<std::string> Names(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(folder)) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// Runs each case with unnamed temporary files (where the filesystem makes
// them) and with named ones.
class AtomicSave : public ::testing::TestWithParam<bool> {
 protected:
  void SetUp() override { UseNamedTemporaryFilesOnly(GetParam()); }
  void TearDown() override { UseNamedTemporaryFilesOnly(false); }
  test::TempDir dir;
  std::string err;
};

}  // namespace

TEST_P(AtomicSave, ReplacesTheFileKeepingItsPermissions) {
  const std::string path = dir.File("a.kvp");
  ASSERT_TRUE(WriteFileAtomically(path, "old", &err)) << err;
  ASSERT_EQ(chmod(path.c_str(), 0600), 0);
  ASSERT_TRUE(WriteFileAtomically(path, "new", &err)) << err;
  EXPECT_EQ(test::ReadFileText(path), "new");
  struct stat st {};
  ASSERT_EQ(stat(path.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0600u);
  EXPECT_EQ(Names(dir.path()), std::vector<std::string>{"a.kvp"});
}

TEST_P(AtomicSave, SavesThroughSymbolicLinksToTheLinkedFile) {
  fs::create_directory(dir.File("real"));
  fs::create_directory(dir.File("links"));
  const std::string real = dir.File("real/schedule.kvp");
  test::WriteFileText(real, "old");
  // A chain of two links, the first one relative.
  fs::create_symlink("../real/schedule.kvp", dir.File("links/hop.kvp"));
  fs::create_symlink(dir.File("links/hop.kvp"), dir.File("links/s.kvp"));

  ASSERT_TRUE(WriteFileAtomically(dir.File("links/s.kvp"), "new", &err)) << err;
  EXPECT_EQ(test::ReadFileText(real), "new");
  EXPECT_TRUE(fs::is_symlink(dir.File("links/s.kvp")));
  EXPECT_TRUE(fs::is_symlink(dir.File("links/hop.kvp")));
  EXPECT_EQ(Names(dir.File("real")), std::vector<std::string>{"schedule.kvp"});
  EXPECT_EQ(Names(dir.File("links")), (std::vector<std::string>{"hop.kvp", "s.kvp"}));

  // A link to a file not yet there creates that file.
  fs::create_symlink("fresh.kvp", dir.File("real/dangling.kvp"));
  ASSERT_TRUE(WriteFileAtomically(dir.File("real/dangling.kvp"), "first", &err)) << err;
  EXPECT_EQ(test::ReadFileText(dir.File("real/fresh.kvp")), "first");
  EXPECT_TRUE(fs::is_symlink(dir.File("real/dangling.kvp")));
}

TEST_P(AtomicSave, RefusesWhatIsNoFileAndWritesNothing) {
  fs::create_directory(dir.File("folder"));
  ASSERT_EQ(mkfifo(dir.File("pipe").c_str(), 0600), 0);
  const int sock = socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un addr{};
  addr.sun_family = AF_UNIX;
  const std::string sockPath = dir.File("sock");
  ASSERT_LT(sockPath.size(), sizeof addr.sun_path);
  strcpy(addr.sun_path, sockPath.c_str());
  ASSERT_EQ(bind(sock, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
  // A device of our own where allowed; otherwise a link to one, which must be
  // refused before anything is written.
  std::string device = dir.File("null");
  if (geteuid() != 0 || mknod(device.c_str(), S_IFCHR | 0666, makedev(1, 3)) != 0) {
    fs::create_symlink("/dev/null", device);
  }
  fs::create_symlink("loop2", dir.File("loop1"));
  fs::create_symlink("loop1", dir.File("loop2"));
  const auto before = Names(dir.path());

  const std::pair<std::string, const char*> cases[] = {
      {dir.File("folder"), "a folder"}, {dir.File("pipe"), "a named pipe"},
      {sockPath, "a socket"},           {device, "a device"},
      {dir.File("loop1"), "link"},      {"", "no file name"},
  };
  for (const auto& [path, why] : cases) {
    err.clear();
    EXPECT_FALSE(WriteFileAtomically(path, "x", &err)) << path;
    EXPECT_NE(err.find(why), std::string::npos) << path << ": " << err;
  }
  close(sock);
  EXPECT_EQ(Names(dir.path()), before);
  EXPECT_TRUE(fs::is_directory(dir.File("folder")));
  EXPECT_TRUE(fs::is_fifo(dir.File("pipe")));
  EXPECT_TRUE(fs::is_character_file("/dev/null"));
}

TEST_P(AtomicSave, NextSaveRemovesTemporariesOfAKilledSaveButNotOfARunningOne) {
  const std::string path = dir.File("kv.cfg");
  test::WriteFileText(path, "old");
  const std::string stale = dir.File(".kv.cfg.kvsave-a1B2c3");
  const std::string running = dir.File(".kv.cfg.kvsave-z9Y8x7");
  const std::string otherFile = dir.File(".kv.cfg2.kvsave-a1B2c3");
  for (const auto& p : {stale, running, otherFile}) test::WriteFileText(p, "partial");
  ASSERT_TRUE(IsSaveTemporaryOf(".kv.cfg.kvsave-a1B2c3", path));
  const int held = open(running.c_str(), O_RDONLY);
  ASSERT_EQ(flock(held, LOCK_EX), 0);

  ASSERT_TRUE(WriteFileAtomically(path, "new", &err)) << err;
  EXPECT_EQ(test::ReadFileText(path), "new");
  EXPECT_FALSE(fs::exists(stale));
  EXPECT_TRUE(fs::exists(running));
  EXPECT_TRUE(fs::exists(otherFile));
  close(held);
}

// A file without write permission stays as it is, whoever runs the program:
// its mode bits say so even to root, whom the system lets write anything.
TEST_P(AtomicSave, KeepsFilesWithoutWritePermission) {
  const std::string path = dir.File("ro.kvp");
  for (mode_t mode : {0444, 0400, 0555}) {
    test::WriteFileText(path, "old");
    ASSERT_EQ(chmod(path.c_str(), mode), 0);
    EXPECT_FALSE(WriteFileAtomically(path, "new", &err));
    EXPECT_EQ(err, path + " is read-only: nothing was saved");
    EXPECT_EQ(test::ReadFileText(path), "old");
    struct stat st {};
    ASSERT_EQ(stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, mode);
    EXPECT_EQ(Names(dir.path()), std::vector<std::string>{"ro.kvp"});
    ASSERT_EQ(chmod(path.c_str(), 0644), 0);
  }
  // Saved through a link, the linked file decides.
  ASSERT_EQ(chmod(path.c_str(), 0444), 0);
  fs::create_symlink("ro.kvp", dir.File("link.kvp"));
  EXPECT_FALSE(WriteFileAtomically(dir.File("link.kvp"), "new", &err));
  EXPECT_EQ(test::ReadFileText(path), "old");
  EXPECT_TRUE(fs::is_symlink(dir.File("link.kvp")));
  // Writable again, it is saved as usual.
  ASSERT_EQ(chmod(path.c_str(), 0644), 0);
  EXPECT_TRUE(WriteFileAtomically(path, "new", &err)) << err;
  EXPECT_EQ(test::ReadFileText(path), "new");
}

TEST_P(AtomicSave, RefusesALinkToAFileWithoutAName) {
  // An open file whose name is gone is still reachable through /proc.
  const std::string gone = dir.File("gone.kvp");
  test::WriteFileText(gone, "old");
  const int fd = open(gone.c_str(), O_RDONLY);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(unlink(gone.c_str()), 0);
  EXPECT_FALSE(WriteFileAtomically("/proc/self/fd/" + std::to_string(fd), "new", &err));
  EXPECT_NE(err.find("no name"), std::string::npos) << err;
  close(fd);
  EXPECT_TRUE(Names(dir.path()).empty());
}

INSTANTIATE_TEST_SUITE_P(Temporaries, AtomicSave, ::testing::Values(false, true),
                         [](const auto& test_param) { return test_param.param ? "Named" : "Unnamed"; });

TEST(ReadWholeFile, RefusesWhatIsNoOrdinaryFileWithoutBlocking) {
  test::TempDir dir;
  ASSERT_EQ(mkfifo(dir.File("pipe").c_str(), 0600), 0);
  std::string bytes, err;
  EXPECT_FALSE(ReadWholeFile(dir.File("pipe"), bytes, 100, &err));
  EXPECT_FALSE(ReadWholeFile("/dev/zero", bytes, 100, &err));
  test::WriteFileText(dir.File("big"), std::string(101, 'x'));
  EXPECT_FALSE(ReadWholeFile(dir.File("big"), bytes, 100, &err));
  EXPECT_NE(err.find("too large"), std::string::npos);
  EXPECT_TRUE(ReadWholeFile(dir.File("big"), bytes, 101, &err)) << err;
  EXPECT_EQ(bytes.size(), 101u);
}
