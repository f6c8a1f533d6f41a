// TLibBroDialog: one supplementary description of a library file, line by line. It reserves the
// download the description is about, turns three highlighted lines of FINDER into one, and deletes
// the file it shows.
#pragma once

#include <string>

#include "dll/mok_dialog.h"
#include "platform/owl/controls.h"

class TInitial;

class TLibBroDialog : public TMokDialog {
 public:
  // Where the file lies, by the viewer mode.
  enum TMode : int {
    kHosokuFolder = 0,    // a bare name in <logpath>/hosoku
    kDownloadFolder = 1,  // a bare name in <logpath>/download
    kFullPath = 2,        // the path of a library-folder file "<n>.ﾎｿｸ" (n its file number)
  };

  TLibBroDialog(owl::TWindow* parent, owl::TTemplateRef templateRef, TInitial& settings, std::string fileName,
                int mode);
  ~TLibBroDialog() override;

  void SetupWindow() override;

  void Reserve();        // 予約
  void Delete();         // 削除
  void ReserveFinder();  // FINDER(&F)

  int Mode() const { return mode_; }
  // The name the viewer was opened with (upper case in the two folders), and the file it reads.
  const std::string& FileName() const { return fileName_; }
  const std::string& FilePath() const { return path_; }
  const std::string& ArchiveName() const { return archiveName_; }
  bool IsFinder() const;

  DECLARE_RESPONSE_TABLE(TLibBroDialog);

 private:
  // The name of the archive to reserve in the two folders: the description's own name, or for a
  // made-up one the last line naming an archive (UNKNOWN.LZH after a warning when none does).
  std::string FolderArchiveName() const;

  TInitial& settings_;
  owl::TListBox list_;
  int mode_;
  int fileNumber_ = 0;
  std::string forumLine_;
  std::string libraryLine_;
  std::string fileName_;
  std::string path_;
  std::string archiveName_;
};
