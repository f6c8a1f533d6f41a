// TMesInit: room, board, special-board and library tables from the menu files, title lists of a room.
#include "store/log_index_reader.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "helpers/line_reader.h"
#include "helpers/text_routines.h"
#include "platform/dosfs/file.h"
#include "settings/settings_values.h"
#include "store/log_store.h"

namespace {

// Builds a table of numbered slots from a forum's file names, then labels it from the menu file.
// Each list method clears the slots, collects numbers, applies the menu rows, sorts, and lastly
// fills in fallback labels and row positions. A menu row without a matching file adds nothing. The
// list methods leave the base path in `pattern`, and GetTitle and GetFileName append an extension
// to it, so a list method has to run before them.
constexpr std::string_view kRoomHeader = logstore::kRoomListHeader;
constexpr std::string_view kLibHeader = logstore::kLibraryListHeader;
constexpr std::string_view kBoardEnd = "＞";

// Decimal value of the first `n` bytes (atoi-like; a short line gives what it has).
long NumberOf(std::string_view line, std::size_t n) { return settings::ParseLong(line.substr(0, n)); }

std::string TwoDigits(int n) {
  char buf[8];
  std::snprintf(buf, sizeof buf, "%02d", n);
  return buf;
}

// The two-digit room number that ends a file name (".M05" -> 5); 0 when the name does not end in
// two digits.
int TrailingNumber(std::string_view name) {
  if (name.size() < 2) return 0;
  const char a = name[name.size() - 2];
  const char b = name[name.size() - 1];
  if (a < '0' || a > '9' || b < '0' || b > '9') return 0;
  return (a - '0') * 10 + (b - '0');
}

}  // namespace

TMesNotice MesStatusText(TMesStatus status) {
  switch (status) {
    case TMesStatus::NoLibMenu: return {"ライブラリ情報ファイルが見つかりません", "警告"};
    case TMesStatus::TitlesTrimmed: return {"ログ整理を行ってください", "注意"};
    default: return {};
  }
}

bool TMesInit::CodeUsable() const { return logstore::IsValidForumCode(code); }

void TMesInit::FreeSlots() { rooms.fill(TRoomSlot{}); }

int TMesInit::UsedSlots() const {
  int n = 0;
  while (n < static_cast<int>(kRoomSlotCount) && rooms[static_cast<std::size_t>(n)].number != -1) ++n;
  return n;
}

void TMesInit::SortSlots() {
  // Free slots hold -1 and would sort to the front, so only the used part is sorted. UsedSlots
  // stops at the first -1, which relies on the used slots being contiguous.
  const auto used = static_cast<std::ptrdiff_t>(UsedSlots());
  std::stable_sort(rooms.begin(), rooms.begin() + used,
                   [](const TRoomSlot& a, const TRoomSlot& b) { return a.number < b.number; });
}

// `count` slots are kept and new numbers go behind them, so FABC.R05 and FABC.M05 share one slot.
// Once 21 slots are taken, further files are ignored.
int TMesInit::GetMesList(int count) {
  count = std::clamp(count, 0, static_cast<int>(kRoomSlotCount));
  for (const dosfs::DirEntry& e : dosfs::Find(pattern)) {  // '/' or '\' separated
    if (count >= static_cast<int>(kRoomSlotCount)) break;
    if (e.isDirectory) continue;
    const int number = TrailingNumber(e.name);
    if (number < 1) continue;  // .M00, .Mxx: not a room
    bool known = false;
    for (int i = 0; i < count; ++i) known = known || rooms[static_cast<std::size_t>(i)].number == number;
    if (known) continue;
    rooms[static_cast<std::size_t>(count)] = TRoomSlot{static_cast<std::int16_t>(number), -1, {}};
    ++count;
  }
  SortSlots();
  return UsedSlots();
}

// A number with no slot is ignored, and a later row for the same number replaces the earlier
// label.
void TMesInit::Label(int number, std::string_view text) {
  for (TRoomSlot& slot : rooms) {
    if (slot.number == -1) break;
    if (slot.number == number) {
      slot.label = settings::Limit(text, kRoomLabelMax);
      return;
    }
  }
}

void TMesInit::Finish(std::string_view head, std::string_view tail, bool boardLabel) {
  std::int16_t position = 0;
  for (TRoomSlot& slot : rooms) {
    if (slot.number == -1) break;
    if (slot.label.empty()) slot.label = std::string(head) + std::to_string(slot.number) + std::string(tail);
    // Replaces even a label that came from the menu.
    if (boardLabel && slot.number == logstore::kBoardRoom) slot.label = "掲示板";
    slot.listPosition = position++;
  }
}

