#pragma once

// A store holds one tree of a registry source: a text file, a hive, or memory.
// The loaded registry asks it to make a written key durable.

#include <memory>
#include <string>
#include <vector>

#include "registry/api/registry_api.h"
#include "registry/tree/key_node.h"

namespace mirabex::registry {

// The transaction logs a hive was read with: those applied to it as it
// opened, the dirty pages they gave, and those left unused with the reason.
struct LogRecovery {
  std::vector<std::string> logsApplied;
  std::size_t pages = 0;
  std::vector<std::string> warnings;  // "LOG: reason"
};

class RegistryStore {
 public:
  virtual ~RegistryStore() = default;

  // The name shown to the user: the file's path, or "demo".
  virtual std::string Name() const = 0;

  // False for a source that cannot be written (a read-only file or mount, a
  // Wine prefix whose Wine is running): opens for KEY_WRITE then fail with 5.
  virtual bool Writable() const = 0;
  // Why a store is never written, when it is for a reason of its own ("FILE:
  // reason"); empty otherwise.
  virtual std::string NeverWrittenReason() const { return {}; }

  // Empty when the store holds all of its file. Otherwise why it holds only
  // the readable part of a damaged file, which it then never writes.
  virtual std::string Damage() const { return {}; }

  // True once another program changed the file while this store read it as
  // it was used: what was read after that is left out.
  virtual bool ChangedWhileRead() const { return false; }

  // Empty for every store but a hive that Windows left with transaction logs.
  virtual LogRecovery Recovery() const { return {}; }

  // Reads the sub keys and values of `key`, a key this store left unfilled
  // (KeyNode::LeaveUnfilled). What cannot be read is left out.
  virtual void Fill(KeyNode& /*key*/) {}

  // Whether the values of `key`, which this store filled, would be read
  // again as they were read, so that they may be let go while nothing uses
  // them (KeyNode::LetGoOfValues).
  virtual bool CanReadValuesAgain(const KeyNode& /*key*/) const { return false; }
  // Reads the values of `key` again, as Fill read them: no damage counted a
  // second time, and no budget spent twice.
  virtual void ReadValuesAgain(KeyNode& /*key*/) {}

  // Makes the values of `key`, which this store owns, durable. On failure the
  // file is left as it was and the result is the Windows status to report.
  virtual Status Commit(const KeyNode& key) = 0;

  // Why the last commit failed, for the user ("FILE: reason"); empty when it
  // did not, or when the store cannot tell.
  virtual std::string CommitFailure() const { return {}; }
};

// A store that lives in memory only: for tests and built-in data.
class MemoryStore final : public RegistryStore {
 public:
  explicit MemoryStore(std::string name = "memory", bool writable = true)
      : name_(std::move(name)), writable_(writable) {}
  std::string Name() const override { return name_; }
  bool Writable() const override { return writable_; }
  Status Commit(const KeyNode&) override { return kErrorSuccess; }

  // Keeps the text that the values of its tree were read from and point into.
  void KeepText(std::shared_ptr<const void> text) { text_ = std::move(text); }

 private:
  std::string name_;
  bool writable_;
  std::shared_ptr<const void> text_;
};

}  // namespace mirabex::registry
