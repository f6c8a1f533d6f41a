// TScanMesDialog, the body search of a log list: the member types a text, and the list lines of the
// messages whose text holds it become the selection.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "dll/mok_dialog.h"

namespace owl {
class TListBox;
}

// The messages of a body file whose bytes hold `word` (exact bytes, starting on a character
// boundary). `offsets` are the messages' header offsets in ascending order followed by the end of
// the last message; the result is the message indexes, ascending. Nothing for an empty word or a
// file that cannot be read. The file is read `block` bytes at a time.
std::vector<int> FindInMessages(const std::string& bodyPath, const std::vector<long>& offsets, std::string_view word,
                                std::size_t block = 4 << 20);

class TScanMesDialog : public TMokDialog {
 public:
  // Modal. Each row of `list` carries its message's index in `offsets` as its item data; both
  // belong to the caller and outlive the dialog.
  TScanMesDialog(owl::TWindow* parent, owl::TTemplateRef templateRef, TInitial* settings, owl::TListBox& list,
                 const std::vector<long>& offsets, std::string bodyPath);

  void SetupWindow() override;
  // 検索: selects the rows of the messages found and closes, or says that nothing was found.
  void CmOk();

  DECLARE_RESPONSE_TABLE(TScanMesDialog);

 private:
  owl::TListBox& list_;
  const std::vector<long>& offsets_;
  std::string bodyPath_;
};
