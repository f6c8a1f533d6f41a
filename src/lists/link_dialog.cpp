// The link follower: its search at set-up, the readers on what it found, and the reservation of
// what it did not find.
#include "lists/link_dialog.h"

#include <unistd.h>

#include <cstdio>

#include "dll/forum_join_code.h"
#include "dll/forum_request_dialogs.h"
#include "dll/service_blocks.h"
#include "helpers/file_ops.h"
#include "lists/list_window_support.h"
#include "mainwindow/window_factory.h"
#include "mok/mok_language.h"
#include "mok/mok_writer.h"
#include "patrol/wait_cursor.h"
#include "platform/dosfs/file.h"
#include "platform/text/cp932.h"
#include "platform/win/message_box.h"
#include "resources/link_follower_template.h"
#include "settings/initial.h"

DEFINE_RESPONSE_TABLE(TLinkDialog, TMokDialog,
    EV_COMMAND(owl::IDOK, TLinkDialog::ShowFoundMessages),
    EV_COMMAND(res::kLinkReserve, TLinkDialog::ReserveMissing),
    EV_COMMAND(owl::IDCANCEL, TLinkDialog::QuitLinkFollower));

namespace {

constexpr std::string_view kUnregisteredForum = "未登録フォーラム:";
constexpr std::string_view kMissingMessage = "未取得記事:";

// "_LNK<process>_<instance %03d>.<extension>" in the work directory (workpath, or the current
// directory): one name per follower, unique among the windows of this program and of any other
// moktur sharing the folder.
std::string WorkFileName(std::string_view workDir, int instance, std::string_view extension) {
  char name[64];
  std::snprintf(name, sizeof name, "_LNK%ld_%03d.", static_cast<long>(::getpid()), instance);
  return dosfs::Join(workDir, std::string(name) + std::string(extension));
}

}  // namespace

TLinkDialog::TLinkDialog(owl::TWindow* parent, owl::TTemplateRef templateRef, TInitial& settings,
                         lists::TFollowedLink link, TWindowFactory* factory, TCominit* com)
    : TMokDialog(parent, std::move(templateRef), &settings),
      settings_(settings),
      link_(std::move(link)),
      list_(this, res::kLinkList),
      factory_(factory),
      com_(com),
      forumIndex_(static_cast<int>(kForumCount)),
      instance_(settings.browserCount++),
      buffer_(WorkFileName(settings.workpath, instance_, "BUF")),
      readers_(std::make_unique<TWindowRegist>()) {}

TLinkDialog::~TLinkDialog() {
  DestroyWithResult(owl::IDCANCEL);
  readers_.reset();
  dosfs::Remove(buffer_);
  for (const std::string& file : readerFiles_) dosfs::Remove(file);
}

int TLinkDialog::FindForum() const {
  for (std::size_t i = 0; i < kForumCount && !settings_.forums[i].code.empty(); ++i)
    if (cp932::EqualsNoCase(settings_.forums[i].code, link_.forumCode)) return static_cast<int>(i);
  return static_cast<int>(kForumCount);
}

void TLinkDialog::SetupWindow() {
  TMokDialog::SetupWindow();
  TWaitCursor wait;
  forumIndex_ = FindForum();
  const bool registered = forumIndex_ < static_cast<int>(kForumCount);
  owl::TStatic(this, res::kLinkForum)
      .SetText(registered ? settings_.forums[static_cast<std::size_t>(forumIndex_)].title
                          : std::string(kUnregisteredForum) + link_.forumCode);

  // The buffer starts empty: what an earlier follower left is never shown under this one's offsets.
  dosfs::Remove(buffer_);
  finds_ = lists::TLinkFinds{};
  finds_.missing = link_.numbers;
  std::string code = registered ? lists::ForumCodeOf(settings_, forumIndex_) : std::string();
  if (code.empty()) code = link_.forumCode;
  bool done = lists::SearchLogBase(settings_.logpath, code, link_, buffer_, finds_);
  for (std::size_t n = 0; n < kMonthCount && !done; ++n) {
    if (!settings_.oldlogpath[n].empty()) done = lists::SearchLogBase(settings_.oldlogpath[n], code, link_, buffer_, finds_);
  }
  owl::TStatic(this, res::kLinkRoom).SetText(finds_.roomLabel);
  for (const std::string& header : finds_.headers) list_.InsertString(header, 0);
  for (std::uint32_t number : finds_.missing) list_.InsertString(std::string(kMissingMessage) + std::to_string(number), 0);
  if (finds_.bufferFailed) {
    wait.Restore();
    lists::ShowError(msg::kErrorCannotCreate, msg::kCaptionError, win::MB_OK | win::MB_ICONSTOP);
  }
}

