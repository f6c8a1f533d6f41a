// TLibDialog: the file list of one library of a forum, as the patrol captured it. The member reserves
// downloads and supplementary descriptions, writes download links, exports the list as CSV, finds
// files by sender, text or supplement, and edits the list (sort, extract, delete, reload, write back).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "dll/id_show_dialog.h"
#include "dll/mok_dialog.h"
#include "dll/window_list.h"
#include "platform/owl/controls.h"
#include "store/log_index_reader.h"

class TInitial;
class TCominit;
class TWindowFactory;

class TLibDialog : public TMokDialog {
 public:
  // `libraries` is the opener's library reader (its slots and search pattern are copied);
  // `position` the library's row in the opener's list, which is its slot; `label` that row's text
  // (the caption). `factory` and `com` open the supplement windows (not owned; may be null).
  TLibDialog(owl::TWindow* parent, owl::TTemplateRef templateRef, TInitial& settings, const TMesInit& libraries,
             int forumIndex, int position, std::string label, TWindowFactory* factory = nullptr,
             TCominit* com = nullptr);
  ~TLibDialog() override;

  void SetupWindow() override;

  // ---- reservations and exports (library_list_reservations.cpp) ----
  void ReserveDownloads();    // 予約
  void ReserveSupplements();  // 補足
  void ReserveLinks();        // リンク
  void ExportCsv();           // ＣＳＶファイル作成
  void DirectDownload();      // ファイル直接指定

  // ---- the list (library_list_dialog.cpp) ----
  void Sort();                // ソート: by number, once each, into the list file
  void WriteList();           // リスト更新: the list back into the list file
  void Reload();              // やり直し: the list file again, the selection kept
  void KeepSelected();        // 抽出
  void DeleteSelected();      // 削除
  void ToggleSelectAll();     // すべて選択
  void ClearSelection();      // 選択取り消し
  void SelectBeforeDownload();  // ダウンロード前: lines with a description in the hosoku folder
  void SelectAfterDownload();   // ダウンロード後: lines with a description in the download folder
  void SearchId();            // ID検索
  void SearchText();          // 文字列検索
  void Browse();              // 閲覧: the supplement list
  void EvSelChange();

  int Library() const { return library_; }
  int ReservationCount() const { return reservations_; }
  const std::vector<std::string>& HiddenEntries() const { return hidden_; }
  TIdShowDialog* IdWindow() const { return idWindow_.get(); }

  DECLARE_RESPONSE_TABLE(TLibDialog);

 protected:
  // What a library elsewhere (a library inside a forum's topic areas) does its own way; each default
  // is this library's.
  // The first fill of the list from the library's list file.
  virtual TMesStatus LoadFiles(TListSink& sink);
  // The blocks of one selected line: a download, a supplementary description, a link fragment.
  virtual std::string DownloadBlockOf(std::uint32_t number, const std::string& name) const;
  virtual std::string SupplementBlockOf(std::uint32_t number, const std::string& name) const;
  virtual std::string LinkBlockOf(std::string_view line, std::uint32_t number, const std::string& name) const;
  void InstallMenu();

  // The frame of the three writers: the 799-line limit, one block per selected line in list order
  // (a made-up name where a line names no bare file, numbered on from the last batch), one file
  // opened for the batch, and the notice.
  enum class TOutput { Mok, Link };
  using TBlockOf = std::function<std::string(std::string_view line, std::uint32_t number, const std::string& name)>;
  void WriteBatch(TOutput output, const TBlockOf& blockOf);
  std::vector<std::string> Lines() const;
  std::vector<int> SelectedRows() const;
  // Puts each file's mark: the descriptions in hosoku (・), then download (★), then the library's
  // folder (◎); a later one overwrites an earlier one.
  void MarkPass();
  void SelectSupplements(std::string_view folder);
  // The lines for the list file: the hidden entries, then the list from the bottom up (the file's
  // order), all without their marks.
  std::vector<std::string> FileLines(const std::vector<std::string>& rows) const;
  // True when the window can name its library in blocks (the member is told otherwise).
  bool UsableLibrary() const;
  std::string LibraryFolder() const;

  TInitial& settings_;
  TMesInit libraries_;
  owl::TListBox list_;
  std::unique_ptr<TWindowRegist> childWindows_;
  std::unique_ptr<TIdShowDialog> idWindow_;
  TWindowFactory* factory_;
  TCominit* com_;
  int forumIndex_;
  int position_;
  int library_ = 0;
  std::string label_;
  std::string code_;
  int selectAll_ = 1;
  int lastSelCount_ = 0;
  int reservations_ = 0;
  std::vector<std::string> hidden_;
  bool marksFiles_ = true;  // the mark pass puts the supplements' marks on the lines
};
