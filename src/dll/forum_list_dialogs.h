// The library's lists of forums that earlier patrols fetched: the member's joined forums
// (myforum.log) and every forum of the service (allfrm.log). Chosen forums are registered; for
// forums of the whole list, joining them is reserved in the MOK file with the handle given.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "dll/library_dialog.h"

// One forum of a list file: a line whose first word is the forum code, the name after it.
//   "FABC     ＡＢＣフォーラム" -> {"FABC", the whole line}
struct TListedForum {
  std::string code;
  std::string line;
};
// The forums of a list file, in file order; lines whose first word is no usable forum code (see
// CheckForumCode) are skipped. Nothing for a file that cannot be read.
std::vector<TListedForum> ReadForumList(const std::string& path);

// The joined forums, listed in <logpath>/myforum.log, on DIALOG_24 (and the size-class variants).
// The member is a member already: the forums are registered without a join.
class TMyforumDialog : public TLibraryDialog {
 public:
  TMyforumDialog(owl::TWindow* parent, owl::TTemplateRef templateRef, TInitial& settings, std::string handle);
  void SetupWindow() override;
  DECLARE_RESPONSE_TABLE(TMyforumDialog);

 protected:
  // The list file under logpath.
  virtual std::string FileName() const { return "myforum.log"; }
  // Registers the chosen forums: the number registered (0 when all were known), -1 after a
  // failure the member was told of (the dialog stays open).
  virtual int RegisterChosen(const std::vector<std::string>& codes);
  // Registers the codes not yet in the forum table, each with its placeholder menu file; the
  // forums the full table cannot take are left (error text 83). The codes registered.
  std::vector<std::string> FillSlots(const std::vector<std::string>& codes);
  const std::string& Handle() const { return handle_; }

 private:
  void CmOk();
  std::string handle_;
  std::vector<TListedForum> forums_;
};

// Every forum of the service, listed in <logpath>/allfrm.log, on DIALOG_40: choosing a forum
// reserves the join ("*NEWFORUM", code, handle) before the forum takes a slot.
class TAllForumDialog : public TMyforumDialog {
 public:
  TAllForumDialog(owl::TWindow* parent, owl::TTemplateRef templateRef, TInitial& settings, std::string handle);

 protected:
  std::string FileName() const override { return "allfrm.log"; }
  int RegisterChosen(const std::vector<std::string>& codes) override;
};
