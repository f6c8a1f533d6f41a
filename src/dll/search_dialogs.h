// The library's search tools over the log store of the viewed month: the messages of a member ID in
// the forums' title lists, and a keyword in their library lists.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "dll/library_dialog.h"

// Rows "<file>: <line>" of the title lists (*.R??) of every forum under `base` whose sender is `id`
// (exactly, case and length), at most `limit` rows.
std::vector<std::string> FindIdInTitleLists(const TInitial& settings, std::string_view base, std::string_view id,
                                            std::size_t limit);
// Rows "<file>: <line>" of the library lists (*.L??) of every forum under `base` that hold `keyword`
// (ASCII letters without regard to case), at most `limit` rows.
std::vector<std::string> FindInLibraryLists(const TInitial& settings, std::string_view base, std::string_view keyword,
                                            std::size_t limit);

// ID search (template 45).
class TIdSearchDialog : public TLibraryDialog {
 public:
  TIdSearchDialog(owl::TWindow* parent, owl::TTemplateRef templateRef, TInitial& settings);
  DECLARE_RESPONSE_TABLE(TIdSearchDialog);

 private:
  void CmSearch();
};

// Library search (template 52).
class TLibSearchDialog : public TLibraryDialog {
 public:
  TLibSearchDialog(owl::TWindow* parent, owl::TTemplateRef templateRef, TInitial& settings);
  DECLARE_RESPONSE_TABLE(TLibSearchDialog);

 private:
  void CmSearch();
};
