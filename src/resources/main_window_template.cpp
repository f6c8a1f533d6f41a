// Layout of the main window (family DIALOG_1), the placeholder window and the main menu.
#include "resources/main_window_template.h"

#include <string>
#include <utility>
#include <vector>

namespace res {

using owl::TControlKind;
using owl::TMenuItem;

namespace {

// Registers the main window, a placeholder window and the main menu. RightColumn stacks the
// buttons and radio buttons beside the list, while Item and Popup build the menu tree from titles
// and command numbers. Window and menu are registered by two separate functions, and neither
// layout refers to the other. Row numbers, group flags and month commands depend on their order,
// so insertions need care.
constexpr unsigned kTab = owl::CS_TABSTOP;

// The column of buttons, radios and toggles right of the list, below the picture area: one row of
// 8 units each.
owl::TControlTemplate RightColumn(int row, int id, TControlKind kind, std::string text, unsigned style = kTab) {
  // Rows are 8 units high and touch one another: row 0 starts at 50, level with the list, and row
  // 18 spans 194 to 202. Inserting a row means renumbering those below it. A style passed in
  // replaces the default, so callers must repeat kTab.
  const int top = 50 + row * 8;
  return {id, kind, std::move(text), {244, top, 318, top + 8}, style};
}

// A command entry has no children, and both of its flags start as false.
TMenuItem Item(std::string title, int command) { return TMenuItem{std::move(title), command, false, false, {}}; }
// A popup has command 0, since opening it triggers nothing. It takes a vector, so its entries can
// also be built in a loop, as the months are.
TMenuItem Popup(std::string title, std::vector<TMenuItem> items) {
  return TMenuItem{std::move(title), 0, false, false, std::move(items)};
}

}  // namespace

// CS_GROUP begins a new group at rows 0, 7, 10, 14, 15 and 17, which separates the login, line
// speed and ID choices from one another. The ID pair at rows 15 and 16 has CS_AUTO and switches by
// itself. The radio buttons of rows 7 to 14 lack it, so the window code must set and clear their
// marks.
void AddMainWindowTemplates(TTemplateRegistry& registry) {
  owl::TDialogTemplate main;
  main.caption = "MOKTUR";
  main.width = 320;
  main.height = 230;
  // The list comes first: it has the focus when the window opens.
  main.controls = {
      {kMainList, TControlKind::ListBox, "", {2, 50, 240, 228},
       owl::CS_MULTIPLE | owl::CS_NOTIFY | owl::CS_VSCROLL | kTab},
      {kModeButton1, TControlKind::Button, "リスト更新(&1)", {2, 36, 62, 46}, kTab},
      {kModeButton2, TControlKind::Button, "未読(&2)", {64, 36, 124, 46}, kTab},
      {kModeButton3, TControlKind::Button, "最新(&3)", {126, 36, 186, 46}, kTab},
      {kModeButton4, TControlKind::Button, "全部(&4)", {188, 36, 248, 46}, kTab},
      {kModeButton5, TControlKind::Button, "ライブラリ(&5)", {250, 36, 310, 46}, kTab},
      {kStatusLine, TControlKind::Static, "巡回モードです", {2, 12, 282, 20}, 0},
      RightColumn(0, kTopButton, TControlKind::Button, "TOP(&T)", kTab | owl::CS_GROUP),
      RightColumn(1, kPatrolButton, TControlKind::Button, "巡回(&A)"),
      RightColumn(2, kBrowseButton, TControlKind::Button, "閲覧(&B)"),
      RightColumn(3, kSetupModeButton, TControlKind::Button, "設定(&S)"),
      RightColumn(4, kMailButton, TControlKind::Button, "メール(&M)"),
      RightColumn(5, kSupplementButton, TControlKind::Button, "LIB補足(&L)"),
      RightColumn(6, kMokButton, TControlKind::Button, "ＭＯＫ(&P)"),
      RightColumn(7, kLoginOnlyRadio, TControlKind::RadioButton, "LOGINのみ", kTab | owl::CS_GROUP),
      RightColumn(8, kNoLogoutRadio, TControlKind::RadioButton, "LOGOUTせず"),
      RightColumn(9, kNormalRadio, TControlKind::RadioButton, "通常巡回"),
      RightColumn(10, kTcpIpRadio, TControlKind::RadioButton, "TCP/IP", kTab | owl::CS_GROUP),
      RightColumn(11, kHighSpeedRadio, TControlKind::RadioButton, "高速回線"),
      RightColumn(12, kMidSpeedRadio, TControlKind::RadioButton, "中速回線"),
      RightColumn(13, kLowSpeedRadio, TControlKind::RadioButton, "低速回線"),
      RightColumn(14, kMokToggle, TControlKind::RadioButton, "MOK処理", kTab | owl::CS_GROUP),
      RightColumn(15, kPersonalIdRadio, TControlKind::RadioButton, "個人ID", kTab | owl::CS_GROUP | owl::CS_AUTO),
      RightColumn(16, kBusinessIdRadio, TControlKind::RadioButton, "業務ID", kTab | owl::CS_AUTO),
      RightColumn(17, kIdSelButton, TControlKind::Button, "&ID SEL", kTab | owl::CS_GROUP),
      RightColumn(18, kSetupButton, TControlKind::Button, "S&ETUP"),
  };
  // Family and resource number differ: the window is DIALOG_1 by name but 3 by number.
  registry.AddFamily(1, 3, std::move(main));

  // The placeholder sets its name itself, unlike the main window, which gets its name from the
  // family number. Its one button is both the default button and IDCANCEL, so Enter and Escape
  // both lead to closing.
  owl::TDialogTemplate placeholder;
  placeholder.name = kPlaceholderTemplate;
  placeholder.caption = "MOKTUR";
  placeholder.width = 200;
  placeholder.height = 60;
  placeholder.controls = {
      {-1, TControlKind::Static, "この画面は準備中です。", {8, 12, 192, 22}, 0},
      {owl::IDCANCEL, TControlKind::DefButton, "閉じる(&C)", {140, 40, 192, 52}, kTab},
  };
  // AddSingle registers the template under the name set above, with no family number.
  registry.AddSingle(std::move(placeholder));
}

void AddMainMenu(TTemplateRegistry& registry) {
  // The latest log comes before the twelve months and has its own command, outside the run of
  // month numbers.
  std::vector<TMenuItem> months = {Item("&N:最新ログ", kCmLatestLog)};
  // Access keys are a single character, so months 10 to 12 continue with A, B and C after 1 to 9.
  const char* const monthLabels[] = {"&1:１月", "&2:２月", "&3:３月",  "&4:４月",   "&5:５月",   "&6:６月",
                                     "&7:７月", "&8:８月", "&9:９月", "&A:１０月", "&B:１１月", "&C:１２月"};
  // The twelve commands from kCmFirstMonth on must stay reserved for this list. January is
  // kCmFirstMonth, December kCmFirstMonth + 11, and subtracting the base gives a month index from
  // 0 to 11.
  for (int k = 0; k < 12; ++k) months.push_back(Item(monthLabels[k], kCmFirstMonth + k));

  // The months have to be complete before this point, as the list is moved into its popup and is
  // not usable afterwards. Command numbers follow neither the menu order nor the template numbers:
  // the file finder is command 325 but template family 41. A number must therefore be kept when an
  // entry moves to another place.
  owl::TMenu menu({
      Popup("&F:ログ処理",
            {Item("&N:生ログ取得", 369), Item("&L:過去ログ", 342), Item("&M:ログ結合", 359),
             Item("&D:メールログ分割", 368), Item("&A:ログの圧縮", 302), Item("&C:Varnocログ変換", 311),
             Item("", 0), Item("&X:終了", kCmExit)}),
      Popup("&L:ログ切替", std::move(months)),
      Popup("&S:サービス",
            {Item("&F:ファイルファインダー", 325), Item("&S:シェアウェア送金", 312),
             Popup("&A:アクセスギフト...", {Item("&A:贈呈", 316), Item("&R:受領", 366)}),
             Item("&P:プロフィール登録", 314), Item("&O:今週のお知らせ", 318), Item("&K:掲示板", 333),
             Item("&E:特設掲示板", 334), Item("&T:Telnet接続", 303), Item("&H:パスワード変更", 307),
             Item("&N:ハンドル名変更", 324), Item("&M:未読位置変更", 361), Item("&Q:フォーラム退会", 371),
             Item("&G:お知らせ", 365), Item("&W:マクロ実行予約", 376), Item("&Y:入金チェック", 356),
             Popup("&Z:不在通知...", {Item("&S:設定", 319), Item("&F:解除", 320)})}),
      Popup("&T:ツール",
            {Item("&I:ＩＤ検索", 326), Item("&L:ライブラリ検索", 338), Item("&G:フォーラムグループ", 374),
             Item("&O:フォーラム並べ替え", 327),
             Popup("&J:巡回リスト並べ替え...",
                   {Item("&1:巡回１", 328), Item("&2:巡回２", 329), Item("&3:巡回３", 330), Item("&4:巡回４", 331)}),
             Item("&R:フォーラム名変更", 335), Item("&T:タイトルエージェント", kCmTitleAgent),
             Item("&G:外部スクリプト", 317), Item("&B:Bookmarkリンク", 367)}),
      Popup("&R:記録",
            {Item("&T:TITLE MOK", 315), Item("&E:エラーログ", 336), Item("&S:巡回内容", 337),
             Item("&O:ｵﾍﾟﾚｰｼｮﾝﾛｸﾞ", 341), Item("&P:通話記録", 357), Item("&G:アクセス時間合計", 370),
             Item("&C:MOKチェック", 373), Item("&L:LINKファイル", 375), Item("&M:短文", 364)}),
      Popup("&H:ヘルプ", {Item("&H:ヘルプ", 305), Item("&A:MOKTURについて", 304)}),
  });
  registry.AddMenu("MAINMENU", std::move(menu));
}

}  // namespace res
