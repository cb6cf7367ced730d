#include "registry/search/search_event.h"

#include <algorithm>
#include <array>
#include <exception>
#include <new>
#include <optional>
#include <span>
#include <vector>

#include "core/plain_text.h"
#include "registry/api/root_keys.h"
#include "registry/search/search_match.h"
#include "registry/search/value_data_text.h"

namespace mirabex::registry {
namespace {

// Names are read into buffers of 260 characters and data into 4096 bytes; a
// name or datum that does not fit ends the listing of its key.
constexpr std::uint32_t kNameBufferSize = 260;
constexpr std::uint32_t kDataBufferSize = 4096;

constexpr std::array<HKey, 7> kEveryRoot = {kHkeyClassesRoot,     kHkeyCurrentUser,   kHkeyLocalMachine, kHkeyUsers,
                                            kHkeyPerformanceData, kHkeyCurrentConfig, kHkeyDynData};

bool SearchesValues(std::uint32_t flags) { return (flags & (kSearchValueNames | kSearchValueData)) != 0; }

std::string ChildPath(const std::string& keyPath, std::string_view name) {
  std::string path = keyPath;
  if (!path.empty()) path += '\\';
  path += name;
  return path;
}

SearchReason ErrorOf(std::exception_ptr error) {
  try {
    std::rethrow_exception(error);
  } catch (const std::bad_alloc&) {
    return SearchReason::OutOfMemory;
  } catch (...) {
    return SearchReason::InternalError;
  }
}

}  // namespace

struct searchevent::State {
  State(RegistryApi& registryApi, EventPump& eventPump, SearchEvents ownerEvents)
      : registry(registryApi), pump(eventPump), events(std::move(ownerEvents)) {}

  RegistryApi& registry;
  EventPump& pump;
  SearchEvents events;
  bool released = false;  // the owner is gone: its handlers must not run

  HKey rootKey = 0;
  std::string subKey;
  std::string searchString;
  std::uint64_t searchStringsSet = 0;  // counts SearchString calls, for what the walk derives from it
  std::uint32_t searchFlags = 0;
  std::uint32_t view = 0;

  // Completed while nothing stops the search, Stopped after StopSearch, or
  // the error that ended it.
  SearchReason stopState = SearchReason::Completed;
};

// One walk below one root. Each open key of the path being walked is a frame
// holding the index of its next sub key.
class searchevent::Walk {
 public:
  Walk(State& state, HKey root) : state_(state), root_(root), rootName_(RootKeyName(root)) {}
  Walk(const Walk&) = delete;
  Walk& operator=(const Walk&) = delete;
  ~Walk() {
    while (!frames_.empty()) CloseTop();
  }

  void Run(const std::string& startKey, bool startValues) {
    path_ = startKey;
    Enter(startValues);
    while (!frames_.empty()) NextSubKey();
  }

 private:
  struct Frame {
    HKey key;
    std::size_t pathLength;  // the key's path is the start of path_ this long
    std::uint32_t nextIndex = 0;
  };

  bool Stopped() const { return state_.stopState != SearchReason::Completed; }
  bool Matches(std::string_view text) const { return MatchesSearch(text, state_.searchString, state_.searchFlags); }

  void Fail(std::exception_ptr error) { state_.stopState = ErrorOf(error); }

  void Found(std::string sKey, std::string sValue, FoundKind lFound) {
    if (state_.released || !state_.events.SearchFound) return;
    state_.events.SearchFound(SearchHit{rootName_, std::move(sKey), std::move(sValue), lFound, state_.view});
  }

  void CloseTop() {
    state_.registry.RegCloseKey(frames_.back().key);
    frames_.pop_back();
  }

  // The own step of the key at path_: its values, then (as a frame) its sub
  // keys. A stop or an error before the step skips the key; one during its
  // values skips its sub keys.
  void Enter(bool withValues) {
    if (Stopped()) return;
    HKey key = 0;
    if (state_.registry.RegOpenKeyExA(root_, path_, 0, kKeyRead | state_.view, &key) != kErrorSuccess) return;
    try {
      if (!state_.released && state_.events.SearchKeyChanged) {
        fullKeyName_ = rootName_;
        if (!path_.empty()) fullKeyName_.append("\\").append(path_);
        state_.events.SearchKeyChanged(fullKeyName_);
      }
      if (withValues) ListValues(key);
      if (!Stopped()) {
        frames_.push_back(Frame{key, path_.size()});
        return;
      }
    } catch (...) {
      Fail(std::current_exception());
    }
    state_.registry.RegCloseKey(key);
  }

