// The keyword editor: the forum's rooms from its menu file, its keywords, saving and clearing.
#include "lists/keyword_editor_dialog.h"

#include <cstdio>
#include <vector>

#include "dll/communication_settings.h"
#include "resources/message_ids.h"
#include "helpers/help_topic.h"
#include "mok/keyword_file.h"
#include "mok/whole_file.h"
#include "patrol/wait_cursor.h"
#include "platform/owl/controls.h"
#include "platform/text/cp932.h"
#include "platform/win/message_box.h"
#include "resources/keyword_editor_template.h"
#include "settings/initial.h"
#include "store/log_store.h"

namespace {

// Lets a member edit the title agent's keywords for a forum as a whole or for one of its rooms.
// Choosing a forum sets forumIndex_, fills the room list from the forum's menu file and shows the
// forum-wide keywords; choosing a room then replaces them with the room's. Adding and deleting
// change only the list box, and the keyword file is rewritten on saving or clearing. forumIndex_
// and roomNumbers_ tie the chosen rows to forum slots and room numbers, so a forum has to be
// chosen before keywords can be loaded or saved.
constexpr long kHelpContext = 15007;
constexpr int kMaxRooms = 20;     // rooms of the room list, the board after them
constexpr std::size_t kNameColumn = 28;
constexpr std::string_view kPatioTitle = "ホームパティオ";
constexpr std::string_view kForumTitle = "＜";

// The decimal number of a row's first two bytes (" 3" -> 3), 0 when there is none.
int RowNumber(std::string_view row) {
  // "12" gives 1 * 10 + 2 = 12 and "3 " gives 3, while a row that begins with a letter gives 0,
  // which FillRooms takes as the end of a table.
  int n = 0;
  std::size_t i = 0;
  while (i < 2 && i < row.size() && row[i] == ' ') ++i;
  for (; i < 2 && i < row.size() && row[i] >= '0' && row[i] <= '9'; ++i) n = n * 10 + (row[i] - '0');
  return n;
}

// A room's line of the room list: the row's first three bytes and its name from column 28 (from
// column 27 when a two-byte character begins there).
std::string RoomText(std::string_view row) {
  // If byte 28 is the second half of a two-byte character, the name starts at 27 so that the
  // character stays whole. A row of 28 bytes or fewer normally gives just its first three bytes.
  std::size_t name = kNameColumn;
  if (name < row.size() && cp932::IsTrailByteAt(row, name)) --name;
  return std::string(row.substr(0, 3)) + std::string(name < row.size() ? row.substr(name) : std::string_view());
}

}  // namespace

DEFINE_RESPONSE_TABLE(TScanTitleDialog, TMokDialog,
    EV_CBN_SELCHANGE(res::kKeywordForum, TScanTitleDialog::ChooseForum),
    EV_LBN_SELCHANGE(res::kKeywordRooms, TScanTitleDialog::ChooseRoom),
    EV_COMMAND(res::kKeywordAdd, TScanTitleDialog::AddKeyword),
    EV_COMMAND(res::kKeywordDelete, TScanTitleDialog::DeleteKeywords),
    EV_COMMAND(res::kKeywordClear, TScanTitleDialog::ClearForumKeywords),
    EV_COMMAND(owl::IDOK, TScanTitleDialog::SaveKeywords),
    EV_COMMAND(owl::IDCANCEL, TScanTitleDialog::QuitKeywordEditor),
    EV_COMMAND(res::kKeywordHelp, TScanTitleDialog::CmHelpTopic));

TScanTitleDialog::TScanTitleDialog(owl::TWindow* parent, owl::TTemplateRef templateRef, TCominit& com)
    : TMokDialog(parent, std::move(templateRef), com.ini), com_(com) {}

TInitial& TScanTitleDialog::Settings() const { return *com_.ini; }

std::string TScanTitleDialog::ForumCode() const {
  return forumIndex_ >= 0 ? Settings().forums[static_cast<std::size_t>(forumIndex_)].code : std::string();
}

void TScanTitleDialog::SetupWindow() {
  TMokDialog::SetupWindow();
  TWaitCursor wait;
  SetCaption("タイトルエージェント");
  owl::TComboBox forums(this, res::kKeywordForum);
  forums.ClearList();
  const TInitial& s = Settings();
  for (std::size_t i = 0; i < kForumCount && !s.forums[i].title.empty(); ++i) {
    const std::string& title = s.forums[i].title;
    if (!title.starts_with(kForumTitle) && !title.starts_with(kPatioTitle)) continue;
    const int row = forums.AddString(title);
    // Skipped titles make combo rows and forum slots differ: if slot 0 is skipped, slot 1 may
    // stand in row 0. The slot therefore travels with the row as item data, for ChooseForum to
    // read back.
    forums.SetItemData(row, static_cast<owl::LPARAM>(i));
  }
  owl::TEdit(this, res::kKeywordEdit).LimitText(titleagent::kKeywordMax);
  owl::TCheckBox(this, res::kKeywordAgentOn).SetCheck(s.scantitle ? owl::TCheckBox::BF_CHECKED : owl::TCheckBox::BF_UNCHECKED);
}

