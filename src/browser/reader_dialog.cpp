// The message reader: set-up, the views, the pages and the moves between messages.
#include "browser/reader_dialog.h"

#include <algorithm>

#include "browser/reader_line_filter.h"
#include "browser/title_file.h"
#include "store/header_lines.h"
#include "dll/request_codes.h"
#include "helpers/line_reader.h"
#include "platform/owl/application.h"
#include "platform/owl/controls.h"
#include "platform/text/cp932.h"
#include "platform/win/message_box.h"
#include "resources/reader_template.h"
#include "settings/initial.h"

namespace {

constexpr std::size_t kCaptionCompare = 78;  // the header sought is compared on its first 78 bytes
constexpr std::size_t kMailCompare = 54;     // ... a mail header on its first 54
constexpr std::string_view kBroadcastHead = "［同報メール］";
constexpr std::string_view kNoMore = "これ以上記事はありません";
constexpr std::string_view kFirstOne = "ログの先頭です";
// Layout units are half pixels: a client area 1280 pixels wide is laid out 640 units wide.
constexpr int kPixelsPerUnit = 2;
// Height of a list row in layout units, for paging: a list 200 units high shows 25 rows.
constexpr int kUnitsPerRow = 8;

std::string_view Cut(std::string_view s, std::size_t n) { return cp932::SafeCut(s, n); }

}  // namespace

// The accelerators set in SetupWindow send the same command numbers as the entries here, so the
// keys n and p take the same path as the Next and Previous buttons.
DEFINE_RESPONSE_TABLE(TBrowseDialog, TMokDialog,
    EV_COMMAND(res::kReaderPrevious, TBrowseDialog::ShowPreviousMessage),
    EV_COMMAND(res::kReaderNext, TBrowseDialog::ShowNextMessage),
    EV_CHILD_NOTIFY_ALL_CODES(res::kReaderScroll, TBrowseDialog::ScrollToMessage),
    EV_COMMAND(res::kReaderRoute, TBrowseDialog::OpenRouteSearch),
    EV_COMMAND(res::kReaderPost, TBrowseDialog::WritePostBlock),
    EV_COMMAND(res::kReaderReply, TBrowseDialog::WriteReplyBlock),
    EV_COMMAND(res::kReaderMail, TBrowseDialog::WriteMailToAuthor),
    EV_COMMAND(res::kReaderQuit, TBrowseDialog::QuitReader),
    EV_LBN_SELCHANGE(res::kReaderList, TBrowseDialog::TrackSelection),
    EV_COMMAND(res::kReaderSysopMail, TBrowseDialog::WriteSysopMail),
    EV_COMMAND(res::kReaderProfile, TBrowseDialog::WriteProfileRequest),
    EV_COMMAND(res::kReaderLink, TBrowseDialog::RegisterLink),
    EV_COMMAND(res::kReaderMark, TBrowseDialog::MarkMessage),
    EV_COMMAND(res::kReaderClip, TBrowseDialog::ClipToFile),
    EV_COMMAND(res::kReaderDeleteClip, TBrowseDialog::DeleteClipFile),
    EV_COMMAND(res::kReaderSelectAll, TBrowseDialog::SelectAllLines),
    EV_COMMAND(res::kReaderDeselect, TBrowseDialog::DeselectLines),
    EV_COMMAND(res::kReaderCancelLine, TBrowseDialog::NoOperation),
    EV_COMMAND(res::kReaderSettings, TBrowseDialog::OpenSettings),
    EV_COMMAND(res::kReaderHelp, TMokDialog::CmHelp),
    EV_COMMAND(res::kReaderPageDown, TBrowseDialog::PageDown),
    EV_COMMAND(res::kReaderPageUp, TBrowseDialog::PageUp),
    EV_COMMAND(res::kReaderReadOn, TBrowseDialog::ReadOn),
    EV_MESSAGE(owl::WM_SIZE, TBrowseDialog::EvSize),
    EV_WM_LBUTTONDOWN(TBrowseDialog::EvLeftClick),
    EV_WM_RBUTTONDOWN(TBrowseDialog::EvRightClick));

