// The check-box pages of the settings notebook: the log-fetching options (TCheck1Dialog), the line
// connection (TCheck2Dialog), the built-in functions (TCheck3Dialog) and the basic files to fetch
// (TSetFileDialog). Each box stands for one flag of the settings.
#pragma once

#include <span>

#include "dll/mok_dialog.h"

class TInitial;

// One box of a page: its flag, and whether a checked box means the flag is off.
struct TFlagBox {
  int id;
  bool TInitial::*flag;
  bool inverted = false;
};

// A page of check boxes. SetupWindow shows the template's caption and checks each box from its
// flag; OK (control 1) sets each flag from its box (in memory only: the settings are saved at the
// next save) and closes; 10 opens the page's help.
class TFlagPageDialog : public TMokDialog {
 public:
  // `boxes` must outlive the page (the pages pass static tables). `hourglass`: the wait cursor is
  // shown while the page fills itself.
  TFlagPageDialog(owl::TWindow* parent, owl::TTemplateRef templateRef, TInitial& settings,
                  std::span<const TFlagBox> boxes, long helpContext, bool hourglass);

  void SetupWindow() override;
  void CmOk();

  DECLARE_RESPONSE_TABLE(TFlagPageDialog);

 private:
  TInitial& settings_;
  std::span<const TFlagBox> boxes_;
  bool hourglass_;
};

// "ログの取得方法", family 55.
class TCheck1Dialog : public TFlagPageDialog {
 public:
  TCheck1Dialog(owl::TWindow* parent, owl::TTemplateRef templateRef, TInitial& settings);
};

// "回線接続方法", family 66.
class TCheck2Dialog : public TFlagPageDialog {
 public:
  TCheck2Dialog(owl::TWindow* parent, owl::TTemplateRef templateRef, TInitial& settings);
};

// "内蔵機能の選択", family 22.
class TCheck3Dialog : public TFlagPageDialog {
 public:
  TCheck3Dialog(owl::TWindow* parent, owl::TTemplateRef templateRef, TInitial& settings);
};

// "基本ファイルの取得", family 87: the one-shot fetches of the next patrol file.
class TSetFileDialog : public TFlagPageDialog {
 public:
  TSetFileDialog(owl::TWindow* parent, owl::TTemplateRef templateRef, TInitial& settings);
};
