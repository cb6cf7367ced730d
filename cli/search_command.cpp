// mirabex-cli search: the registry search as the Office window runs it, with
// every setting open: one line (or JSON object) per match, the reason the
// search ended last. On a terminal, standard error shows the key being
// searched, and Ctrl+C stops the search as the window's stop button does.

#include <csignal>
#include <nlohmann/json.hpp>
#include <optional>
#include <ostream>

#include "cli/cli_main.h"
#include "cli/commands.h"
#include "cli/progress_line.h"
#include "cli/source_opening.h"
#include "presenters/main/command_line.h"
#include "core/ansi_text.h"
#include "registry/api/root_keys.h"
#include "registry/search/search_event.h"

namespace mirabex::cli {
namespace {

using registry::SearchHit;

struct SearchOptions {
  std::vector<std::string> sources;
  std::string root;
  std::string subKey;
  std::uint32_t flags = 0;
  std::string text;
  std::string view;
  bool json = false;
};

volatile std::sig_atomic_t interrupted = 0;

// Asks the search to stop once Ctrl+C was pressed; Ctrl+C means that only
// while the search runs.
class InterruptiblePump final : public registry::EventPump {
 public:
  InterruptiblePump() : previous_(std::signal(SIGINT, [](int) { interrupted = 1; })) { interrupted = 0; }
  ~InterruptiblePump() override { std::signal(SIGINT, previous_); }
  InterruptiblePump(const InterruptiblePump&) = delete;
  InterruptiblePump& operator=(const InterruptiblePump&) = delete;

  void Watch(registry::searchevent& search) { search_ = &search; }
  void Pump() override {
    if (interrupted && search_) search_->StopSearch();
  }

 private:
  void (*previous_)(int);
  registry::searchevent* search_ = nullptr;
};

std::string ViewName(std::uint32_t view) {
  if (view == registry::kKeyWow64_64Key) return "64";
  return view == registry::kKeyWow64_32Key ? "32" : "";
}

void PrintHit(const SearchHit& hit, bool json, std::ostream& out) {
  if (json) {
    nlohmann::ordered_json line = {{"event", "SearchFound"},
                                   {"sRootKey", hit.sRootKey},
                                   {"sKey", ansi::ToUtf8(hit.sKey)},
                                   {"sValue", ansi::ToUtf8(hit.sValue)},
                                   {"lFound", registry::NumberOf(hit.lFound)}};
    if (!ViewName(hit.view).empty()) line["view"] = ViewName(hit.view);
    out << line.dump() << "\n";
    return;
  }
  out << hit.sRootKey << "\t" << ansi::ToUtf8(hit.sKey) << "\t" << ansi::ToUtf8(hit.sValue) << "\t" << registry::NumberOf(hit.lFound)
      << "\n";
}

void PrintReason(registry::SearchReason lReason, bool json, std::ostream& out) {
  if (json) {
    out << nlohmann::ordered_json{{"event", "SearchFinished"}, {"lReason", registry::NumberOf(lReason)}}.dump() << "\n";
  } else {
    out << "SearchFinished\t" << registry::NumberOf(lReason) << "\n";
  }
}

int Search(const SearchOptions& options, std::ostream& out, std::ostream& err) {
  const registry::HKey root = options.root.empty() ? 0 : registry::RootKeyFromName(options.root);
  if (!options.root.empty() && root == 0) {
    err << "mirabex-cli: --root: not a registry root: " << options.root << "\n";
    return kExitUsage;
  }
  registry::OpenedSource source = OpenSourceTellingWhy(options.sources, err);
  if (!source.registry) return kExitFailure;

  InterruptiblePump pump;
  std::optional<ProgressLine> progress;
  if (IsTerminal(err)) progress.emplace(err);
  registry::SearchReason reason = registry::SearchReason::Completed;
  registry::searchevent search(
      *source.registry, pump,
      {[&](const SearchHit& hit) { PrintHit(hit, options.json, out); }, [&](registry::SearchReason lReason) { reason = lReason; },
       [&](const std::string& sFullKeyName) {
         if (progress && progress->Due()) progress->Show(ansi::ToUtf8(sFullKeyName));
       }});
  pump.Watch(search);
  search.RootKey(root);
  search.SubKey(ansi::FromUtf8(options.subKey));
  search.SearchString(ansi::FromUtf8(options.text));
  search.SearchFlags(options.flags);
  search.View(options.view == "64" ? registry::kKeyWow64_64Key : options.view == "32" ? registry::kKeyWow64_32Key : 0);
  search.DoSearch();
  progress.reset();
  PrintReason(reason, options.json, out);
  if (reason == registry::SearchReason::Stopped) {
    err << "mirabex-cli: the search was stopped\n";
  } else if (reason != registry::SearchReason::Completed) {
    err << "mirabex-cli: the search ended with error " << registry::NumberOf(reason) << "\n";
  }
  return TellDamageMetSinceOpening(std::move(source), err,
                                   reason == registry::SearchReason::Completed ? kExitSuccess : kExitFailure);
}

}  // namespace

Action AddSearchCommand(CLI::App& app) {
  CLI::App* command = app.add_subcommand("search", "Search a registry source's keys, value names and value data");
  auto options = std::make_shared<SearchOptions>();
  presenters::AddSourceOption(*command, options->sources);
  command->add_option("--root", options->root, "the root to search, e.g. HKEY_LOCAL_MACHINE (default: every root)");
  command->add_option("--subkey", options->subKey, "the key below the root where the search starts");
  command->add_option("--flags", options->flags, "1: value names, 2: value data, 4: whole text only; added up")
      ->check(CLI::Range(0, 7));
  command->add_option("--text", options->text, "the text to search for, without regard to case");
  command->add_option("--view", options->view, "the registry view of a 64-bit registry (default: the 32-bit one)")
      ->check(CLI::IsMember({"32", "64"}));
  command->add_flag("--json", options->json, "print one JSON object per line instead of text");
  return [options](std::ostream& out, std::ostream& err) { return Search(*options, out, err); };
}

}  // namespace mirabex::cli