TMesStatus TMesInit::GetMes() {
  FreeSlots();
  if (!CodeUsable()) return TMesStatus::BadInput;
  std::string base;
  std::string menu;
  if (explicitDir) {
    base = dosfs::Join(roomDir, code);
    menu = logBase;
  } else {
    base = ownFolder ? dosfs::Join(dosfs::Join(logBase, code), code)
                     : dosfs::Join(dosfs::Join(logBase, "PATIO"), code);
    menu = logstore::MenuPath(logBase, code);
  }
  CollectRoomFiles(base);

  dosfs::TFile in = dosfs::TFile::Open(menu, "rt");
  // The room numbers are already collected here, but the labels are still empty and the list
  // positions still -1.
  if (!in) return TMesStatus::NoMenu;
  std::string line;
  bool listing = false;
  while (ReadLine(in, line) != 0) {
    if (!listing) {
      // Rows count only after a line equal to the whole header; the header line itself is not
      // parsed.
      listing = line == kRoomHeader;
      continue;
    }
    const long number = NumberOf(line, 2);
    if (number >= 1) Label(static_cast<int>(number), line);
  }
  SortSlots();
  Finish("（旧会議室　", "）", true);
  return TMesStatus::Ok;
}

// The rooms of a forum found by their files: title lists (.R) first, then bodies (.M).
void TMesInit::CollectRoomFiles(const std::string& base) {
  pattern = base + ".r??";
  // The count from the title lists is handed to the second pass, so a body file adds a slot only
  // for a room that has no title list.
  const int count = GetMesList(0);
  pattern = base + ".m??";
  GetMesList(count);
  // GetTitle and GetFileName append their own extension, so the wildcard must not remain.
  pattern = base;
}

TMesStatus TMesInit::GetBBS() {
  FreeSlots();
  if (!CodeUsable()) return TMesStatus::BadInput;
  CollectRoomFiles(dosfs::Join(dosfs::Join(logBase, code), code));

  dosfs::TFile in = dosfs::TFile::Open(logstore::MenuPath(logBase, code), "rt");
  if (!in) return TMesStatus::NoMenu;
  std::string line;
  while (ReadLine(in, line) != 0 && line != kBoardEnd) {
    const std::string_view text = line;
    const unsigned first = ReadLeadingNumber(text.substr(0, 30));
    if (first == 0) continue;
    Label(static_cast<int>(first), settings::Limit(text, 30));
    // The columns are fixed: bytes 0-29 hold the first board and bytes 32-61 the second. The
    // length test has to precede substr(32), which throws on a shorter line.
    if (text.size() < 32) break;  // a short numbered row is the last one
    const std::string_view rest = text.substr(32);
    const unsigned second = ReadLeadingNumber(rest.substr(0, 30));
    if (second != 0) Label(static_cast<int>(second), settings::Limit(rest, 30));
  }
  SortSlots();
  Finish("（旧掲示板　", "）", false);
  return TMesStatus::Ok;
}

TMesStatus TMesInit::GetTopic() {
  FreeSlots();
  if (!CodeUsable()) return TMesStatus::BadInput;
  CollectRoomFiles(dosfs::Join(dosfs::Join(logBase, code), code));

  dosfs::TFile in = dosfs::TFile::Open(logstore::MenuPath(logBase, code), "rt");
  if (!in) return TMesStatus::NoMenu;
  std::string line;
  while (ReadLine(in, line) != 0) {
    const std::string_view text = line;
    if (text.size() < 4) continue;
    const long first = NumberOf(text, 2);
    if (first < 1) continue;
    const std::size_t dot1 = text.find('.');
    const std::size_t dot2 = dot1 == std::string_view::npos ? dot1 : text.find('.', dot1 + 1);
    // With fewer than two dots the row holds one entry, and the whole line is its label. The `dot2
    // < 2` test keeps the subtraction below from wrapping.
    if (dot2 == std::string_view::npos || dot2 < 2) {
      Label(static_cast<int>(first), text);
      continue;
    }
    // Two entries: "01.name      02.name". The second begins two characters before its ".".
    const std::size_t start2 = dot2 - 2;
    // In "01.name      02.name" the second dot is at 15, so the second entry starts at 13, and
    // trimming the blanks moves end1 back to 7, leaving "01.name".
    std::size_t end1 = start2;
    while (end1 > 0 && text[end1 - 1] == ' ') --end1;
    Label(static_cast<int>(first), text.substr(0, end1));
    const long second = NumberOf(text.substr(start2), 2);
    if (second >= 1) Label(static_cast<int>(second), text.substr(start2));
  }
  SortSlots();
  Finish("（旧特設掲示板　", "）", false);
  return TMesStatus::Ok;
}

TMesStatus TMesInit::GetLib(std::int16_t, std::int16_t) {
  FreeSlots();
  if (!CodeUsable()) return TMesStatus::BadInput;
  const std::string base = dosfs::Join(dosfs::Join(logBase, code), code);
  // A name ending in ".lib" fits this pattern too, but has no trailing digits and so takes no
  // slot.
  pattern = base + ".l??";
  GetMesList(0);
  pattern = base;

  dosfs::TFile in = dosfs::TFile::Open(logstore::LibMenuPath(logBase, code), "rt");
  if (!in) return TMesStatus::NoLibMenu;
  std::string line;
  bool listing = false;
  while (ReadLine(in, line) != 0) {
    if (!listing) {
      listing = line == kLibHeader;
      continue;
    }
    const std::string_view text = line;
    // A leading '*' takes the first of the four number columns, so "*  5" and "   5" both give 5.
    const long number = !text.empty() && text[0] == '*' ? NumberOf(text.substr(1), 3) : NumberOf(text, 4);
    if (number >= 1) Label(static_cast<int>(number), text);
  }
  SortSlots();
  Finish("（旧ライブラリ", "）", false);
  return TMesStatus::Ok;
}

