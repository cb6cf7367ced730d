#pragma once

// Fills the keys of one hive for the store that owns them, one key at a
// time, when the key is first used: its values and the names of its sub
// keys, names as UTF-8 (an embedded NUL kept) and data as stored. The hive is
// read from its file as it is used (see HiveFile), by a reader of our own
// that checks every offset and length against the file. What cannot be read is left out
// and counted, so that the readable part of a damaged hive still loads;
// however far it is walked, the tree never loops, never goes deeper than
// Windows nests keys, and never holds much more than the file itself.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "registry/hive/hive_file.h"
#include "registry/hive/regf_format.h"
#include "registry/hive/regf_pages.h"
#include "registry/hive/regf_reader.h"
#include "registry/hive/transaction_log.h"
#include "registry/tree/key_arena.h"
#include "registry/tree/key_node.h"

namespace mirabex::registry {

// Each key's storeRef is the offset of its record in the file.
class HiveReader {
 public:
  HiveReader(const std::filesystem::path& file, RegistryStore* owner);
  // Of bytes that come from elsewhere than a file of their own, with what
  // their logs gave them (`recovery`); never remapped.
  HiveReader(std::unique_ptr<HiveFile> bytes, RegistryStore* owner, HiveRecovery recovery);
  HiveReader(const HiveReader&) = delete;  // its reader reads through it
  HiveReader& operator=(const HiveReader&) = delete;

  // Why the file cannot be read at all (its errno); 0 when it can.
  int OpenError() const { return file_->Error(); }
  // Whether the file changed while it was read: what was read after that is
  // left out.
  bool Changed() const { return file_->Changed(); }
  // What the file's header says of it, as it was opened.
  const RegfCheck& Check() const { return check_; }
  // The first of its pages in the file found damaged so far; empty while
  // none was. A cell in a damaged page is not read.
  std::string PageDamage() const { return pages_.Damage(); }
  const RegfReader& Regf() const { return regf_; }
  // Which transaction logs were applied as it opened, and which left unused.
  const HiveRecovery& Recovery() const { return recovery_; }
  // The hive as it was recovered from its logs, all of it; empty when it was not.
  std::string_view RecoveredBytes() const { return recovery_.applied.empty() ? std::string_view() : file_->Bytes(); }

  // Reads the file anew: it has been replaced by one written from the same
  // hive, whose records lie where they lay.
  void Remap();

  // The hive's root key, unfilled; null, with the reason, when it cannot be read.
  std::unique_ptr<KeyNode> Root(std::string& damage);

  // Reads the values and the sub keys (unfilled) of `key`.
  void Fill(KeyNode& key);
  // Whether values let go would be read again as Fill read them: a reading
  // cut short by the budget would not.
  bool CanReadValuesAgain() const { return !overBudget_; }
  // Reads the values of `key` again from the bytes Fill read them from,
  // counting nothing a second time.
  void ReadValuesAgain(KeyNode& key);

  // Checks every page of the hive and reads every key below `root`, so that
  // all of its damage is known.
  void ReadWhole(const KeyNode& root);

  // What could not be read so far; empty while everything could.
  std::string Damage() const;

 private:
  std::unique_ptr<KeyNode> Unfilled(std::string name, std::uint64_t record);
  bool ReadValues(std::uint64_t record, std::vector<RegistryValue>& values);  // false when over budget
  std::size_t DepthOf(const KeyNode& key) const;                              // below the hive's root
  bool Sighted(std::uint64_t record);                                         // false for a key met before
  bool Charge(std::uint64_t cost);
  void Unreadable(const RegfRefusal& why);  // one more, and the first reason kept

  RegfReader ReaderOfFile();
  std::optional<RegfReader::Window> Readable(std::uint64_t offset, std::uint64_t length);
  RegfPages PagesOfFile();
  void Start();                       // what both ways of opening check and set first
  void Cover(std::uint64_t covered);  // the file's bytes beyond `covered`

  std::filesystem::path path_;
  RegistryStore* owner_;
  KeyArena::Held arena_ = KeyArena::Make();  // the room of the keys it reads
  HiveRecovery recovery_;
  std::unique_ptr<HiveFile> file_;
  // The file as it was before each remapping: the values read from it view its bytes.
  std::vector<std::unique_ptr<HiveFile>> retired_;
  RegfCheck check_;
  RegfReader regf_;
  RegfPages pages_;
  std::uint64_t root_ = 0;
  std::uint64_t budget_ = 0;
  bool overBudget_ = false;
  bool readingAgain_ = false;
  std::size_t unreadable_ = 0;
  RegfRefusal firstRefusal_;  // why the first of them could not be, where the reader knows
  std::size_t tooDeep_ = 0;   // keys left out, each with everything below it
  std::unique_ptr<std::uint64_t, void (*)(void*)> seen_{nullptr, std::free};  // a bit for each place a key may start
  std::size_t seenWords_ = 0;
};

}  // namespace mirabex::registry
