// TSubLibDialog: the file list of a library inside a forum's topic areas. It is the library list,
// read from the library's SUB folders, whose reservations name the topic path on a "*TPC" line.
#pragma once

#include <string>

#include "lists/library_list_dialog.h"
#include "lists/topic_blocks.h"
#include "store/layer.h"

class TSubLibDialog : public TLibDialog {
 public:
  // `rooms` is the navigator's room reader; the window keeps its own table with the one slot of its
  // library. `path` holds the levels from the forum's top, the last being the library's own number
  // (read up to its first 0, at most five); `label` is its row text (the caption).
  TSubLibDialog(owl::TWindow* parent, owl::TTemplateRef templateRef, TInitial& settings, const TMesInit& rooms,
                int forumIndex, const Layer& path, std::string label, TWindowFactory* factory = nullptr,
                TCominit* com = nullptr);

  const lists::TTopicPath& TopicPath() const { return path_; }

 protected:
  TMesStatus LoadFiles(TListSink& sink) override;
  std::string DownloadBlockOf(std::uint32_t number, const std::string& name) const override;
  std::string SupplementBlockOf(std::uint32_t number, const std::string& name) const override;
  std::string LinkBlockOf(std::string_view line, std::uint32_t number, const std::string& name) const override;

 private:
  lists::TTopicPath path_;
};
