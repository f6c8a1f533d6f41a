// Layouts of the method page and the quick set-up: each question on a row of its own, its answer on
// the row below.
#include "resources/first_setup_templates.h"

namespace res {

using owl::TControlKind;

namespace {

// Describes the two opening pages of the set-up as data and registers them. Positions follow a
// grid of 8 units: Question and Choice turn a row number into a label on that row and its answer
// on the next. QuickSetup calls them in the order of the printed question numbers, then adds the
// closing note and the buttons. The two pages share id values such as 101, so ids must be read
// against the page they belong to.
constexpr unsigned kTab = owl::CS_TABSTOP;
constexpr unsigned kRadio = owl::CS_TABSTOP | owl::CS_AUTO;

// OK carries CS_GROUP so that the group of the two radio buttons ends before it. Here IDCANCEL
// means giving up the set-up.
owl::TDialogTemplate SelectSetup() {
  owl::TDialogTemplate t;
  t.caption = "セットアップの方法";
  t.width = 216;
  t.height = 64;
  t.controls = {
      {kSelectPrompt, TControlKind::Static, "はじめに、セットアップの方法を選んでください", {8, 8, 208, 16}, 0},
      {kSelectQuick, TControlKind::RadioButton, "クイックセットアップ（初心者向け）", {16, 24, 208, 32},
       kRadio | owl::CS_GROUP},
      {kSelectCustom, TControlKind::RadioButton, "カスタムセットアップ（ベテラン向け）", {16, 32, 208, 40}, kRadio},
      {owl::IDOK, TControlKind::DefButton, "次へ(&N)", {84, 48, 140, 56}, kTab | owl::CS_GROUP},
      {owl::IDCANCEL, TControlKind::Button, "中止(&Q)", {148, 48, 204, 56}, kTab},
  };
  return t;
}

// A question on `row` and its edit on the row below.
void Question(owl::TDialogTemplate& t, int row, int id, const char* label, int editWidth, unsigned style = 0) {
  t.controls.push_back({-1, TControlKind::Static, label, {8, row * 8, 272, row * 8 + 8}, 0});
  t.controls.push_back({id, TControlKind::Edit, "", {24, row * 8 + 8, 24 + editWidth, row * 8 + 16}, kTab | style});
}

// A question on `row` and its two radio buttons on the row below.
void Choice(owl::TDialogTemplate& t, int row, const char* label, int first, const char* firstLabel, int second,
            const char* secondLabel, int split = 120) {
  const int top = row * 8 + 8;
  t.controls.push_back({-1, TControlKind::Static, label, {8, row * 8, 272, row * 8 + 8}, 0});
  t.controls.push_back({first, TControlKind::RadioButton, firstLabel, {24, top, 20 + split, top + 8}, kRadio | owl::CS_GROUP});
  t.controls.push_back({second, TControlKind::RadioButton, secondLabel, {24 + split, top, 272, top + 8}, kRadio});
}

// Question n sits on row 2n - 1, so question 9 is on row 17 and its answers end at 152, exactly
// where the note begins. Another question means moving the note and buttons down and raising the
// height. The back button reports IDCANCEL, the same id that means giving up on the method page.
owl::TDialogTemplate QuickSetup() {
  owl::TDialogTemplate t;
  t.caption = "クイックセットアップ";
  t.width = 280;
  t.height = 176;
  Question(t, 1, kQuickName, "１．お名前を入力して下さい", 128);
  Question(t, 3, kQuickId, "２．NIFTY-ServeのＩＤ番号は？", 64);
  Question(t, 5, kQuickPassword, "３．パスワードを入力して下さい", 64, owl::CS_PASSWORD);
  Question(t, 7, kQuickAreaCode, "４．アクセスポイントのある市外局番を入力して下さい", 56);
  Choice(t, 9, "５．今お使いの電話の種類は？", kQuickTone, "トーン式", kQuickPulse, "ダイアル式", 64);
  Choice(t, 11, "６．モデムの繋がっている通信ポートは？", kQuickCom1, "COM1", kQuickCom2, "COM2", 64);
  Choice(t, 13, "７．内線等をご利用で０発信が必要ですか？", kQuickOutsideYes, "はい", kQuickOutsideNo, "いいえ", 64);
  Question(t, 15, kQuickModemCommand, "８．モデムコマンドが必要でしたら入力して下さい", 160);
  Choice(t, 17, "９．お使いのパソコンの種類は？", kQuickDesktop, "ディスクトップ(1024×768以上)", kQuickNotebook,
         "ノート型(800×600以下)", 136);
  t.controls.push_back({-1, TControlKind::Static, "修正は、メインウィンドウの中の[セットアップ]で行います",
                        {8, 152, 272, 160}, 0});
  t.controls.push_back({owl::IDOK, TControlKind::DefButton, "次へ(&N)", {124, 164, 180, 172}, kTab | owl::CS_GROUP});
  t.controls.push_back({owl::IDCANCEL, TControlKind::Button, "戻る(&Q)", {188, 164, 244, 172}, kTab});
  return t;
}

}  // namespace

void AddFirstSetupTemplates(TTemplateRegistry& registry) {
  registry.AddFamily(kSelectSetupFamily, kSelectSetupFamily, SelectSetup());
  registry.AddFamily(kQuickSetupFamily, kQuickSetupFamily, QuickSetup());
}

}  // namespace res
