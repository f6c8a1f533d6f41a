// The ID list of a mail group.
#include "dll/id_list_dialog.h"

#include "helpers/line_reader.h"
#include "platform/dosfs/file.h"
#include "platform/owl/controls.h"
#include "resources/library_templates.h"
#include "settings/initial.h"

// Shows the address lines of one mail group's file and hands the ID of the chosen line back
// through the caller's buffer. SetupWindow finds the group in the settings and lists what
// ReadEntries returns; OK and a double click both end in CmOk, which cuts the ID out of the row's
// text with EntryId.
DEFINE_RESPONSE_TABLE(TIdListDialog, TMokDialog,
    EV_COMMAND(owl::IDOK, TIdListDialog::CmOk),
    EV_LBN_DBLCLK(res::kIdList, TIdListDialog::RowDoubleClicked));

namespace {

constexpr std::size_t kIdColumn = 21;
constexpr int kLinesAfterMark = 5;

}  // namespace

TIdListDialog::TIdListDialog(owl::TWindow* parent, owl::TTemplateRef templateRef, TInitial* settings,
                             std::string* buffer, int group)
    : TMokDialog(parent, std::move(templateRef), settings), buffer_(buffer), group_(group) {}

std::vector<std::string> TIdListDialog::ReadEntries(const std::string& groupFile) {
  std::vector<std::string> out;
  dosfs::TFile in = dosfs::TFile::Open(groupFile, "rt");
  if (!in) return out;
  std::string line;
  bool marked = false;
  int skip = kLinesAfterMark;
  // Lines before the mark are dropped, then the skip count runs down, and only after that are
  // lines kept. A file without the mark gives no entries.
  while (ReadLine(in, line)) {
    if (!marked) {
      marked = line == "!@#";
      continue;
    }
    if (skip > 0) {
      --skip;
      continue;
    }
    out.push_back(line);
  }
  return out;
}

std::string TIdListDialog::EntryId(std::string_view line) {
  // A line of 21 bytes or fewer has no ID. In a 30-byte line whose first blank from byte 21 on is
  // byte 26, the ID is bytes 21 to 25; with no blank it runs to the end.
  if (line.size() <= kIdColumn) return {};
  std::string_view id = line.substr(kIdColumn);
  return std::string(id.substr(0, id.find(' ')));
}

void TIdListDialog::SetupWindow() {
  TMokDialog::SetupWindow();
  owl::TListBox list(this, res::kIdList);
  list.ClearList();
  TInitial* settings = Settings();
  // Without settings or with a group number outside the table the dialog still opens, with an
  // empty list.
  if (!settings || group_ < 0 || group_ >= static_cast<int>(settings->mailGroups.size())) return;
  const TMailGroup& group = settings->mailGroups[static_cast<std::size_t>(group_)];
  if (!group.name.empty()) SetCaption(group.name);
  if (group.path.empty()) return;
  for (const std::string& line : ReadEntries(group.path)) list.InsertString(line, -1);
}

void TIdListDialog::CmOk() {
  owl::TListBox list(this, res::kIdList);
  int row = list.GetSelIndex();
  if (row < 0) return;  // nothing chosen: the window stays
  if (buffer_) *buffer_ = EntryId(list.GetString(row));
  CloseWindow(owl::IDOK);
}

void TIdListDialog::RowDoubleClicked() { CmOk(); }
