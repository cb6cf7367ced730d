#include "tests/support/disk_images.h"

#include <cstdlib>
#include <sys/wait.h>
#include <unistd.h>

#include "tests/support/temp_dir.h"
#include "tests/support/vhd_child.h"
#include "tests/support/windows_hives.h"

namespace mirabex::test {
namespace {

namespace fs = std::filesystem;

constexpr int kToolMissing = 77;

std::string Quoted(std::string_view text) { return "'" + std::string(text) + "'"; }

fs::path OpenedFile(const fs::path& out, std::string_view container) {
  if (container == "split") return fs::path(out.string() + ".001");
  if (container == "e01") return fs::path(out.string() + ".E01");
  return out;
}

// Runs `command`, its errors kept in `built`; false when it failed.
bool Ran(const std::string& command, BuiltImage& built) {
  const fs::path errors = fs::temp_directory_path() / ("mirabex-image-" + std::to_string(::getpid()) + ".errors");
  const int status = std::system((command + " 2>" + Quoted(errors.string())).c_str());
  const std::string said = ReadFileBytes(errors);
  fs::remove(errors);
  if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return true;
  built.error = command + " failed: " + said;
  return false;
}

// The runs of 512-byte sectors in which two disks differ, as offsets and lengths.
std::vector<std::pair<std::size_t, std::size_t>> DifferingRuns(const std::string& before, const std::string& after) {
  constexpr std::size_t kSector = 512;
  std::vector<std::pair<std::size_t, std::size_t>> runs;
  for (std::size_t at = 0; at < after.size(); at += kSector) {
    if (after.compare(at, kSector, before, at, kSector) == 0) continue;
    if (!runs.empty() && runs.back().first + runs.back().second == at) {
      runs.back().second += kSector;
    } else {
      runs.emplace_back(at, kSector);
    }
  }
  return runs;
}

}  // namespace

BuiltImage BuildDifferencingImage(const fs::path& out, std::string_view format, const fs::path& parentDisk,
                                  const fs::path& changedDisk, const std::string& parentName) {
  BuiltImage built;
  if (std::system("command -v qemu-img >/dev/null && command -v qemu-io >/dev/null") != 0) {
    built.missing = "qemu-img or qemu-io is not installed";
    return built;
  }
  const fs::path parent = out.parent_path() / parentName;
  // Recorded by a path elsewhere, which must not be followed.
  const std::string recorded = "/nowhere/" + parentName;
  const std::string fmt(format);
  if (!Ran("qemu-img convert -O " + fmt + " " + Quoted(parentDisk.string()) + " " + Quoted(parent.string()), built)) {
    return built;
  }
  const std::string before = ReadFileBytes(parentDisk);
  const std::string after = ReadFileBytes(changedDisk);
  if (format == "vpc") {
    const std::u16string name(recorded.begin(), recorded.end());
    WriteFileBytes(out, VhdChildOf(ReadFileBytes(parent), before, after, name));
    built.file = out;
    return built;
  }
  // qemu-img would record the parent by the path given; the child is made
  // beside it, then told the path elsewhere without looking there.
  if (!Ran("cd " + Quoted(out.parent_path().string()) + " && qemu-img create -q -f " + fmt + " -b " +
               Quoted(parentName) + " -F " + fmt + " " + Quoted(out.filename().string()),
           built)) {
    return built;
  }
  const fs::path run = out.string() + ".run";
  for (const auto& [at, length] : DifferingRuns(before, after)) {
    WriteFileBytes(run, after.substr(at, length));
    if (!Ran("qemu-io -f " + fmt + " -c " +
                 Quoted("write -q -s " + run.string() + " " + std::to_string(at) + " " + std::to_string(length)) + " " +
                 Quoted(out.string()),
             built)) {
      return built;
    }
  }
  fs::remove(run);
  if (format == "vmdk") {
    // qemu-img cannot change a VMDK's parent; its descriptor, padded to a
    // size of its own, takes the longer name in place.
    std::string bytes = ReadFileBytes(out);
    const std::string hint = "parentFileNameHint=\"";
    const std::size_t at = bytes.find(hint + parentName + "\"");
    const std::size_t end = at == std::string::npos ? at : bytes.find('\0', at);
    if (end == std::string::npos) {
      built.error = out.string() + ": no parent named in its descriptor";
      return built;
    }
    bytes.erase(end, recorded.size() - parentName.size());
    bytes.replace(at + hint.size(), parentName.size(), recorded);
    WriteFileBytes(out, bytes);
  } else if (!Ran(
                 "qemu-img rebase -u -f " + fmt + " -F " + fmt + " -b " + Quoted(recorded) + " " + Quoted(out.string()),
                 built)) {
    return built;
  }
  built.file = out;
  return built;
}

BuiltImage BuildDiskImage(const fs::path& out, std::string_view table, std::string_view container,
                          const std::vector<std::string>& volumes) {
  const fs::path errors = out.string() + ".errors";
  std::string command = Quoted(MIRABEX_TEST_SUPPORT_DIR "/make_disk_image.sh") + " " + Quoted(out.string()) + " " +
                        Quoted(table) + " " + Quoted(container);
  for (const std::string& volume : volumes) command += " " + Quoted(volume);
  const int status = std::system((command + " 2>" + Quoted(errors.string())).c_str());
  BuiltImage built;
  const std::string said = ReadFileBytes(errors);
  fs::remove(errors);
  if (WIFEXITED(status) && WEXITSTATUS(status) == 0) {
    built.file = OpenedFile(out, container);
  } else if (WIFEXITED(status) && WEXITSTATUS(status) == kToolMissing) {
    built.missing = said;
  } else {
    built.error = command + " failed: " + said;
  }
  return built;
}

fs::path OfflineXpFolder(const fs::path& dir) {
  const fs::path config = dir / "Windows" / "System32" / "config";
  fs::create_directories(config);
  HiveOf(XpSoftwareEntries()).Save(config / "SOFTWARE");
  HiveOf(SystemEntries()).Save(config / "SYSTEM");
  return dir;
}

}  // namespace mirabex::test
