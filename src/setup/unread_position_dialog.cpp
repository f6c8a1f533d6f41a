// The unread position dialog: forums and patios with their rooms, and the block it reserves.
#include "setup/unread_position_dialog.h"

#include <algorithm>

#include "dll/mok_message.h"
#include "mok/mok_language.h"
#include "mok/mok_writer.h"
#include "platform/owl/controls.h"
#include "platform/win/message_box.h"
#include "resources/unread_gift_templates.h"
#include "settings/initial.h"
#include "store/log_index_reader.h"
#include "store/log_store.h"

using namespace res;

namespace {

// Lets the member pick a forum or patio and one of its rooms, then appends a command block for
// them to the MOK file. Choosing a forum reads its rooms from the log, and each list row carries
// its slot or room number as item data. Writing looks the forum up again in the settings and
// checks every part of the block before appending it. The title's opening characters decide
// whether an entry is listed and how its rooms are read.
constexpr std::string_view kForumHead = "＜";
constexpr std::string_view kPatioHead = "ホームパティオ";
constexpr std::size_t kNumberMax = 9;  // digits of a message number

bool IsMessageNumber(std::string_view text) {
  // Only the digits 0 to 9 pass, so a sign, a space or a line break is refused, as are an empty
  // text and a tenth digit.
  return !text.empty() && text.size() <= kNumberMax &&
         std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

DEFINE_RESPONSE_TABLE(TSetMidokuDialog, TMokDialog,
    EV_COMMAND(owl::IDOK, TSetMidokuDialog::CmWrite),
    EV_CBN_SELCHANGE(kUnreadForum, TSetMidokuDialog::EvForumChosen));

TSetMidokuDialog::TSetMidokuDialog(owl::TWindow* parent, owl::TTemplateRef templateRef, TInitial& settings)
    : TMokDialog(parent, std::move(templateRef), &settings) {}

void TSetMidokuDialog::SetupWindow() {
  TMokDialog::SetupWindow();
  SetCaption("未読位置変更");
  owl::TEdit(this, kUnreadNumber, kNumberMax);
  owl::TComboBox forums(this, kUnreadForum);
  forums.ClearList();
  const TInitial& s = *Settings();
  // The table is filled from the front: the first empty code ends the list, even if later slots
  // hold something.
  for (std::size_t i = 0; i < kForumCount && !s.forums[i].code.empty(); ++i) {
    const std::string& title = s.forums[i].title;
    // Forums and home patios; home parties have no rooms to set.
    if (title.starts_with(kForumHead) || title.starts_with(kPatioHead))
      forums.SetItemData(forums.AddString(title), static_cast<owl::LPARAM>(i));
  }
}

int TSetMidokuDialog::ChosenForum() {
  owl::TComboBox forums(this, kUnreadForum);
  const int row = forums.GetSelIndex();
  // -1 also covers a list without a selection, so CmWrite tests the selection itself first to give
  // that case its own message.
  if (row < 0) return -1;
  const auto slot = static_cast<std::size_t>(forums.GetItemData(row));
  const TInitial& s = *Settings();
  // The row carries its slot, so two forums of one title stay apart; a table rebuilt meanwhile
  // no longer matches.
  if (slot >= kForumCount || s.forums[slot].code.empty() || s.forums[slot].title != forums.GetString(row)) return -1;
  return static_cast<int>(slot);
}

// The room list is emptied before the forum is looked up, so rooms of the previous choice can't
// remain when the lookup fails.
void TSetMidokuDialog::EvForumChosen() {
  owl::TComboBox rooms(this, kUnreadRoom);
  rooms.ClearList();
  const int slot = ChosenForum();
  if (slot < 0) return;
  const TInitial& s = *Settings();
  const TForum& f = s.forums[static_cast<std::size_t>(slot)];
  TMesInit reader;
  // The current log path takes precedence; the general one is used only when it is empty.
  reader.logBase = s.curLogPath.empty() ? s.logpath : s.curLogPath;
  reader.code = f.code;
  reader.ownFolder = f.title.starts_with(kForumHead);  // else a patio, its rooms in PATIO
  reader.GetMes();
  for (const TRoomSlot& room : reader.rooms) {
    // A negative number marks the end of the filled room slots.
    if (room.number < 0) break;
    // The number is kept beside the label because CmWrite needs it for *MOV, and a row's position
    // need not equal its room number.
    rooms.SetItemData(rooms.AddString(room.label), room.number);
  }
}

// Each check leaves through refuse, which shows one message and returns before anything is
// written. The file is touched only after the last check has passed.
void TSetMidokuDialog::CmWrite() {
  const auto refuse = [this](int error) {
    win::MessageBox(texts_.GetError(error), texts_.GetCaption(msg::kCaptionError), win::MB_OK | win::MB_ICONSTOP);
  };
  owl::TComboBox forums(this, kUnreadForum);
  owl::TComboBox rooms(this, kUnreadRoom);
  if (forums.GetSelIndex() < 0) return refuse(msg::kErrorForumNotGiven);
  const int slot = ChosenForum();
  if (slot < 0) return refuse(msg::kErrorNoSuchForumOrRoom);
  if (rooms.GetSelIndex() < 0) return refuse(msg::kErrorRoomNotGiven);
  const auto room = static_cast<long>(rooms.GetItemData(rooms.GetSelIndex()));
  if (!logstore::IsValidRoom(static_cast<int>(room))) return refuse(msg::kErrorNoSuchForumOrRoom);
  // With the newest box checked the number edit is ignored, so it may be empty or hold anything.
  const bool newest = owl::TCheckBox(this, kUnreadNewest).GetCheck() == owl::TCheckBox::BF_CHECKED;
  const std::string number = owl::TEdit(this, kUnreadNumber).GetText();
  // Only a number may follow *RC: anything else would travel to the service as typed.
  if (!newest && !IsMessageNumber(number)) return refuse(msg::kErrorArticleNumber);
  const std::string& code = Settings()->forums[static_cast<std::size_t>(slot)].code;
  // The code becomes part of a command line, so its form is checked although it comes from the
  // settings and not from the member.
  if (!mok::IsValidAreaCode(code)) return refuse(msg::kErrorForumCode);

  // For a forum code ABC, room 3 and number 120 the block is "*GO ABC", "*MOV 3" and "*RC 120",
  // each on its own line. With newest the last line is "*RC MAX".
  const std::string block =
      "*GO " + code + "\n*MOV " + std::to_string(room) + "\n*RC " + (newest ? std::string("MAX") : number) + "\n";
  const TMokWriteStatus status = TMokWriter(Settings()->mokpath).Append(block);
  // The status may yield a message to show; the dialog closes either way.
  if (std::optional<TMokMessage> m = MokWriteMessage(status)) ShowMokMessage(*m, texts_);
  CloseWindow(owl::IDOK);
}
