// The topic room's title list: its own one-room table, the fill from the SUB folders, the blocks
// with the topic path and the title file inside the topic folders.
#include "lists/topic_title_list_dialog.h"

#include "lists/list_window_support.h"
#include "lists/topic_pages.h"
#include "platform/dosfs/file.h"
#include "resources/title_list_template.h"
#include "store/log_store.h"

namespace {

// The opener's reader with one slot: the room at list position 0.
TMesInit OneRoom(const TMesInit& rooms, const lists::TTopicPath& path, const std::string& label) {
  TMesInit room;
  room.code = rooms.code;
  room.logBase = rooms.logBase;
  room.pattern = rooms.pattern;
  if (path.Valid()) room.rooms[0] = {static_cast<std::int16_t>(path.Own()), 0, label};
  return room;
}

}  // namespace

TSubTitleDialog::TSubTitleDialog(owl::TWindow* parent, owl::TTemplateRef templateRef, TInitial& settings,
                                 const TMesInit& rooms, int forumIndex, const Layer& path, std::string label, int kind)
    : TTitleDialog(parent, std::move(templateRef), settings, OneRoom(rooms, lists::TTopicPath::FromLayer(path), label),
                   forumIndex, 0, label, kind),
      path_(lists::TTopicPath::FromLayer(path)) {
  // The room is named by its number on the path, never as the forum's board; a path that cannot name
  // folders names no room.
  room_.board = false;
  if (!path_.Valid()) room_.number = 0;
}

void TSubTitleDialog::ApplyKind() {
  const bool leafOrNetNews = kind_ == lists::kKindNews || kind_ == lists::kKindTopicBoard ||
                             kind_ == lists::kKindBoard || kind_ == lists::kPageNetNewsRooms;
  if (leafOrNetNews)
    for (int id : {res::kTitleNewest, res::kTitleThread, res::kTitleRoots}) owl::TButton(this, id).EnableWindow(false);
  if (kind_ == lists::kKindNews)
    if (owl::TMenu* menu = MutableMenu())
      for (int id : {res::kTitleSearchId, res::kTitleBPlus, res::kTitleCancel}) menu->GrayItem(id, true);
}

TMesStatus TSubTitleDialog::LoadTitles(TListSink& sink) {
  const bool bul = kind_ == lists::kKindNews || kind_ == lists::kKindTopicBoard || kind_ == lists::kKindBoard;
  fileOrder_ = bul || path_.Own() == logstore::kBoardRoom;
  return rooms_.GetSubTitle(sink, path_.ToLayer(), bul ? "bul" : "rtn");
}

std::string TSubTitleDialog::BodyHeader() const { return lists::TopicBodyHeader(code_, kind_, path_); }
std::string TSubTitleDialog::BPlusHeader() const { return lists::TopicBPlusHeader(code_, kind_, path_); }
std::string TSubTitleDialog::LinkHeader() const { return lists::TopicLinkHeader(code_, kind_, path_); }

std::vector<std::uint32_t> TSubTitleDialog::BodyOrder(std::vector<std::uint32_t> topDown) const {
  return lists::TopicBodyOrder(std::move(topDown), kind_);
}

std::string TSubTitleDialog::CancelBlock(const std::vector<std::uint32_t>& numbers) const {
  return lists::TopicCancelBlock(code_, kind_, path_, numbers);
}

std::string TSubTitleDialog::RoomTitleFile() const {
  return lists::TopicTitleFilePath(lists::CurrentLogDir(settings_), code_, path_);
}

std::string TSubTitleDialog::FetchedTitleFile() const {
  const std::string patio = dosfs::Join(lists::CurrentLogDir(settings_), "patio");
  if (dosfs::TFile::Open(dosfs::Join(patio, code_ + ".R01"), "rt")) return dosfs::Join(patio, code_ + ".T01");
  return RoomTitleFile();
}
