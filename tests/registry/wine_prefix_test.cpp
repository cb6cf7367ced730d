// A Wine prefix while its Wine runs, and a prefix made fresh by Wine itself:
// our writes are refused while the wineserver runs, and what we write is what
// Wine reads afterwards.

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

#include "core/hex_text.h"
#include "registry/api/registry_path.h"
#include "registry/source/registry_source.h"
#include "tests/support/temp_dir.h"
#include "tests/support/wine_runner.h"

extern char** environ;

namespace mirabex {
namespace {

using namespace registry;

constexpr std::string_view kNtCurrentVersion = "HKEY_LOCAL_MACHINE\\Software\\Microsoft\\Windows NT\\CurrentVersion";

Status OpenForWriting(RegistryApi& registry) {
  HKey key = 0;
  const Status status =
      registry.RegOpenKeyExA(kHkeyLocalMachine, kNtCurrentVersion.substr(19), 0, kKeyWrite | kKeyWow64_64Key, &key);
  if (status == kErrorSuccess) registry.RegCloseKey(key);
  return status;
}

class ScopedTmpdir {
 public:
  explicit ScopedTmpdir(const std::filesystem::path& dir) {
    if (const char* old = std::getenv("TMPDIR")) old_ = old;
    ::setenv("TMPDIR", dir.c_str(), 1);
  }
  ~ScopedTmpdir() {
    if (old_.empty()) {
      ::unsetenv("TMPDIR");
    } else {
      ::setenv("TMPDIR", old_.c_str(), 1);
    }
  }

 private:
  std::string old_;
};

// Holds the lock a running wineserver holds, from a child process, as Wine's
// own server would, until Release().
class FakeWineserver {
 public:
  explicit FakeWineserver(const std::filesystem::path& lockFile) {
    if (::pipe(locked_) != 0 || ::pipe(release_) != 0) return;
    child_ = ::fork();
    if (child_ == 0) {
      ::close(release_[1]);  // so that the read below ends when the parent closes its end
      const int fd = ::open(lockFile.c_str(), O_RDWR | O_CREAT, 0600);
      struct flock lock {};
      lock.l_type = F_WRLCK;
      lock.l_whence = SEEK_SET;
      lock.l_len = 1;
      const char done = fd >= 0 && ::fcntl(fd, F_SETLK, &lock) == 0 ? 'y' : 'n';
      if (::write(locked_[1], &done, 1) != 1) ::_exit(1);
      char ignored = 0;
      while (::read(release_[0], &ignored, 1) > 0) {
      }
      ::_exit(0);
    }
    ::close(release_[0]);
    char done = 0;
    running_ = child_ > 0 && ::read(locked_[0], &done, 1) == 1 && done == 'y';
  }
  ~FakeWineserver() { Release(); }

  bool Running() const { return running_; }

  void Release() {
    if (child_ <= 0) return;
    ::close(release_[1]);
    ::waitpid(child_, nullptr, 0);
    child_ = 0;
    running_ = false;
  }

