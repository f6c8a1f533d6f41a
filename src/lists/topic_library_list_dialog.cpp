// The topic library's file list: its own one-library table, the fill from the SUB folders with the
// blank mark column, and the blocks with the topic path.
#include "lists/topic_library_list_dialog.h"

#include "lists/library_lines.h"

namespace {

// The navigator's reader with one slot: the library at list position 0.
TMesInit OneLibrary(const TMesInit& rooms, const lists::TTopicPath& path, const std::string& label) {
  TMesInit library;
  library.code = rooms.code;
  library.logBase = rooms.logBase;
  library.pattern = rooms.pattern;
  if (path.Valid()) library.rooms[0] = {static_cast<std::int16_t>(path.Own()), 0, label};
  return library;
}

// Puts the blank mark column in front of every line, so that the library list's column rules (the
// file number from column 2, the name in columns 41-52) hold for these lines too.
class TMarkedSink : public TListSink {
 public:
  explicit TMarkedSink(TListSink& inner) : inner_(inner) {}
  int GetCount() const override { return inner_.GetCount(); }
  void AddString(std::string_view text) override { inner_.AddString(Marked(text)); }
  void InsertString(int index, std::string_view text) override { inner_.InsertString(index, Marked(text)); }
  void DeleteString(int index) override { inner_.DeleteString(index); }

 private:
  static std::string Marked(std::string_view text) { return std::string(lists::kMarkNone) + std::string(text); }
  TListSink& inner_;
};

}  // namespace

TSubLibDialog::TSubLibDialog(owl::TWindow* parent, owl::TTemplateRef templateRef, TInitial& settings,
                             const TMesInit& rooms, int forumIndex, const Layer& path, std::string label,
                             TWindowFactory* factory, TCominit* com)
    : TLibDialog(parent, std::move(templateRef), settings, OneLibrary(rooms, lists::TTopicPath::FromLayer(path), label),
                 forumIndex, 0, label, factory, com),
      path_(lists::TTopicPath::FromLayer(path)) {
  // The supplements' marks belong to the forum's own libraries: no mark pass here.
  marksFiles_ = false;
  if (!path_.Valid()) library_ = 0;
}

TMesStatus TSubLibDialog::LoadFiles(TListSink& sink) {
  TMarkedSink marked(sink);
  return libraries_.GetSubTitle(marked, path_.ToLayer(), "lib");
}

std::string TSubLibDialog::DownloadBlockOf(std::uint32_t number, const std::string& name) const {
  return lists::TopicDownloadBlock(code_, path_, number, name);
}

std::string TSubLibDialog::SupplementBlockOf(std::uint32_t number, const std::string& name) const {
  return lists::TopicSupplementBlock(code_, path_, number, name);
}

std::string TSubLibDialog::LinkBlockOf(std::string_view line, std::uint32_t number, const std::string& name) const {
  return lists::TopicLibraryLinkBlock(line, code_, path_, number, name);
}
