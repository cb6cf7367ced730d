#include "tests/support/disk_images.h"

#include <cstdlib>
#include <sys/wait.h>

#include "tests/support/exfat_volume.h"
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

// Runs `command`, which builds `out`; false, with what it said kept in
// `built`, when it failed or a tool it needs is missing.
bool Ran(const std::string& command, const fs::path& out, BuiltImage& built) {
  const fs::path errors = out.string() + ".errors";
  const int status = std::system((command + " 2>" + Quoted(errors.string())).c_str());
  const std::string said = ReadFileBytes(errors);
  fs::remove(errors);
  if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return true;
  if (WIFEXITED(status) && WEXITSTATUS(status) == kToolMissing) {
    built.missing = said;
  } else {
    built.error = command + " failed: " + said;
  }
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

// A shell command that exits as make_disk_image.sh does when one of `tools` is missing.
std::string NeedTools(std::initializer_list<std::string_view> tools) {
  std::string command;
  for (std::string_view tool : tools) {
    command += "command -v " + std::string(tool) + " >/dev/null || { echo '" + std::string(tool) +
               " is not installed' >&2; exit " + std::to_string(kToolMissing) + "; }; ";
  }
  return command;
}

// qemu-img makes no differencing VHD; it is written here.
bool WriteVhdChild(const fs::path& out, const fs::path& parent, const fs::path& parentDisk, const fs::path& changedDisk,
                   const std::string& recorded) {
  const std::u16string name(recorded.begin(), recorded.end());
  WriteFileBytes(out, VhdChildOf(ReadFileBytes(parent), ReadFileBytes(parentDisk), ReadFileBytes(changedDisk), name));
  return true;
}

// The child of `parentName` beside `out`, made by qemu-img and written only
// where the changed disk differs.
bool WriteChild(const fs::path& out, const std::string& fmt, const std::string& parentName, const fs::path& parentDisk,
                const fs::path& changedDisk, BuiltImage& built) {
  if (!Ran("cd " + Quoted(out.parent_path().string()) + " && qemu-img create -q -f " + fmt + " -b " +
               Quoted(parentName) + " -F " + fmt + " " + Quoted(out.filename().string()),
           out, built)) {
    return false;
  }
  const std::string after = ReadFileBytes(changedDisk);
  const fs::path run = out.string() + ".run";
  for (const auto& [at, length] : DifferingRuns(ReadFileBytes(parentDisk), after)) {
    WriteFileBytes(run, after.substr(at, length));
    const std::string write = "write -q -s " + run.string() + " " + std::to_string(at) + " " + std::to_string(length);
    if (!Ran("qemu-io -f " + fmt + " -c " + Quoted(write) + " " + Quoted(out.string()), out, built)) return false;
  }
  fs::remove(run);
  return true;
}

// Makes the child record its parent by `recorded`, a path elsewhere, without looking there.
bool RecordParentElsewhere(const fs::path& out, const std::string& fmt, const std::string& parentName,
                           const std::string& recorded, BuiltImage& built) {
  if (fmt != "vmdk") {
    return Ran("qemu-img rebase -u -f " + fmt + " -F " + fmt + " -b " + Quoted(recorded) + " " + Quoted(out.string()),
               out, built);
  }
  // qemu-img cannot change a VMDK's parent; its descriptor, padded to a
  // size of its own, takes the longer name in place.
  std::string bytes = ReadFileBytes(out);
  const std::string hint = "parentFileNameHint=\"";
  const std::size_t at = bytes.find(hint + parentName + "\"");
  const std::size_t end = at == std::string::npos ? at : bytes.find('\0', at);
  if (end == std::string::npos) {
    built.error = out.string() + ": no parent named in its descriptor";
    return false;
  }
  bytes.erase(end, recorded.size() - parentName.size());
  bytes.replace(at + hint.size(), parentName.size(), recorded);
  WriteFileBytes(out, bytes);
  return true;
}

// An exFAT volume made by mkfs.exfat, filled with `folder` here, as no tool
// fills one without mounting it.
constexpr std::string_view kExfatPrefix = "exfat:";

bool BuildExfatVolume(const fs::path& file, const std::string& folder, BuiltImage& built) {
  const char* mib = std::getenv("VOLUME_MIB");
  if (!Ran("PATH=\"$PATH:/usr/sbin:/sbin\"; " + NeedTools({"mkfs.exfat"}) + "truncate -s " +
               std::string(mib ? mib : "8") + "M " + Quoted(file.string()) + " && mkfs.exfat " + Quoted(file.string()) +
               " >/dev/null",
           file, built)) {
    return false;
  }
  built.error = FillExfatVolume(file, folder);
  return built.error.empty();
}

}  // namespace

BuiltImage BuildDifferencingImage(const fs::path& out, std::string_view format, const fs::path& parentDisk,
                                  const fs::path& changedDisk, const std::string& parentName) {
  BuiltImage built;
  const std::string fmt(format);
  const fs::path parent = out.parent_path() / parentName;
  const std::string recorded = "/nowhere/" + parentName;
  const bool made =
      Ran(NeedTools({"qemu-img", "qemu-io"}), out, built) &&
      Ran("qemu-img convert -O " + fmt + " " + Quoted(parentDisk.string()) + " " + Quoted(parent.string()), out,
          built) &&
      (format == "vpc" ? WriteVhdChild(out, parent, parentDisk, changedDisk, recorded)
                       : WriteChild(out, fmt, parentName, parentDisk, changedDisk, built) &&
                             RecordParentElsewhere(out, fmt, parentName, recorded, built));
  if (made) built.file = out;
  return built;
}

BuiltImage BuildDiskImage(const fs::path& out, std::string_view table, std::string_view container,
                          const std::vector<std::string>& volumes) {
  std::string command = Quoted(MIRABEX_TEST_SUPPORT_DIR "/make_disk_image.sh") + " " + Quoted(out.string()) + " " +
                        Quoted(table) + " " + Quoted(container);
  BuiltImage built;
  std::vector<fs::path> made;
  for (const std::string& volume : volumes) {
    std::string given = volume;
    if (volume.starts_with(kExfatPrefix)) {
      made.push_back(out.string() + ".exfat" + std::to_string(made.size() + 1));
      if (!BuildExfatVolume(made.back(), volume.substr(kExfatPrefix.size()), built)) return built;
      given = "volume:" + made.back().string();
    }
    command += " " + Quoted(given);
  }
  if (Ran(command, out, built)) built.file = OpenedFile(out, container);
  for (const fs::path& volume : made) fs::remove(volume);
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