// view_ is worked out from args_, not from the parameter, which has been moved from by then. This
// relies on args_ being declared before view_ in the class.
TBrowseDialog::TBrowseDialog(owl::TWindow* parent, owl::TTemplateRef templateRef, TInitial& settings,
                             TReaderArgs args, TWindowOpener opener)
    : TMokDialog(parent, std::move(templateRef), &settings),
      settings_(settings),
      opener_(opener),
      args_(std::move(args)),
      view_(args_.area == "EDIT" || args_.area == "FLASH") {
  // A view has no messages: with the offsets gone MessageCount() is 0, and the reports to the
  // opener are off.
  if (view_) {
    args_.forumIndex = 0;
    args_.roomPath = {};
    args_.offsets.clear();
    args_.wholeLog = false;
  }
  if (args_.offsets.size() > kMaxTitleRecords) args_.offsets.resize(kMaxTitleRecords);
  // One mark per offset, with the same index; it must be sized after the cut to kMaxTitleRecords.
  marks_.assign(args_.offsets.size(), false);
  // Derived from the reader file's name. In a view it stays empty, which tells CleanupWindow that
  // there is nothing to remove.
  if (!view_) recipientFile_ = args_.readerFile + ".tag";
  SetHelpContext(10025);
}

// The window goes while this class's members still exist (its clean-up uses them).
TBrowseDialog::~TBrowseDialog() { Destroy(owl::IDCANCEL); }

// Closes the reader file and removes the recipient list before the base class cleans up. The
// reader file itself is left on disk.
void TBrowseDialog::CleanupWindow() {
  if (file_) file_.Close();
  if (!recipientFile_.empty()) dosfs::Remove(recipientFile_);
  TMokDialog::CleanupWindow();
}

// ---- set-up ----

void TBrowseDialog::Layout(int width, int height) {
  ResizeClient(width, height);
  for (const owl::TControlTemplate& c : res::ReaderLayout(width, height)) {
    // The new place is written straight into the control's state; an ID from the layout that this
    // dialog has no control for is passed over.
    if (owl::TControlState* state = MutableControl(c.id)) state->rect = c.rect;
  }
}

owl::LRESULT TBrowseDialog::EvSize(owl::WPARAM kind, owl::LPARAM size) {
  // Other size changes keep the present layout.
  if (kind != owl::SIZE_MAXIMIZED) return 0;
  const auto packed = static_cast<std::uintptr_t>(size);
  // The width is in the low word and the height in the high word: 1280 by 960 pixels give a layout
  // of 640 by 480 units.
  Layout(static_cast<int>(owl::LoWord(packed)) / kPixelsPerUnit, static_cast<int>(owl::HiWord(packed)) / kPixelsPerUnit);
  return 0;
}

// Disables the buttons and grays the menu items that make no sense for the area. It only switches
// things off, so it fits a single call at set-up, and it must follow SetMenu or there is no menu
// to gray.
void TBrowseDialog::ApplyAreaRules() {
  struct TRule {
    std::vector<std::string_view> areas;
    std::vector<int> buttons;
    std::vector<int> items;
  };
  using namespace res;
  // Each row holds area codes, the buttons to disable and the menu items to gray. An area in no
  // row, such as "MES", keeps everything; "INE" loses just one menu item.
  static const TRule kRules[] = {
      {{"EDIT", "FLASH"},
       {kReaderPost, kReaderReply, kReaderMail, kReaderPrevious, kReaderNext, kReaderScroll, kReaderRoute},
       {kReaderLink, kReaderMark, kReaderProfile, kReaderSysopMail}},
      {{"NEWS", "CLIP", "BILL"}, {kReaderPost, kReaderReply, kReaderMail, kReaderRoute},
       {kReaderLink, kReaderMark, kReaderProfile, kReaderSysopMail}},
      {{"MAIL"}, {kReaderMail, kReaderRoute}, {kReaderMark, kReaderSysopMail}},
      {{"BUL", "TPB"}, {kReaderReply, kReaderRoute}, {kReaderMark, kReaderSysopMail}},
      {{"INE"}, {}, {kReaderSysopMail}},
  };
  for (const TRule& rule : kRules) {
    if (std::find(rule.areas.begin(), rule.areas.end(), args_.area) == rule.areas.end()) continue;
    for (int id : rule.buttons) owl::TControl(this, id).EnableWindow(false);
    if (owl::TMenu* menu = MutableMenu()) {
      for (int id : rule.items) menu->GrayItem(id, true);
    }
  }
}

