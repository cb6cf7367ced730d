#pragma once

// Reads the keys and values of a regf hive straight from its bytes (a
// mapping of the file), checking every offset and length against the file
// and its pages before it reads: whatever the bytes, a question gets an
// answer or nothing, and never a read outside them. Records are named by the
// offset of their cell in the file, as libhivex names them, so that the
// writing side can take over where reading left off. Each question costs at
// most the records it names: lists are read to their stated length, a list
// of lists one level deep, and nothing recurses on what the file says.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "registry/hive/regf_refusal.h"
#include "registry/tree/key_node.h"

namespace mirabex::registry {

class RegfReader {
 public:
  // Bytes of the hive, from `begin` up to `end`; empty when none.
  struct Window {
    std::uint64_t begin = 0;
    std::uint64_t end = 0;
    bool Holds(std::uint64_t offset, std::uint64_t length) const {
      return offset >= begin && offset < end && length <= end - offset;
    }
  };
  // Makes the `length` bytes at `offset` of the hive present before they are
  // read; nothing when they cannot be had. Otherwise the bytes around them
  // that are present and may be read as they are, which later questions
  // read without asking again.
  using Loader = std::function<std::optional<Window>(std::uint64_t offset, std::uint64_t length)>;

  // The bytes must outlive the reader. Without a loader they are all present;
  // with one, the hive's header must be.
  explicit RegfReader(std::string_view hive, Loader load = {});

  // Where the root key's record lies; it may still not be a readable key.
  std::uint64_t Root() const { return root_; }

  // Nothing when the offset holds no readable key or value record, or when
  // a list or a datum it names cannot be read whole.
  std::optional<std::string> KeyName(std::uint64_t key) const;
  std::optional<std::vector<std::uint64_t>> SubKeys(std::uint64_t key) const;
  // A list that names one value record twice is damaged: read again and
  // again, a few bytes could stand for any amount.
  std::optional<std::vector<std::uint64_t>> Values(std::uint64_t key) const;
  // `mayHold` is told what the value costs (its stored name and its data, in
  // bytes) before any of it is copied, and refuses it by returning false.
  // Data in one piece is a view of the hive's bytes, which must then outlive
  // the value; data in segments is copied.
  std::optional<RegistryValue> Value(std::uint64_t value,
                                     const std::function<bool(std::uint64_t bytes)>& mayHold = {}) const;

  // Why the last question answered nothing: the check that failed, and on
  // what. Questions that are answered leave it as it was.
  const RegfRefusal& Refusal() const { return refusal_; }

 private:
  // Cells that one question named and checked, which the questions that
  // follow take in the same order as checked while the loaded window still
  // holds them: the bytes are the same and the loader would not be asked, so
  // checking them again would give the same answer. The one that follows is
  // taken or none: a question asked out of turn checks as ever.
  // A cell is known by where its bytes begin.
  class CheckedCells {
   public:
    void Clear() {
      cells_.clear();
      next_ = 0;
    }
    void Add(std::string_view cell) { cells_.push_back(cell); }
    // The cell that begins at `at`, if it is the next; empty otherwise, as no cell is.
    std::string_view Take(const char* at) {
      if (next_ == cells_.size() || cells_[next_].data() != at) return {};
      return cells_[next_++];
    }

   private:
    std::vector<std::string_view> cells_;
    std::size_t next_ = 0;
  };

  std::optional<std::string_view> Cell(std::uint64_t offset) const;
  std::optional<std::string_view> Cell(std::uint64_t offset, CheckedCells& checked) const;
  // Inline, as every cell read asks; the loader is asked out of line.
  bool Load(std::uint64_t offset, std::uint64_t length) const {
    return Loaded(offset, length) || LoadAnew(offset, length);
  }
  bool Loaded(std::uint64_t offset, std::uint64_t length) const {  // Load would not ask the loader
    return !load_ || loaded_.Holds(offset, length);
  }
  bool LoadAnew(std::uint64_t offset, std::uint64_t length) const;
  std::optional<std::string_view> Record(std::uint64_t offset, std::string_view signature, std::size_t fixedSize,
                                         CheckedCells* checked = nullptr) const;
  std::nullopt_t Refuse(const char* what, std::uint64_t offset, const char* fault) const;
  bool Refused(const char* what, std::uint64_t offset, const char* fault) const;  // false, as Refuse gives nothing
  std::optional<std::string_view> CellAt(std::string_view list, std::size_t at) const;
  bool AppendSubKeys(std::uint64_t list, std::size_t count, bool mayHoldLists, std::vector<std::uint64_t>& keys) const;
  // Where a value's data lies, piece by piece, without copying it; false,
  // with the refusal, when it cannot be read.
  using Pieces = std::vector<std::string_view>;
  bool Data(std::uint64_t valueAt, std::string_view value, Pieces& pieces) const;
  bool BigData(std::uint64_t cellAt, std::string_view cell, std::size_t length, Pieces& pieces) const;
  static ValueBytes DataOf(const Pieces& pieces);

  std::string_view hive_;
  Loader load_;
  std::uint64_t end_;  // where the cells end: the pages the file holds
  std::uint64_t root_;
  mutable RegfRefusal refusal_;
  mutable Pieces pieces_;  // room that every value's pieces reuse
  // A key's record, as Values found it, for SubKeys on the same key; the
  // cells of the values Values listed, for Value; those of the keys SubKeys
  // listed, for KeyName.
  mutable CheckedCells keyOfValues_;
  mutable CheckedCells values_;
  mutable CheckedCells subKeys_;
  // What the loader last said may be read: a key's records mostly lie close
  // together, so most of them are read without asking it.
  mutable Window loaded_;
};

}  // namespace mirabex::registry