std::int16_t TMesInit::IsLib(int library) const {
  if (!CodeUsable() || library < 1 || library > 99) return 0;
  return dosfs::TFile::Open(logstore::RoomFilePath(logBase, code, 'l', library), "rb") ? 1 : 0;
}

// Board order keeps the file's order; otherwise each line goes in at the top, so the last line of
// the file comes first. The list is not cleared beforehand, and rows already in it count towards
// the limit.
TMesStatus TMesInit::LoadTitles(TListSink& list, const std::string& path, bool boardOrder, bool libPrefix) {
  dosfs::TFile in = dosfs::TFile::Open(path, "rt");
  if (!in) return TMesStatus::NoTitleList;
  bool trimmed = false;
  std::string line;
  std::string item;
  while (ReadLine(in, line) != 0) {
    if (line.size() <= 30) continue;
    // A number set further right, as in "    12", reads as 0 in four bytes but as 12 in six.
    if (NumberOf(line, 4) == 0 && NumberOf(line, 6) == 0) continue;
    if (list.GetCount() >= kTitleListMax) {
      trimmed = true;
      // Either way the row that has been in the list longest goes: it is at the top in board order
      // and at the bottom otherwise.
      list.DeleteString(boardOrder ? 0 : list.GetCount() - 1);
    }
    // `item` lives outside the loop body because `text` is only a view and needs the prefixed
    // string to stay alive.
    const std::string_view text = libPrefix ? (item = "　" + line) : std::string_view(line);
    if (boardOrder)
      list.AddString(text);
    else
      list.InsertString(0, text);
  }
  titlePath = path;
  return trimmed ? TMesStatus::TitlesTrimmed : TMesStatus::Ok;
}

// Looks the slot up by its list position, which Finish assigns, not by table index or room number.
TMesStatus TMesInit::GetTitle(TListSink& list, int position, std::string_view kind) {
  const TRoomSlot* slot = nullptr;
  for (const TRoomSlot& s : rooms) {
    if (s.number == -1) break;
    if (s.listPosition == position) {
      slot = &s;
      break;
    }
  }
  if (slot == nullptr || slot->number < 1 || slot->number > 99 || pattern.empty()) return TMesStatus::BadInput;
  const bool lib = kind == "lib";
  const bool boardOrder = kind == "bul" || (kind == "rtn" && slot->number == logstore::kBoardRoom) || code == "bbs";
  const std::string path = pattern + (lib ? ".l" : ".r") + TwoDigits(slot->number);
  return LoadTitles(list, path, boardOrder, lib);
}

TMesStatus TMesInit::GetSubTitle(TListSink& list, const Layer& layer, std::string_view kind) {
  const std::size_t depth = layer.Count();
  if (!CodeUsable() || depth == 0 || !layer.IsValid()) return TMesStatus::BadInput;
  std::vector<int> folders;
  // The last entry is the room, not a folder: a path 2, 7, 5 gives folders 2 and 7 and the file
  // ending in "05".
  for (std::size_t i = 0; i + 1 < depth; ++i) folders.push_back(layer.entries[i].number);
  const int room = layer.entries[depth - 1].number;
  const bool lib = kind == "lib";
  const bool boardOrder = kind == "bul" || (kind == "rtn" && room == logstore::kBoardRoom);
  const std::string path = dosfs::Join(logstore::SubFolder(logBase, code, folders),
                                       code + (lib ? ".l" : ".r") + TwoDigits(room));
  return LoadTitles(list, path, boardOrder, false);
}

// The return value is 0 in every case, so an empty `out` is the only sign of an unusable slot.
int TMesInit::GetFileName(int slot, std::string& out, int flag) const {
  out.clear();
  if (slot < 0 || slot >= static_cast<int>(kRoomSlotCount)) return 0;
  const int number = rooms[static_cast<std::size_t>(slot)].number;
  if (number < 1 || number > 99 || pattern.empty()) return 0;
  out = pattern + (flag ? ".m" : ".r") + TwoDigits(number);
  return 0;
}

int TMesInit::GetSubFileName(const Layer& layer, int slot, std::string& out, int flag) const {
  out.clear();
  if (!CodeUsable() || !layer.IsValid() || slot < 0 || slot >= static_cast<int>(kRoomSlotCount)) return 0;
  const int number = rooms[static_cast<std::size_t>(slot)].number;
  if (number < 1 || number > 99) return 0;
  std::vector<int> folders;
  // Unlike GetSubTitle, every layer entry is a folder here, since the room number comes from the
  // slot table. An empty layer is accepted.
  for (std::size_t i = 0; i < layer.Count(); ++i) folders.push_back(layer.entries[i].number);
  out = dosfs::Join(logstore::SubFolder(logBase, code, folders), code + (flag ? ".m" : ".r") + TwoDigits(number));
  return 0;
}