// Sets up menu, keys, layout and handles first, then opens the file and shows either the view or
// the first message. When a step fails after that, the dialog stays open with an error box.
void TBrowseDialog::SetupWindow() {
  TMokDialog::SetupWindow();
  if (owl::TApplication* app = App(); app && app->Resources()) {
    if (std::optional<owl::TMenu> menu = app->Resources()->FindMenu(res::kReaderMenu)) SetMenu(std::move(*menu));
  }
  // The flag true goes with virtual key codes, false with plain characters.
  SetAccelerators({{true, owl::VK_NEXT, res::kReaderPageDown},
                   {true, owl::VK_PRIOR, res::kReaderPageUp},
                   {true, owl::VK_SPACE, res::kReaderReadOn},
                   {false, 'n', res::kReaderNext},
                   {false, 'p', res::kReaderPrevious}});
  // The reader fills the screen.
  Show(owl::SW_SHOWMAXIMIZED);
  if (owl::TApplication* app = App()) {
    const owl::TPoint space = app->MaximizedClientSize();
    Layout(space.x / kPixelsPerUnit, space.y / kPixelsPerUnit);
  }
  const std::string* names[] = {&settings_.user_name, &settings_.user_name2, &settings_.user_name3};
  const int handles[] = {res::kReaderHandle1, res::kReaderHandle2, res::kReaderHandle3};
  for (int i = 0; i < 3; ++i) {
    // An unused handle leaves its button with the text from the template.
    if (!names[i]->empty()) owl::TRadioButton(this, handles[i]).SetText(*names[i]);
  }
  // Values other than 1 and 2 select the first handle. OwnHandle later reads the choice back from
  // these buttons.
  const int checked = settings_.sethandle == 1 ? 1 : settings_.sethandle == 2 ? 2 : 0;
  owl::TRadioButton(this, handles[checked]).Check();
  ApplyAreaRules();
  SetFocus(res::kReaderList);

  position_ = 0;
  knownSelection_ = 0;
  file_ = dosfs::TFile::Open(args_.readerFile, "rb");
  // file_ stays empty here; the moves between messages test it and do nothing.
  if (!file_) {
    ErrorBox(msg::kErrorReadFile);
    return;
  }
  if (view_) {
    FillView();
    return;
  }
  // Must come before SetCaption and the page: it sets position_ and fills in args_.caption when
  // the opener gave none.
  if (!FindFirstMessage()) {
    ErrorBox(msg::kErrorMessageNotFound);
    return;
  }
  SetCaption(args_.caption);
  ReportReadAt(position_);
  std::string header;
  // Leaves the file just after the header line, where ParseHeader expects it; no other read may
  // come between the two.
  HeaderAt(args_.offsets[static_cast<std::size_t>(position_)], header);
  header_ = header;
  ParseHeader(header, true);
  // Comes after ParseHeader, because it sets the mail subject in fields_ and reports the number
  // found there.
  FillPage(position_);
  owl::TScrollBar bar(this, res::kReaderScroll);
  bar.SetRange(0, std::max(0, MessageCount() - 1));
  // FillPage has set this position already, but before the bar had its range, so it is set again.
  bar.SetPosition(position_);
}

void TBrowseDialog::FillView() {
  SetCaption(args_.caption);
  owl::TListBox list(this, res::kReaderList);
  std::string line;
  const bool flash = args_.area == "FLASH";
  while (ReadViewLine(file_, line)) {
    if (flash) {
      // Inserting at the top reverses the file: lines A, B, C are shown as C, B, A. "EDIT" keeps
      // the file's order.
      list.InsertString(line, 0);
    } else {
      list.AddString(line);
    }
  }
}

// On success the file stands at the first line after the header, and callers read on from there.
// On failure the line is empty, or holds whatever the failed read left.
bool TBrowseDialog::HeaderAt(long offset, std::string& line) {
  line.clear();
  return offset >= 0 && file_.Seek(offset) && ReadLine(file_, line);
}

// Like HeaderAt, but read with ReadViewLine, as the lines in the list are.
bool TBrowseDialog::DisplayLineAt(long offset, std::string& line) {
  line.clear();
  return offset >= 0 && file_.Seek(offset) && ReadViewLine(file_, line);
}

// Finds the message whose header matches the caption and sets position_. When several match, the
// first wins; when none does, position_ is left alone.
bool TBrowseDialog::FindFirstMessage() {
  if (args_.offsets.empty()) return false;
  // No caption means the first message, whose header then becomes the caption.
  if (args_.caption.empty()) {
    position_ = 0;
    std::string header;
    if (!HeaderAt(args_.offsets[0], header)) return false;
    args_.caption = header;
    return true;
  }
  const std::size_t cut = args_.area == "MAIL" ? kMailCompare : kCaptionCompare;
  const std::string_view wanted = Cut(args_.caption, cut);
  std::string line;
  for (int k = 0; k < MessageCount(); ++k) {
    // A message whose line cannot be read is skipped and the search goes on. Both sides are cut to
    // the same length, so differences beyond byte 78, or 54 for mail, do not count.
    if (DisplayLineAt(args_.offsets[static_cast<std::size_t>(k)], line) && Cut(line, cut) == wanted) {
      position_ = k;
      return true;
    }
  }
  return false;
}

