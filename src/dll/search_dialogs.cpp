// ID and library search over the viewed month's log store.
#include "dll/search_dialogs.h"

#include <functional>

#include "dll/service_dialogs.h"
#include "helpers/line_reader.h"
#include "helpers/text_routines.h"
#include "platform/dosfs/file.h"
#include "platform/owl/controls.h"
#include "platform/text/cp932.h"
#include "resources/library_dialog_templates.h"
#include "settings/initial.h"
#include "store/log_store.h"

using namespace res::libdlg;

namespace {

// Every line of the forums' files matching `pattern` (".R??", ".L??") that `match` accepts.
std::vector<std::string> Search(const TInitial& s, std::string_view base, std::string_view pattern, std::size_t limit,
                                const std::function<bool(const std::string&)>& match) {
  // Walks forums, then each forum's files, then each file's lines; the two searches differ only in
  // pattern and `match`. A file that fails to open adds no rows and the walk goes on.
  std::vector<std::string> rows;
  for (const TForum& f : s.forums) {
    // The first empty code ends the forum table; entries after it are not looked at.
    if (f.code.empty()) break;
    if (!f.title.starts_with("＜")) continue;
    const std::string folder = logstore::ForumFolder(base, f.code);
    for (const dosfs::DirEntry& e : dosfs::List(folder, f.code + std::string(pattern))) {
      dosfs::TFile in = dosfs::TFile::Open(dosfs::Join(folder, e.name), "rt");
      std::string line;
      while (in.IsOpen() && ReadLine(in, line)) {
        if (!match(line)) continue;
        // Tested before adding, so the result never exceeds `limit`; the return ends the whole
        // search, not just this file.
        if (rows.size() >= limit) return rows;
        rows.push_back(e.name + ": " + line);
      }
    }
  }
  return rows;
}

// Clears the list first, so a repeated search replaces the former rows. The status line shows
// either the "nothing found" text or the number of rows, which stops at kMaxRows: a count of 800
// can mean that more lines match.
void ShowRows(TLibraryDialog& d, const std::vector<std::string>& rows, const Message& texts) {
  owl::TListBox list(&d, kField);
  list.ClearList();
  for (const std::string& r : rows) list.AddString(r);
  owl::TStatic(&d, kStatus)
      .SetText(rows.empty() ? texts.GetText(msg::kTextNothingFound) : texts.GetText(msg::kTextFoundCount) + std::to_string(rows.size()));
}

constexpr std::size_t kMaxRows = 800;

}  // namespace

std::vector<std::string> FindIdInTitleLists(const TInitial& s, std::string_view base, std::string_view id,
                                            std::size_t limit) {
  // Lines of 30 bytes or fewer are rejected before ExtractSenderId sees them. The lambda holds
  // only a view of `id`, which is enough because Search finishes with it before returning.
  return Search(s, base, ".R??", limit, [id](const std::string& line) {
    return line.size() > 30 && ExtractSenderId(line, "MES") == id;
  });
}

std::vector<std::string> FindInLibraryLists(const TInitial& s, std::string_view base, std::string_view keyword,
                                            std::size_t limit) {
  // The keyword is upper-cased once here and each line inside the lambda; both sides need it for
  // the match to ignore the case of ASCII letters.
  const std::string key = cp932::ToUpperAscii(keyword);
  return Search(s, base, ".L??", limit, [&key](const std::string& line) {
    return ContainsText(key, cp932::ToUpperAscii(line));
  });
}

DEFINE_RESPONSE_TABLE(TIdSearchDialog, TLibraryDialog,
    EV_COMMAND(kField2, TIdSearchDialog::CmSearch),
    EV_COMMAND(TLibraryDialog::kHelpButton, TMokDialog::CmHelp));

TIdSearchDialog::TIdSearchDialog(owl::TWindow* parent, owl::TTemplateRef templateRef, TInitial& settings)
    : TLibraryDialog(parent, templateRef, settings, res::kLibraryBase + res::kTemplateIdSearch) {}

// Anything but exactly one word leaves the dialog and its rows as they are, without a message.
// Otherwise the single word, freed of surrounding blanks, is compared as the ID.
void TIdSearchDialog::CmSearch() {
  const std::vector<std::string> id = SplitWords(Text(kList));
  if (id.size() != 1) return;
  // The viewed month's folder is searched when one is set, else the standard log folder.
  const std::string base = S().curLogPath.empty() ? S().logpath : S().curLogPath;
  ShowRows(*this, FindIdInTitleLists(S(), base, id[0], kMaxRows), Texts());
}

DEFINE_RESPONSE_TABLE(TLibSearchDialog, TLibraryDialog,
    EV_COMMAND(kField2, TLibSearchDialog::CmSearch),
    EV_COMMAND(TLibraryDialog::kHelpButton, TMokDialog::CmHelp));

TLibSearchDialog::TLibSearchDialog(owl::TWindow* parent, owl::TTemplateRef templateRef, TInitial& settings)
    : TLibraryDialog(parent, templateRef, settings, res::kLibraryBase + res::kTemplateLibSearch) {}

// SplitWords serves only to turn away a blank field. The keyword itself is passed on unsplit, so
// "abc def" is looked for as one text with its space, not as two words.
void TLibSearchDialog::CmSearch() {
  const std::string keyword = Text(kList);
  if (SplitWords(keyword).empty()) return;
  const std::string base = S().curLogPath.empty() ? S().logpath : S().curLogPath;
  ShowRows(*this, FindInLibraryLists(S(), base, keyword, kMaxRows), Texts());
}
