// TScanDialog: the library's text search over the lines of a list window. The member types a text;
// the lines that hold it become the list's selection.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "dll/mok_dialog.h"
#include "platform/owl/controls.h"

class TScanDialog : public TMokDialog {
 public:
  // `list` is the caller's list box (not owned; it outlives this modal dialog). `kind` names the
  // caller's lines: "LIB" lines carry a two-byte mark column that is not searched; title lines
  // ("RTN", "TPC", "TPB", "BUL") are searched whole.
  TScanDialog(owl::TWindow* parent, owl::TTemplateRef templateRef, TInitial* settings, owl::TListBox list,
              std::string kind);

  // Rows whose text holds `text`: ASCII letters match without regard to case, and a match never
  // starts or ends inside a two-byte character. An empty text matches nothing.
  static std::vector<int> FindRows(const std::vector<std::string>& rows, std::string_view text, std::string_view kind);

  // 検索: the matching lines are selected (and only they) and the dialog closes; when none matches
  // the member is told and the dialog stays.
  void CmOk();

  DECLARE_RESPONSE_TABLE(TScanDialog);

 private:
  owl::TListBox list_;
  std::string kind_;
};