// Fills fields_ from the header just read. It may read further lines, which does no harm to the
// page, since FillPage seeks to the message again.
void TBrowseDialog::ParseHeader(const std::string& header, bool firstPage) {
  cisFirstPage_ = false;
  // In this form the next two lines are taken as the from line and the subject line. cisFirstPage_
  // then keeps FillPage from replacing that subject with one cut from the body.
  if (firstPage && IsCisDateLine(header)) {
    std::string from, subject;
    ReadLine(file_, from);
    ReadLine(file_, subject);
    ParseCisHeader(from, subject, fields_);
    cisFirstPage_ = true;
    return;
  }
  // The file stands after the header line: the gateway rule reads on from there.
  ParseMessageHeader(args_.area, header, &file_, fields_);
}

int TBrowseDialog::MessageNumber() const { return static_cast<int>(LeadingDecimal(fields_.number)); }

// Posted, so the reader does not wait for the opener to handle it; ReportReadAt sends and does
// wait.
void TBrowseDialog::ReportCurrent() {
  if (owl::TWindow* parent = Parent()) {
    parent->PostMessage(owl::WM_USER, request::UM_LIST_CURRENT, static_cast<owl::LPARAM>(MessageNumber()));
  }
}

void TBrowseDialog::ReportReadAt(int k) {
  owl::TWindow* parent = Parent();
  // The offset is reported just for a whole-log copy, where a place in the reader file is also a
  // place in the log body. The range check lets callers pass a neighbour of position_ unchecked.
  if (!args_.wholeLog || !parent || k < 0 || k >= MessageCount()) return;
  parent->SendMessage(owl::WM_USER, request::UM_LIST_READ_AT,
                      static_cast<owl::LPARAM>(args_.offsets[static_cast<std::size_t>(k)]));
}

// Rebuilds the list for message k, which must be a valid index. The header must have been parsed
// into fields_ before the call.
void TBrowseDialog::FillPage(int k) {
  owl::TListBox list(this, res::kReaderList);
  list.ClearList();
  // Drops the previous message's recipients before the filter runs; otherwise they could turn up
  // under this message or go into its answer.
  if (settings_.maillist) dosfs::Remove(recipientFile_);
  const TReaderLineFilter filter{args_.area, settings_.maillist, recipientFile_};
  // The page ends where the next header starts; -1 means read to the end of the file. With offsets
  // 0, 500 and 900, message 1 ends at 900 and message 2 has -1.
  const long end = k + 1 < MessageCount() ? args_.offsets[static_cast<std::size_t>(k) + 1] : -1;
  std::string line;
  // Reading the header again puts the file at the first body line; the header itself is not added
  // to the list.
  if (HeaderAt(args_.offsets[static_cast<std::size_t>(k)], line)) {
    for (;;) {
      // Tested before each read, so the next message's header does not slip into this page.
      if (end >= 0 && file_.Tell() >= end) break;
      if (!ReadViewLine(file_, line)) break;
      // Lines for which the filter returns anything but 0 are kept out of the list.
      if (filter.FilterReaderLine(line) == 0) list.AddString(line);
    }
  }
  if (settings_.maillist) {
    // Without a recipient file neither the heading nor any entry is added.
    if (dosfs::TFile tags = dosfs::TFile::Open(recipientFile_, "rt")) {
      list.AddString(kBroadcastHead);
      while (ReadLine(tags, line)) list.AddString(line);
    }
  }
  hasNext_ = end >= 0;
  if (args_.area == "MAIL" && !cisFirstPage_) {
    // The subject is the first body line: "SUB:..." from its fifth byte, any other from its eleventh.
    const std::string first = list.GetCount() > 0 ? list.GetString(0) : std::string();
    const std::size_t from = first.starts_with("SUB") ? 4 : 10;
    // "SUB:Hello" gives "Hello". A line no longer than the part skipped, such as ten bytes without
    // "SUB", gives an empty subject.
    fields_.subject = first.size() > from ? std::string(Cut(std::string_view(first).substr(from), kSubjectSize)) : "";
  }
  position_ = k;
  owl::TScrollBar(this, res::kReaderScroll).SetPosition(k);
  knownSelection_ = 0;
  // Takes the number from fields_, so it reports the right message only after the header has been
  // parsed.
  ReportCurrent();
}

