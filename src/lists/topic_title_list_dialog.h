// TSubTitleDialog: the title list of a room inside a forum's topic areas. It is the room's title
// list, read from the room's SUB folders, whose reservations name the topic path on a "*TPC" line.
#pragma once

#include <string>

#include "lists/title_list_dialog.h"
#include "lists/topic_blocks.h"
#include "store/layer.h"

class TSubTitleDialog : public TTitleDialog {
 public:
  // `rooms` is the opener's room reader; the window keeps its own table with the one slot of its
  // room. `path` holds the levels from the forum's top, the last being the room's own number (read
  // up to its first 0, at most five); `label` is the room's row text (the caption), `kind` the
  // navigator's page kind (1 news, 2 room list, 3 topic board, 4 board, 6 NetNews room list).
  TSubTitleDialog(owl::TWindow* parent, owl::TTemplateRef templateRef, TInitial& settings, const TMesInit& rooms,
                  int forumIndex, const Layer& path, std::string label, int kind);

  const lists::TTopicPath& TopicPath() const { return path_; }

 protected:
  void ApplyKind() override;
  TMesStatus LoadTitles(TListSink& sink) override;
  std::string BodyHeader() const override;
  std::string BPlusHeader() const override;
  std::string LinkHeader() const override;
  std::vector<std::uint32_t> BodyOrder(std::vector<std::uint32_t> topDown) const override;
  std::string CancelBlock(const std::vector<std::uint32_t>& numbers) const override;
  std::string RoomTitleFile() const override;
  std::string FetchedTitleFile() const override;

 private:
  lists::TTopicPath path_;
};