void TScanTitleDialog::ChooseForum() {
  owl::TComboBox forums(this, res::kKeywordForum);
  const int row = forums.GetSelIndex();
  if (row < 0) return;
  // Set before the calls below, since ForumCode reads it to pick the menu file and the keyword
  // section.
  forumIndex_ = static_cast<int>(forums.GetItemData(row));
  FillRooms(ForumCode());
  LoadKeywords(std::string(titleagent::kForumBlock), true);
}

void TScanTitleDialog::FillRooms(const std::string& code) {
  owl::TListBox rooms(this, res::kKeywordRooms);
  rooms.ClearList();
  roomNumbers_.fill(0);
  std::vector<std::pair<int, std::string>> table;
  const std::optional<std::string> menu = titleagent::ReadWholeFile(logstore::MenuPath(Settings().logpath, code));
  if (menu) {
    // The last room table of the menu file wins; a row numbered 0 ends a table.
    bool inTable = false;
    for (std::string_view line : titleagent::SplitLines(*menu)) {
      if (line == logstore::kRoomListHeader) {
        table.clear();
        inTable = true;
        continue;
      }
      if (!inTable) continue;
      const int number = RowNumber(line);
      if (number == 0) {
        inTable = false;
      } else if (number <= kMaxRooms && table.size() < static_cast<std::size_t>(kMaxRooms)) {
        // The size test also holds back repeated numbers: 20 rows here and the board below make
        // 21, exactly the slots of roomNumbers_. A number above 20 is skipped without ending the
        // table.
        table.emplace_back(number, RoomText(line));
      }
    }
  } else {
    // Without a menu file rooms 1 to 20 are offered under made-up names; a menu file that has no
    // room table leaves just the board.
    for (int n = 1; n <= kMaxRooms; ++n) table.emplace_back(n, "会議室  " + std::to_string(n));
  }
  table.emplace_back(logstore::kBoardRoom, "掲示板");
  // Row i of the list box and roomNumbers_[i] must stay in step, since ChooseRoom and SaveKeywords
  // turn a selected row into a room number through the array.
  for (std::size_t i = 0; i < table.size(); ++i) {
    rooms.AddString(table[i].second);
    roomNumbers_[i] = table[i].first;
  }
}

void TScanTitleDialog::LoadKeywords(const std::string& head, bool indicate) {
  owl::TListBox keywords(this, res::kKeywordList);
  // The list and the forum-wide box are reset before the early returns, so a forum without a
  // section, or a keyword file that cannot be loaded, leaves no keywords of the previous choice on
  // screen.
  keywords.ClearList();
  owl::TCheckBox forumWide(this, res::kKeywordForumWide);
  forumWide.Uncheck();
  // A room choice passes false and leaves the indicator as it was.
  if (indicate) owl::TRadioButton(this, res::kKeywordForumIndicator).Uncheck();
  const auto sections = titleagent::LoadKeywordFile(titleagent::kKeywordFile);
  if (!sections) return;
  const int found = titleagent::FindSection(*sections, ForumCode());
  if (found < 0) return;
  const titleagent::TKeywordSection& section = (*sections)[static_cast<std::size_t>(found)];
  if (indicate) owl::TRadioButton(this, res::kKeywordForumIndicator).Check();
  if (titleagent::HasForumBlock(section)) forumWide.Check();
  for (const std::string& keyword : titleagent::BlockKeywords(section, head)) keywords.AddString(keyword);
}

void TScanTitleDialog::ChooseRoom() {
  const int row = owl::TListBox(this, res::kKeywordRooms).GetSelIndex();
  if (row < 0 || row >= static_cast<int>(roomNumbers_.size()) || forumIndex_ < 0) return;
  LoadKeywords(titleagent::RoomKey(roomNumbers_[static_cast<std::size_t>(row)]), false);
}

void TScanTitleDialog::AddKeyword() {
  owl::TEdit edit(this, res::kKeywordEdit);
  const std::string keyword = edit.GetText();
  if (keyword.empty()) {
    win::MessageBox(messages_.GetText(msg::kTextEnterKeyword), messages_.GetCaption(msg::kCaptionCaution),
                    win::MB_OK | win::MB_ICONEXCLAMATION);
    return;
  }
  if (!titleagent::IsStorableKeyword(keyword)) {
    win::MessageBox(messages_.GetError(msg::kErrorKeywordUnstorable), messages_.GetCaption(msg::kCaptionCaution),
                    win::MB_OK | win::MB_ICONEXCLAMATION);
    return;
  }
  owl::TListBox(this, res::kKeywordList).AddString(keyword);
  edit.Clear();
}