 private:
  int locked_[2] = {-1, -1};
  int release_[2] = {-1, -1};
  pid_t child_ = 0;
  bool running_ = false;
};

TEST(WinePrefixTest, WhileItsWineserverRunsThePrefixCannotBeWritten) {
  MIRABEX_SKIP_WITHOUT_FIXTURES();
  test::TempDir dir;
  const auto prefix = dir / "prefix";
  std::filesystem::create_directories(prefix);
  test::CopyFixture("wine/system.reg.xz", prefix);
  const std::string original = test::ReadFileBytes(prefix / "system.reg");

  // Debian's Wine: the server folder lies in a private folder of TMPDIR named in the prefix.
  test::WriteFileBytes(prefix / "wineserver", "wine-test\n");
  struct stat info {};
  ASSERT_EQ(::stat(prefix.c_str(), &info), 0);
  const auto serverDir = dir / "tmp" / "wine-test" /
                         ("server-" + text::LowerHex(static_cast<std::uint64_t>(info.st_dev)) + "-" +
                          text::LowerHex(static_cast<std::uint64_t>(info.st_ino)));
  std::filesystem::create_directories(serverDir);
  const ScopedTmpdir tmpdir(dir / "tmp");

  FakeWineserver server(serverDir / "lock");
  ASSERT_TRUE(server.Running());
  OpenedSource source = OpenRegistrySource({prefix.string()});
  ASSERT_TRUE(source.registry) << source.error;
  EXPECT_EQ(OpenForWriting(*source.registry), kErrorAccessDenied);
  EXPECT_FALSE(WriteRegistryString(*source.registry, kNtCurrentVersion, "RegisteredOwner", "Ada", kKeyWow64_64Key, {}));
  EXPECT_EQ(test::ReadFileBytes(prefix / "system.reg"), original);

  server.Release();
  EXPECT_EQ(OpenForWriting(*source.registry), kErrorSuccess);
  EXPECT_TRUE(WriteRegistryString(*source.registry, kNtCurrentVersion, "RegisteredOwner", "Ada", kKeyWow64_64Key, {}));
}

// The data of a string value as Wine's own reg.exe shows it (64-bit view).
std::string WineRegQuery(const std::filesystem::path& prefix, std::string_view key, std::string_view value) {
  const std::string output =
      test::RunWine(prefix, "wine reg query '" + std::string(key) + "' /v " + std::string(value) + " /reg:64");
  const std::size_t type = output.find("REG_SZ");
  if (type == std::string::npos) return "(not found in: " + output + ")";
  const std::size_t start = output.find_first_not_of(' ', type + 6);
  return output.substr(start, output.find_first_of("\r\n", start) - start);
}

// Starts the prefix's wineserver and keeps it running until Stop().
class Wineserver {
 public:
  explicit Wineserver(const std::filesystem::path& prefix) {
    std::vector<std::string> environment = {"WINEPREFIX=" + prefix.string(), "WINEDEBUG=-all"};
    for (char** entry = environ; *entry; ++entry) {
      if (!std::string_view(*entry).starts_with("WINEPREFIX=")) environment.emplace_back(*entry);
    }
    std::vector<char*> envp;
    for (std::string& entry : environment) envp.push_back(entry.data());
    envp.push_back(nullptr);
    char name[] = "wineserver", foreground[] = "-f", persistent[] = "-p";
    char* argv[] = {name, foreground, persistent, nullptr};
    if (::posix_spawnp(&pid_, "wineserver", nullptr, nullptr, argv, envp.data()) != 0) pid_ = 0;
  }
  ~Wineserver() { Stop(); }

  void Stop() {
    if (pid_ <= 0) return;
    ::kill(pid_, SIGTERM);
    ::waitpid(pid_, nullptr, 0);
    pid_ = 0;
  }

 private:
  pid_t pid_ = 0;
};

TEST(WinePrefixTest, WineReadsWhatWeWroteToAFreshPrefix) {
  if (const std::string missing = test::MissingWine(); !missing.empty()) GTEST_SKIP() << missing;
  test::TempDir dir;
  const auto prefix = dir / "prefix";
  test::RunWine(prefix, "wineboot -i");
  ASSERT_TRUE(std::filesystem::exists(prefix / "system.reg")) << "wineboot -i made no prefix in " << prefix;

  {
    OpenedSource source = OpenRegistrySource({prefix.string()});
    ASSERT_TRUE(source.registry) << source.error;
    const std::string productName = ReadRegistryValue(*source.registry, kNtCurrentVersion, "ProductName", {});
    EXPECT_TRUE(productName.starts_with("Microsoft Windows")) << productName;
    EXPECT_EQ(productName, WineRegQuery(prefix, kNtCurrentVersion, "ProductName"));

    Wineserver server(prefix);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (OpenForWriting(*source.registry) != kErrorAccessDenied && std::chrono::steady_clock::now() < deadline) {
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    EXPECT_EQ(OpenForWriting(*source.registry), kErrorAccessDenied) << "a running wineserver went unnoticed";
    server.Stop();
  }

  // Read again: the wineserver may have saved the registry as it ended.
  OpenedSource source = OpenRegistrySource({prefix.string()});
  ASSERT_TRUE(source.registry) << source.error;
  // ASCII only: reg.exe shows the text in the console's code page.
  EXPECT_TRUE(WriteRegistryString(*source.registry, kNtCurrentVersion, "RegisteredOwner", "Mirabex \"Tester\" \\",
                                  kKeyWow64_64Key, {}));
  EXPECT_EQ(WineRegQuery(prefix, kNtCurrentVersion, "RegisteredOwner"), "Mirabex \"Tester\" \\");
  test::RemoveWineServerFolder(prefix);
}

}  // namespace
}  // namespace mirabex