// Shows any message after the first page. On a bad index or unreadable header it empties the list
// but leaves position_, header_ and fields_ as they were.
void TBrowseDialog::ShowMessageAt(int k) {
  std::string header;
  if (k < 0 || k >= MessageCount() || !HeaderAt(args_.offsets[static_cast<std::size_t>(k)], header)) {
    owl::TListBox(this, res::kReaderList).ClearList();
    ErrorBox(msg::kErrorMessageUnreadable);
    return;
  }
  header_ = header;
  // Both prefixes are one full-width character, so the header text starts in the same column with
  // or without a mark.
  SetCaption(std::string(marks_[static_cast<std::size_t>(k)] ? "★" : "　") + header);
  position_ = k;
  // Cleared so that FillPage applies the mail subject rule again; the CompuServe form is
  // recognised on the first page alone.
  cisFirstPage_ = false;
  // Relies on the file still standing where HeaderAt left it, because the gateway rule reads on
  // from there.
  ParseMessageHeader(args_.area, header, &file_, fields_);
  FillPage(k);
}

// ---- moving ----

void TBrowseDialog::ShowNextMessage() {
  if (view_ || !file_) return;
  // At the last message just the caption changes; the page stays on display.
  if (!hasNext_) {
    SetCaption(std::string(kNoMore));
    return;
  }
  // Reported while position_ still names the old message, hence the + 1.
  ReportReadAt(position_ + 1);
  ShowMessageAt(position_ + 1);
}

void TBrowseDialog::ShowPreviousMessage() {
  if (view_ || !file_) return;
  if (position_ == 0) {
    SetCaption(std::string(kFirstOne));
    return;
  }
  ReportReadAt(position_ - 1);
  ShowMessageAt(position_ - 1);
}

// The notification code is ignored: whatever the scroll action was, the bar's position decides,
// clamped to the valid messages.
void TBrowseDialog::ScrollToMessage(unsigned) {
  if (view_ || !file_ || MessageCount() == 0) return;
  owl::TScrollBar bar(this, res::kReaderScroll);
  const int p = std::clamp(bar.GetPosition(), 0, MessageCount() - 1);
  // Notifications that leave the bar on the current message do not rebuild the page.
  if (p == position_) return;
  bar.SetPosition(p);
  std::string header;
  // An unreadable header here leaves the current page on display, without the error box of
  // ShowMessageAt.
  if (!HeaderAt(args_.offsets[static_cast<std::size_t>(p)], header)) return;
  if (header.empty()) {
    owl::TControl(this, res::kReaderNext).EnableWindow(false);
    return;
  }
  ShowMessageAt(p);
}

void TBrowseDialog::PageDown() {
  const owl::TControlState* c = Control(res::kReaderList);
  if (!c) return;
  const int rows = std::max(1, c->rect.Height() / kUnitsPerRow);
  const int count = static_cast<int>(c->items.size());
  owl::TListBox(this, res::kReaderList).SetTopIndex(std::clamp(c->top + rows, 0, std::max(0, count - rows)));
}

void TBrowseDialog::PageUp() {
  const owl::TControlState* c = Control(res::kReaderList);
  if (!c) return;
  const int rows = std::max(1, c->rect.Height() / kUnitsPerRow);
  owl::TListBox(this, res::kReaderList).SetTopIndex(std::max(0, c->top - rows));
}

void TBrowseDialog::ReadOn() {
  const owl::TControlState* c = Control(res::kReaderList);
  if (!c) return;
  const int rows = std::max(1, c->rect.Height() / kUnitsPerRow);
  if (c->top + rows >= static_cast<int>(c->items.size())) {
    ShowNextMessage();  // the end of the message is in view: the next one
  } else {
    PageDown();
  }
}

// The mouse goes through the same methods as the buttons, so it shares their guards and reports.
void TBrowseDialog::EvLeftClick() { ShowNextMessage(); }
void TBrowseDialog::EvRightClick() { ShowPreviousMessage(); }

// ---- boxes ----

int TBrowseDialog::Notice(int text, unsigned flags, int caption, std::string_view more) {
  // `more` is appended with no separator, so a caller that wants a space or a new line must
  // include it.
  return win::MessageBox(texts_.GetText(text) + std::string(more), texts_.GetCaption(caption), flags);
}

// Takes its number from the error texts, not the general texts that Notice uses; the two kinds of
// number must not be mixed.
int TBrowseDialog::ErrorBox(int error, std::string_view more) {
  return win::MessageBox(texts_.GetError(error) + std::string(more), texts_.GetCaption(msg::kCaptionError),
                         win::MB_OK | win::MB_ICONSTOP);
}
