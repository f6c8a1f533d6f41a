// TTreeDialog, the comment tree: the threads of chosen roots drawn as trees, from which the member
// has the log list open a reader on the picked messages, or marks them in the list.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "browser/comment_tree.h"
#include "browser/title_file_names.h"
#include "dll/mok_dialog.h"
#include "platform/owl/controls.h"

// What the log list gives its tree.
struct TTreeArgs {
  std::vector<std::uint32_t> roots;  // thread roots in the list's order (at most 64)
  std::uint32_t lastRead = 0;        // the message that carries "★"
  int forumIndex = 0;
  TRoomPath roomPath{};
  std::string area;
  std::string titlePath;  // the list's own title file (a topic room's under its SUB folders)
  std::uint32_t batch = 0;  // the newest batch: its lines come up selected
};

class TTreeDialog : public TMokDialog {
 public:
  // Modeless child of the log list. `listBox` is the list's list box and `picks` its tree picks
  // (801 entries: 800 numbers and the 0 that ends them); both belong to the list, which outlives
  // the tree.
  TTreeDialog(owl::TWindow* parent, owl::TTemplateRef templateRef, TInitial& settings, TTreeArgs args,
              owl::TListBox listBox, std::vector<int>& picks);

  // Builds the tree (once).
  void SetupWindow() override;

  const std::vector<TTreeLine>& Lines() const { return lines_; }

  DECLARE_RESPONSE_TABLE(TTreeDialog);

 private:
  void BuildTree();
  void ViewPicks();
  void MarkInList();
  void SelectAll();
  void DeselectAll();
  void FollowCaret();

  TTreeArgs args_;
  owl::TListBox listBox_;
  std::vector<int>& picks_;
  std::vector<TTreeLine> lines_;  // level and number of each tree line
  int lastSelection_ = 0;
};