  // One turn of a key's sub-key loop: yield, read the next name, test it,
  // enter the sub key. The loop goes on naming sub keys after a stop.
  void NextSubKey() {
    try {
      state_.pump.Pump();
      Frame& frame = frames_.back();
      if (state_.registry.RegEnumKeyA(frame.key, frame.nextIndex, name_.data(), kNameBufferSize) != kErrorSuccess) {
        CloseTop();
        return;
      }
      ++frame.nextIndex;
      const std::string_view name = text::UpToNul(std::string_view(name_.data(), kNameBufferSize));
      path_.resize(frame.pathLength);
      if (!path_.empty()) path_ += '\\';
      path_ += name;
      if (Matches(name)) Found(path_, std::string(kKeyMatchValueText), FoundKind::KeyName);
    } catch (...) {
      Fail(std::current_exception());
      CloseTop();
      return;
    }
    Enter(SearchesValues(state_.searchFlags));
  }

  void ListValues(HKey key) {
    for (std::uint32_t index = 0;; ++index) {
      std::uint32_t nameLength = kNameBufferSize;
      std::uint32_t type = 0;
      std::uint32_t dataSize = kDataBufferSize;
      data_[0] = 0;
      if (state_.registry.RegEnumValueA(key, index, name_.data(), &nameLength, &type, data_.data(), &dataSize) !=
          kErrorSuccess) {
        return;
      }
      const std::span<const std::uint8_t> kept(data_.data(), std::clamp<std::uint32_t>(dataSize, 1, kDataBufferSize));
      const std::string_view name =
          text::UpToNul(std::string_view(name_.data(), std::min(nameLength, kNameBufferSize)));
      const bool searchesData = (state_.searchFlags & kSearchValueData) != 0 && DataTextCanMatch(type);
      const bool nameMatches = (state_.searchFlags & kSearchValueNames) != 0 && Matches(name);
      if (!nameMatches && !searchesData) continue;
      const std::string_view dataText = ValueDataTextIn(type, kept, dataText_);
      if (nameMatches) Found(ChildPath(path_, name), std::string(dataText), FoundKind::ValueName);
      if (searchesData && Matches(dataText)) Found(ChildPath(path_, name), std::string(dataText), FoundKind::ValueData);
    }
  }

  // False where the data text of `type` cannot match the search text, which
  // may change from value to value as the owner's handlers run.
  bool DataTextCanMatch(std::uint32_t type) {
    if (filteredFor_ != state_.searchStringsSet) {
      filteredFor_ = state_.searchStringsSet;
      for (std::size_t form = 0; form < kDataTextForms; ++form) {
        const std::string_view characters = CharactersOf(static_cast<DataTextForm>(form));
        dataTextCanMatch_[form] = characters.empty() || CanMatchTextOf(characters, state_.searchString);
      }
    }
    return dataTextCanMatch_[static_cast<std::size_t>(DataTextFormOf(type))];
  }

  State& state_;
  const HKey root_;
  const std::string rootName_;
  std::vector<Frame> frames_;
  // The path of the key being entered or listed, its storage kept from key to key.
  std::string path_;
  std::string fullKeyName_;  // the same with the root's name, for SearchKeyChanged
  std::array<char, kNameBufferSize> name_{};
  std::array<std::uint8_t, kDataBufferSize> data_{};
  std::string dataText_;  // room for the current value's data text, kept from value to value
  // Whether each form of data text can match the search text as the
  // SearchString call counted here set it; a form whose text is made of a few
  // characters only cannot where the search text holds another.
  static constexpr std::size_t kDataTextForms = static_cast<std::size_t>(DataTextForm::Unsupported) + 1;
  std::optional<std::uint64_t> filteredFor_;
  std::array<bool, kDataTextForms> dataTextCanMatch_{};
};

searchevent::searchevent(RegistryApi& registry, EventPump& pump, SearchEvents events)
    : state_(std::make_shared<State>(registry, pump, std::move(events))) {}

searchevent::~searchevent() { state_->released = true; }

void searchevent::SubKey(std::string_view keyPath) { state_->subKey = keyPath; }
void searchevent::SearchString(std::string_view text) {
  state_->searchString = text;
  ++state_->searchStringsSet;
}
void searchevent::SearchFlags(std::uint32_t flags) { state_->searchFlags = flags; }
void searchevent::RootKey(HKey root) { state_->rootKey = root; }
void searchevent::View(std::uint32_t view) { state_->view = view; }

void searchevent::StopSearch() { state_->stopState = SearchReason::Stopped; }

void searchevent::DoSearch() {
  // Keeps the state alive should the owner release this object from a handler.
  const std::shared_ptr<State> state = state_;
  if (state->rootKey != 0) {
    Walk(*state, state->rootKey).Run(state->subKey, SearchesValues(state->searchFlags));
  } else {
    for (const HKey root : kEveryRoot) {
      Walk(*state, root).Run(state->subKey, false);
      if (state->stopState != SearchReason::Completed) break;
    }
  }
  // The stop state is cleared after the event, even should its handler throw.
  struct ClearStopState {
    State& state;
    ~ClearStopState() { state.stopState = SearchReason::Completed; }
  } clear{*state};
  if (!state->released && state->events.SearchFinished) state->events.SearchFinished(state->stopState);
}

}  // namespace mirabex::registry
