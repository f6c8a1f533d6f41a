// TLibDirectDialog: the library's direct download: the member names a file of one library by its
// number and name, and its download is reserved in the MOK file.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "dll/mok_dialog.h"
#include "mok/mok_writer.h"

class TLibDirectDialog : public TMokDialog {
 public:
  TLibDirectDialog(owl::TWindow* parent, owl::TTemplateRef templateRef, TInitial& settings, std::string forumCode,
                   int library);

  // The download block of file `number` named `name` in library `library` of forum `code`:
  // "*GO CODE", "*LIB n", "*DOWN PROT:BPL", the number, the name. "" when a value is unusable
  // (code, library 1-99, number 0, or a name that is not bare).
  static std::string DownloadBlock(std::string_view code, int library, std::uint32_t number, std::string_view name);

  void SetupWindow() override;
  // 予約: checks the number and the name (the member is told what is wrong and the dialog stays),
  // appends the block, tells the member and closes.
  void CmOk();

  DECLARE_RESPONSE_TABLE(TLibDirectDialog);

 private:
  TInitial& settings_;
  std::string code_;
  int library_;
};
