#include "registry/hive/regf_reader.h"

#include <algorithm>
#include <utility>

#include "registry/hive/regf_format.h"
#include "registry/hive/regf_layout.h"

namespace mirabex::registry {
namespace {

using namespace regf;

// Copied as bytes, so that the copy runs whole rather than character by character.
const std::uint8_t* BeginOf(std::string_view bytes) { return reinterpret_cast<const std::uint8_t*>(bytes.data()); }
const std::uint8_t* EndOf(std::string_view bytes) { return BeginOf(bytes) + bytes.size(); }

// A record's two-letter signature, compared in place: every record read is.
bool HasSignature(std::string_view cell, std::string_view signature) {
  return cell[kSignatureAt] == signature[0] && cell[kSignatureAt + 1] == signature[1];
}

// A few entries are compared in turn; more are sorted, in a copy.
bool NamesACellTwice(const std::vector<std::uint64_t>& offsets) {
  constexpr std::size_t kCompared = 16;
  if (offsets.size() <= kCompared) {
    for (auto entry = offsets.begin(); entry != offsets.end(); ++entry) {
      if (std::find(offsets.begin(), entry, *entry) != entry) return true;
    }
    return false;
  }
  std::vector<std::uint64_t> sorted = offsets;
  std::sort(sorted.begin(), sorted.end());
  return std::adjacent_find(sorted.begin(), sorted.end()) != sorted.end();
}

}  // namespace

RegfReader::RegfReader(std::string_view hive, Loader load)
    : hive_(hive),
      load_(std::move(load)),
      end_(RegfPagesEnd(hive)),
      root_(end_ > 0 ? RegfNumber(hive, kRootAt, 4) + kFirstPage : 0) {}

// A cell in use, whole within the pages: its size, negated, comes first.
std::optional<std::string_view> RegfReader::Cell(std::uint64_t offset) const {
  if (offset % 4 != 0) return Refuse("a cell", offset, "is not aligned");
  if (offset < kFirstPage || offset >= end_ || end_ - offset < 4) {
    return Refuse("a cell", offset, "lies outside the pages");
  }
  if (!Load(offset, 4)) return Refuse("a cell", offset, "cannot be loaded");
  const auto stored = static_cast<std::int32_t>(RegfNumber(hive_, static_cast<std::size_t>(offset), 4));
  if (stored >= 0) return Refuse("a cell", offset, "is free");
  const std::uint64_t size = -static_cast<std::int64_t>(stored);
  if (size < kSmallestCell || size % 4 != 0) return Refuse("a cell", offset, "has an impossible size");
  if (end_ - offset < size) return Refuse("a cell", offset, "runs past the pages");
  if (!Load(offset, size)) return Refuse("a cell", offset, "cannot be loaded");
  return std::string_view(hive_.data() + offset, static_cast<std::size_t>(size));  // within the pages, as checked
}

// Inline, as Record below: every record read passes through them.
inline std::optional<std::string_view> RegfReader::Cell(std::uint64_t offset, CheckedCells& checked) const {
  // The offset is checked before it names a place in the bytes.
  if (offset < hive_.size()) {
    const std::string_view cell = checked.Take(hive_.data() + offset);
    if (!cell.empty() && Loaded(offset, cell.size())) return cell;
  }
  return Cell(offset);
}

// A refusal empties the window: every read after it asks the loader again.
bool RegfReader::LoadAnew(std::uint64_t offset, std::uint64_t length) const {
  const std::optional<Window> window = load_(offset, length);
  loaded_ = window.value_or(Window{});
  return window.has_value();
}

inline std::optional<std::string_view> RegfReader::Record(std::uint64_t offset, std::string_view signature,
                                                          std::size_t fixedSize, CheckedCells* checked) const {
  const std::optional<std::string_view> cell = checked ? Cell(offset, *checked) : Cell(offset);
  if (!cell) return std::nullopt;
  if (!HasSignature(*cell, signature)) return Refuse("a record", offset, "has the wrong signature");
  if (cell->size() < fixedSize) return Refuse("a record", offset, "is shorter than its fields");
  return cell;
}

std::nullopt_t RegfReader::Refuse(const char* what, std::uint64_t offset, const char* fault) const {
  refusal_ = {what, offset, fault};
  return std::nullopt;
}

bool RegfReader::Refused(const char* what, std::uint64_t offset, const char* fault) const {
  Refuse(what, offset, fault);
  return false;
}

// The cell named by the offset at `at` in a list.
std::optional<std::string_view> RegfReader::CellAt(std::string_view list, std::size_t at) const {
  return Cell(RegfNumber(list, at, 4) + kFirstPage);
}

// The name is written where it is returned, each way out returning it.
std::optional<std::string> RegfReader::KeyName(std::uint64_t key) const {
  std::optional<std::string> name;
  const std::optional<std::string_view> record = Record(key, "nk", kKeyFixedSize, &subKeys_);
  if (!record) return name;
  if (!RegfRecordName(*record, RegfRecord::Key, name.emplace())) {
    name.reset();
    Refuse("a key's name", key, "runs past its cell");
  }
  return name;
}

std::optional<std::vector<std::uint64_t>> RegfReader::SubKeys(std::uint64_t key) const {
  const std::optional<std::string_view> record = Record(key, "nk", kKeyFixedSize, &keyOfValues_);
  subKeys_.Clear();
  if (!record) return std::nullopt;
  const std::uint32_t count = RegfNumber(*record, kSubKeyCountAt, 4);
  std::vector<std::uint64_t> keys;
  if (count == 0) return keys;
  // Every key listed takes a record of its own.
  if (count > end_ / kKeyFixedSize) return Refuse("a key", key, "counts more subkeys than the pages hold");
  keys.reserve(count);
  const std::uint64_t list = RegfNumber(*record, kSubKeyListAt, 4) + kFirstPage;
  if (!AppendSubKeys(list, count, true, keys)) return std::nullopt;
  if (keys.size() != count) return Refuse("a subkey list", list, "holds fewer keys than its key counts");
  return keys;
}

// An lf, lh or li list of keys, or, where `mayHoldLists`, an ri list of such
// lists; never more keys than the key says it has.
bool RegfReader::AppendSubKeys(std::uint64_t list, std::size_t count, bool mayHoldLists,
                               std::vector<std::uint64_t>& keys) const {
  const std::optional<std::string_view> cell = Cell(list);
  if (!cell) return false;
  const bool ofLists = HasSignature(*cell, "ri");
  std::size_t stride = kPlainEntry;
  if (HasSignature(*cell, "lf") || HasSignature(*cell, "lh")) {
    stride = kHashedEntry;
  } else if (ofLists && !mayHoldLists) {
    Refuse("a subkey list", list, "is a list of lists within one");
    return false;
  } else if (!HasSignature(*cell, "li") && !ofLists) {
    Refuse("a subkey list", list, "has the wrong signature");
    return false;
  }
  const std::size_t entries = RegfNumber(*cell, kListCountAt, 2);
  if (kListEntriesAt + entries * stride > cell->size()) {
    Refuse("a subkey list", list, "runs past its cell");
    return false;
  }
  for (std::size_t i = 0; i < entries; ++i) {
    const std::uint64_t entry = RegfNumber(*cell, kListEntriesAt + i * stride, 4) + kFirstPage;
    if (ofLists) {
      if (!AppendSubKeys(entry, count, false, keys)) return false;
      continue;
    }
    if (keys.size() == count) {
      Refuse("a subkey list", list, "holds more keys than its key counts");
      return false;
    }
    const std::optional<std::string_view> record = Record(entry, "nk", kSignatureAt + 2);
    if (!record) return false;
    subKeys_.Add(*record);
    keys.push_back(entry);
  }
  return true;
}

std::optional<std::vector<std::uint64_t>> RegfReader::Values(std::uint64_t key) const {
  const std::optional<std::string_view> record = Record(key, "nk", kKeyFixedSize);
  keyOfValues_.Clear();
  values_.Clear();
  if (!record) return std::nullopt;
  keyOfValues_.Add(*record);
  const std::uint32_t count = RegfNumber(*record, kValueCountAt, 4);
  std::vector<std::uint64_t> values;
  if (count == 0) return values;
  const std::uint64_t listAt = RegfNumber(*record, kValueListAt, 4) + kFirstPage;
  const std::optional<std::string_view> list = Cell(listAt);
  if (!list) return std::nullopt;
  if (kOffsetListAt + std::uint64_t{count} * kOffsetSize > list->size()) {
    return Refuse("a value list", listAt, "runs past its cell");
  }
  values.reserve(count);
  for (std::size_t i = 0; i < count; ++i) {
    const std::uint64_t value = RegfNumber(*list, kOffsetListAt + i * kOffsetSize, 4) + kFirstPage;
    const std::optional<std::string_view> cell = Cell(value);
    if (!cell) return std::nullopt;
    values_.Add(*cell);
    values.push_back(value);
  }
  if (NamesACellTwice(values)) return Refuse("a value list", listAt, "names a value twice");
  return values;
}

// The value is built where it is returned, each way out returning it: a
// tree's every value is read here.
std::optional<RegistryValue> RegfReader::Value(std::uint64_t valueAt,
                                               const std::function<bool(std::uint64_t bytes)>& mayHold) const {
  std::optional<RegistryValue> value;
  const std::optional<std::string_view> record = Record(valueAt, "vk", kValueFixedSize, &values_);
  if (!record) return value;
  Pieces& pieces = pieces_;
  if (!Data(valueAt, *record, pieces)) return value;
  std::uint64_t size = 0;
  for (std::string_view piece : pieces) size += piece.size();
  if (mayHold && !mayHold(RegfNumber(*record, kValueNameLengthAt, 2) + size)) {
    Refuse("a value", valueAt, "holds more than may be read");
    return value;
  }
  if (!RegfRecordName(*record, RegfRecord::Value, value.emplace().name)) {
    value.reset();
    Refuse("a value's name", valueAt, "runs past its cell");
    return value;
  }
  value->type = RegfNumber(*record, kTypeAt, 4);
  value->data = DataOf(pieces);
  return value;
}

// Data in one piece is read where it lies; only segments are joined in a copy.
ValueBytes RegfReader::DataOf(const Pieces& pieces) {
  if (pieces.size() == 1) return ValueBytes::Viewing({BeginOf(pieces.front()), EndOf(pieces.front())});
  std::vector<std::uint8_t> data;
  for (std::string_view piece : pieces) data.insert(data.end(), BeginOf(piece), EndOf(piece));
  return data;
}

// Inline in the record, in a cell of its own, or in segments of a big data
// record when it does not fit in one cell.
bool RegfReader::Data(std::uint64_t valueAt, std::string_view value, Pieces& pieces) const {
  pieces.clear();
  const std::uint32_t stored = RegfNumber(value, kDataLengthAt, 4);
  const std::size_t length = stored & ~kInlineData;
  if ((stored & kInlineData) != 0) {
    if (length > kMaxInlineData) return Refused("a value", valueAt, "holds more inline data than fits");
    pieces.push_back(value.substr(kDataAt, length));
    return true;
  }
  const std::uint64_t cellAt = RegfNumber(value, kDataAt, 4) + kFirstPage;
  const std::optional<std::string_view> cell = Cell(cellAt);
  if (!cell) return false;
  if (length <= cell->size() - kCellDataAt) {
    pieces.push_back(cell->substr(kCellDataAt, length));
    return true;
  }
  return BigData(cellAt, *cell, length, pieces);
}

// The segments in their order, up to the stated length; segments that hold
// less give less. Every segment listed must be readable, and a cell listed
// twice is damage: it would make a small file hold gigabytes.
bool RegfReader::BigData(std::uint64_t cellAt, std::string_view cell, std::size_t length, Pieces& pieces) const {
  if (!HasSignature(cell, "db")) return Refused("a value's data", cellAt, "runs past its cell");
  if (cell.size() < kBigDataFixedSize) {
    return Refused("a big data record", cellAt, "is shorter than its fields");
  }
  const std::size_t segments = RegfNumber(cell, kSegmentCountAt, 2);
  const std::uint64_t listAt = RegfNumber(cell, kSegmentListAt, 4) + kFirstPage;
  const std::optional<std::string_view> list = Cell(listAt);
  if (!list) return false;
  if (kOffsetListAt + segments * kOffsetSize > list->size()) {
    return Refused("a segment list", listAt, "runs past its cell");
  }
  std::vector<std::uint64_t> offsets;
  offsets.reserve(segments);
  for (std::size_t i = 0; i < segments; ++i) offsets.push_back(RegfNumber(*list, kOffsetListAt + i * kOffsetSize, 4));
  if (NamesACellTwice(offsets)) return Refused("a segment list", listAt, "names a segment twice");
  pieces.reserve(segments);
  std::size_t held = 0;
  for (std::size_t i = 0; i < segments; ++i) {
    const std::optional<std::string_view> segment = CellAt(*list, kOffsetListAt + i * kOffsetSize);
    if (!segment) return false;
    pieces.push_back(
        segment->substr(kCellDataAt, std::min(segment->size() - kCellDataAt - kSegmentTrailer, length - held)));
    held += pieces.back().size();
  }
  return true;
}

}  // namespace mirabex::registry