std::string TLinkDialog::ReaderTemplate() const {
  // The reader's 9-point variant is never used here.
  switch (settings_.dialogSize) {
    case 10: return "DIALOG_125";
    case 14: return "DIALOG_225";
    default: return "DIALOG_25";
  }
}

std::string TLinkDialog::NewReaderFile() {
  char extension[8];
  std::snprintf(extension, sizeof extension, "%03d", ++sequence_ % 1000);
  return WorkFileName(settings_.workpath, instance_, extension);
}

void TLinkDialog::ShowFoundMessages() {
  if (finds_.headers.empty()) {
    lists::ShowText(msg::kTextNothingFound, msg::kCaptionProgram, win::MB_OK | win::MB_ICONEXCLAMATION);
    return;
  }
  if (!factory_ || !com_) return;
  // Each reader gets a copy of its own: a reader deletes its file when the member quits it, and the
  // next 閲覧 still has the buffer.
  const std::string copy = NewReaderFile();
  if (!CopyFileTo(buffer_, copy)) {
    lists::ShowError(msg::kErrorCannotCreate, msg::kCaptionError, win::MB_OK | win::MB_ICONSTOP);
    return;
  }
  readerFiles_.push_back(copy);
  TWindowRequest request;
  request.kind = TWindowKind::Reader;
  request.parent = this;
  request.templateRef = ReaderTemplate();
  request.index = forumIndex_;
  request.roomPath = link_.RoomPath();
  request.title = finds_.headers.front();
  request.area = link_.areaWord;
  request.path = copy;
  request.offsets = finds_.offsets;
  if (std::unique_ptr<owl::TDialog> reader = factory_->Make(request, settings_, *com_)) readers_->Open(std::move(reader));
}

std::string TLinkDialog::ReservationText(int& slot, bool& refused) {
  auto refuse = [this, &refused](int error, std::string_view more = {}) {
    win::MessageBox(texts_.GetError(error) + std::string(more), texts_.GetCaption(msg::kCaptionError),
                    win::MB_OK | win::MB_ICONSTOP);
    refused = true;
    return std::string();
  };
  std::string text;
  if (forumIndex_ >= static_cast<int>(kForumCount)) {
    // Joining the forum the link names: its code becomes a folder, a table entry and the head of
    // later blocks, and the handle a line of the MOK file.
    if (!IsJoinableForumCode(link_.forumCode)) return refuse(msg::kErrorAnswerForumCode, link_.forumCode);
    const std::string& handle = HandleInUse(settings_);
    if (handle.empty()) return refuse(msg::kErrorJoinNoHandle);
    if (!mok::IsSafeField(handle)) return refuse(msg::kErrorUnsafeText);
    slot = settings_.MaxForum();
    if (slot >= static_cast<int>(kForumCount)) return refuse(msg::kErrorTableFull);
    text = serviceblock::NewForum(link_.forumCode, handle);
  }
  // The missing numbers as the list shows them, top down.
  const std::vector<std::uint32_t> numbers(finds_.missing.rbegin(), finds_.missing.rend());
  for (const std::string& block : BuildNumberBlocks(link_.FetchHeader(), numbers)) text += block;
  return text;
}

void TLinkDialog::RegisterForum(int slot) {
  TForum& forum = settings_.forums[static_cast<std::size_t>(slot)];
  forum.Reset();
  forum.code = link_.forumCode;
  forum.title = texts_.GetCaption(msg::kCaptionNewForumTitle) + link_.forumCode;
  MakeSubdirectory(link_.forumCode, settings_.logpath);
  forumIndex_ = slot;
  settings_.NewTitle();
}

void TLinkDialog::ReserveMissing() {
  int slot = -1;
  bool refused = false;
  const std::string text = ReservationText(slot, refused);
  if (refused) return;
  if (text.empty()) {
    lists::ShowText(msg::kTextNothingMissing, msg::kCaptionProgram, win::MB_OK | win::MB_ICONEXCLAMATION);
    return;
  }
  // The forum enters the table only once its join is in the MOK file.
  if (TMokWriter(settings_.mokpath).Append(text) != TMokWriteStatus::Written) {
    lists::ShowError(msg::kErrorMokFile, msg::kCaptionError, win::MB_OK | win::MB_ICONSTOP);
    return;
  }
  if (slot >= 0) RegisterForum(slot);
  lists::ShowText(msg::kTextMokWritten, msg::kCaptionProgram, win::MB_OK | win::MB_ICONEXCLAMATION);
}

void TLinkDialog::QuitLinkFollower() {
  CloseWindow(owl::IDCANCEL);
  dosfs::Remove(buffer_);
}