void TScanTitleDialog::DeleteKeywords() {
  owl::TListBox keywords(this, res::kKeywordList);
  std::vector<int> rows = keywords.GetSelIndexes();
  // Deletes from the bottom up because each deletion moves the rows below it: for rows 1 and 3,
  // deleting 1 first would turn 3 into 2.
  for (auto it = rows.rbegin(); it != rows.rend(); ++it) keywords.DeleteString(*it);
}

void TScanTitleDialog::TakeAgentSwitch() {
  Settings().scantitle = owl::TCheckBox(this, res::kKeywordAgentOn).GetCheck() == owl::TCheckBox::BF_CHECKED;
}

void TScanTitleDialog::ShowForumMessage(int caption, const std::string& code) {
  win::MessageBox(messages_.GetCaption(caption), code, win::MB_OK | win::MB_ICONEXCLAMATION);
}

void TScanTitleDialog::SaveKeywords() {
  TWaitCursor wait;
  const int row = owl::TListBox(this, res::kKeywordRooms).GetSelIndex();
  const bool forumWide = owl::TCheckBox(this, res::kKeywordForumWide).GetCheck() == owl::TCheckBox::BF_CHECKED;
  const std::string code = ForumCode();
  if (code.empty()) {
    wait.Restore();
    win::MessageBox(messages_.GetError(msg::kErrorForumNotGiven), messages_.GetCaption(msg::kCaptionCaution),
                    win::MB_OK | win::MB_ICONEXCLAMATION);
    return;
  }
  // A freshly filled room list has no selected row, so after choosing a forum the member must pick
  // a room or check the forum-wide box. The code below relies on this test: row is a valid index
  // whenever forumWide is false.
  if (row < 0 && !forumWide) {
    wait.Restore();
    win::MessageBox(messages_.GetCaption(msg::kCaptionChooseRoom), messages_.GetCaption(msg::kCaptionCaution),
                    win::MB_OK | win::MB_ICONEXCLAMATION);
    return;
  }
  // Reached once the checks have passed, so a refused save leaves the agent setting as it was.
  TakeAgentSwitch();
  owl::TListBox list(this, res::kKeywordList);
  std::vector<std::string> keywords;
  for (int i = 0; i < list.GetCount(); ++i) keywords.push_back(list.GetString(i));
  // The whole file is read again and edited in memory, because saving writes all sections while
  // the dialog holds the keywords of one block.
  std::vector<titleagent::TKeywordSection> sections =
      titleagent::LoadKeywordFile(titleagent::kKeywordFile).value_or(std::vector<titleagent::TKeywordSection>());
  if (forumWide) {
    titleagent::SetForumKeywords(sections, code, keywords);
  } else {
    titleagent::SetRoomKeywords(sections, code, roomNumbers_[static_cast<std::size_t>(row)], keywords);
  }
  wait.Restore();
  if (!titleagent::SaveKeywordFile(titleagent::kKeywordFile, sections)) {
    win::MessageBox(messages_.GetError(msg::kErrorCannotCreate), messages_.GetCaption(msg::kCaptionError),
                    win::MB_OK | win::MB_ICONSTOP);
    return;
  }
  owl::TRadioButton(this, res::kKeywordForumIndicator).Check();
  ShowForumMessage(msg::kCaptionKeywordsSaved, code);
}

void TScanTitleDialog::ClearForumKeywords() {
  TakeAgentSwitch();
  const std::string code = ForumCode();
  if (code.empty()) {
    win::MessageBox(messages_.GetError(msg::kErrorForumNotGiven), messages_.GetCaption(msg::kCaptionCaution),
                    win::MB_OK | win::MB_ICONEXCLAMATION);
    return;
  }
  std::vector<titleagent::TKeywordSection> sections =
      titleagent::LoadKeywordFile(titleagent::kKeywordFile).value_or(std::vector<titleagent::TKeywordSection>());
  titleagent::RemoveForum(sections, code);
  if (!titleagent::SaveKeywordFile(titleagent::kKeywordFile, sections)) {
    win::MessageBox(messages_.GetError(msg::kErrorCannotCreate), messages_.GetCaption(msg::kCaptionError),
                    win::MB_OK | win::MB_ICONSTOP);
    return;
  }
  // The controls are emptied after the file was written; if saving fails they still show the old
  // keywords.
  owl::TListBox(this, res::kKeywordList).ClearList();
  owl::TCheckBox(this, res::kKeywordForumWide).Uncheck();
  owl::TRadioButton(this, res::kKeywordForumIndicator).Uncheck();
  ShowForumMessage(msg::kCaptionKeywordsCleared, code);
}

void TScanTitleDialog::QuitKeywordEditor() {
  // Closing without saving drops the keyword edits but still takes over the agent switch.
  TakeAgentSwitch();
  CloseWindow(owl::IDCANCEL);
}

void TScanTitleDialog::CmHelpTopic() { ShowHelpTopic(kHelpContext); }
