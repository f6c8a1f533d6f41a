// Layouts of the library dialogs of the main menu and the timer.
#include "resources/library_dialog_templates.h"

#include <string>
#include <utility>
#include <vector>

namespace res {

using owl::TControlKind;
using namespace libdlg;

namespace {

// Builds the layout descriptions of the library's dialogs and hands them to the template registry;
// no window is created here. Label, Edit, List, Check and Button turn a position and a text into a
// control record, Dialog wraps such records with a size and a bottom button row, and Add registers
// the result under 7000 plus its family number. Rectangles are left, top, right, bottom. The ids
// of libdlg are reused from dialog to dialog, so kList can be a list, an edit field or a check
// box; an id identifies a control only together with its dialog.
constexpr unsigned kTab = owl::CS_TABSTOP;

// A label takes no tab stop, and its id stays -1 unless the text is to be replaced at run time;
// such labels start empty and carry kStatus, kPrompt or another id to be found by.
owl::TControlTemplate Label(std::string text, int left, int top, int right, int id = -1) {
  return {id, TControlKind::Static, std::move(text), {left, top, right, top + 10}, 0};
}
// The height is fixed at 12 units, 2 more than a label. That is why rows place an edit 2 units
// above its caption, as in Convert with 34 against 36, to line up the texts.
owl::TControlTemplate Edit(int id, int left, int top, int right, unsigned style = 0) {
  return {id, TControlKind::Edit, "", {left, top, right, top + 12}, kTab | style};
}
// The extra style decides how the list behaves: CS_MULTIPLE lets several lines be chosen,
// CS_NOTIFY makes the list report to its dialog. Without either it is a plain scrolling list.
owl::TControlTemplate List(int id, int left, int top, int right, int bottom, unsigned style = 0) {
  return {id, TControlKind::ListBox, "", {left, top, right, bottom}, kTab | owl::CS_VSCROLL | style};
}
owl::TControlTemplate Check(int id, std::string text, int left, int top, int right) {
  return {id, TControlKind::CheckBox, std::move(text), {left, top, right, top + 10}, kTab | owl::CS_AUTO};
}
// Buttons are 56 units wide and 14 high whatever their text; Dialog relies on this width when it
// steps from one button to the next.
owl::TControlTemplate Button(int id, std::string text, int left, int top, bool def = false) {
  return {id, def ? TControlKind::DefButton : TControlKind::Button, std::move(text), {left, top, left + 56, top + 14}, kTab};
}

// A dialog `width` x `height` whose bottom row holds OK (with `okText`), cancel and, with `help`,
// the help button.
owl::TDialogTemplate Dialog(std::string caption, int width, int height, std::vector<owl::TControlTemplate> controls,
                            std::string okText, std::string cancelText = "取消(&Q)", bool help = true) {
  // The bottom row is filled from the right edge leftwards, so a button left out makes its
  // neighbours move right instead of leaving a gap. At width 240 with all three, help spans 208 to
  // 234, cancel 146 to 202 and OK 86 to 142.
  owl::TDialogTemplate t;
  t.caption = std::move(caption);
  t.width = width;
  t.height = height;
  // The row starts 20 units above the bottom edge: 14 for the button and 6 of margin. A dialog's
  // own controls must end above height - 20, which is 130 for a height of 150.
  const int row = height - 20;
  int x = width - 6 - 56;
  if (help) {
    // The help button is 26 units wide, not 56, hence it is built by hand. It starts 30 units into
    // the slot so that its right edge still lies 6 units from the border.
    controls.push_back({10, TControlKind::Button, "&?", {x + 30, row, x + 56, row + 14}, kTab});
    x -= 32;
  }
  // An empty text means no button at all, for cancel here and for OK below. The step of 60 is the
  // button width plus a gap of 4.
  if (!cancelText.empty()) {
    controls.push_back(Button(owl::IDCANCEL, std::move(cancelText), x, row));
    x -= 60;
  }
  // OK is the default button of the row. A dialog passing an empty okText therefore gets no
  // default button from here.
  if (!okText.empty()) controls.push_back(Button(owl::IDOK, std::move(okText), x, row, true));
  t.controls = std::move(controls);
  return t;
}

void Add(TTemplateRegistry& r, int family, owl::TDialogTemplate t) {
  // Both the family number and the resource number get the 7000 offset, so kTemplateConvert (20)
  // becomes 7020 and cannot collide with a template numbered 20 or 120.
  r.AddFamily(kLibraryBase + family, kLibraryBase + family, std::move(t));
}

}  // namespace

// The order of controls inside the braces is kept, and Dialog appends the bottom row after them. A
// control added to a dialog needs an id that is still free in that dialog.
void AddLibraryDialogTemplates(TTemplateRegistry& r) {
  Add(r, kTemplateConvert,
      Dialog("Varnocログ変換", 240, 96,
             {Label("変換するログファイル", 6, 6, 120), Edit(kList, 6, 18, 234),
              Label("フォーラムコード", 6, 36, 80), Edit(kField, 84, 34, 150),
              Label("会議室番号", 6, 52, 80), Edit(kField2, 84, 50, 120)},
             "変換(&C)"));
  // The text field is written out as a record because Edit makes single-line fields 12 units high.
  // CS_WANTRETURN lets Enter start a new line in the text instead of pressing the default button.
  Add(r, kTemplateProfile,
      Dialog("プロフィール登録", 240, 140,
             {Label("登録するプロフィール", 6, 6, 160),
              {kList, TControlKind::Edit, "", {6, 18, 234, 112}, kTab | owl::CS_MULTILINE | owl::CS_WANTRETURN | owl::CS_VSCROLL}},
             "予約(&G)"));
  // Caption and prompt are left empty because two different dialogs share this layout and supply
  // their own wording.
  Add(r, kTemplateListAndField,
      Dialog("", 240, 150,
             {Label("", 6, 6, 234, kPrompt), List(kList, 6, 18, 234, 100, owl::CS_NOTIFY), Edit(kField, 6, 106, 120)},
             "予約(&G)"));
  // CS_GROUP on the first radio button opens the group and the second joins it by lacking the
  // flag, so with CS_AUTO choosing one clears the other. Here kField is a second list and kField2
  // a check box.
  Add(r, kTemplateScript,
      Dialog("外部スクリプト", 240, 150,
             {Label("スクリプト", 6, 6, 100), List(kList, 6, 18, 116, 96, owl::CS_NOTIFY),
              Label("ラベル", 122, 6, 234), List(kField, 122, 18, 234, 96),
              Check(kField2, "外部スクリプトを実行する", 6, 100, 160),
              {kField3, TControlKind::RadioButton, "巡回の最初", {6, 112, 80, 122}, kTab | owl::CS_GROUP | owl::CS_AUTO},
              {kOption, TControlKind::RadioButton, "巡回の最後", {84, 112, 160, 122}, kTab | owl::CS_AUTO},
              Button(kOption2, "編集(&E)", 178, 100)},
             "設定(&G)"));
  Add(r, kTemplateWeekNews,
      Dialog("今週のお知らせ", 220, 70, {Label("", 6, 10, 214, kStatus), Button(kField, "表示(&V)", 6, 28)},
             "取得予約(&G)", "閉じる(&Q)"));
  Add(r, kTemplateFileFinder,
      Dialog("ファイルファインダー", 240, 70, {Label("探すキーワード（空白で区切る）", 6, 6, 234), Edit(kList, 6, 18, 234)},
             "予約(&G)"));
  // With okText empty, the one closing button carries IDCANCEL. The search is started by kField2,
  // which is an ordinary button and does not close the row's slot for OK.
  Add(r, kTemplateIdSearch,
      Dialog("ＩＤ検索", 280, 160,
             {Label("検索するＩＤ", 6, 8, 60), Edit(kList, 64, 6, 160), Button(kField2, "検索(&F)", 166, 5),
              List(kField, 6, 24, 274, 118), Label("", 6, 122, 274, kStatus)},
             "", "閉じる(&Q)"));
  Add(r, kTemplateTopic,
      Dialog("特設掲示板", 240, 70, {Label("読む特設掲示板の番号（空白で区切る）", 6, 6, 234), Edit(kList, 6, 18, 234)},
             "予約(&G)"));
  Add(r, kTemplateTelnet,
      Dialog("Telnet接続", 240, 80,
             {Label("ホスト名", 6, 8, 60), Edit(kList, 64, 6, 234), Label("ポート", 6, 26, 60), Edit(kField, 64, 24, 110)},
             "予約(&G)"));
  Add(r, kTemplateLibSearch,
      Dialog("ライブラリ検索", 280, 160,
             {Label("キーワード", 6, 8, 60), Edit(kList, 64, 6, 160), Button(kField2, "検索(&F)", 166, 5),
              List(kField, 6, 24, 274, 118), Label("", 6, 122, 274, kStatus)},
             "", "閉じる(&Q)"));
  Add(r, kTemplateOldLog,
      Dialog("過去ログ", 260, 170,
             {Label("ログ切替メニューの月", 6, 6, 160), List(kList, 6, 18, 254, 100, owl::CS_NOTIFY),
              Label("名前", 6, 106, 40), Edit(kField, 44, 104, 120), Label("場所", 6, 122, 40), Edit(kField2, 44, 120, 254),
              Button(kField3, "変更(&C)", 198, 134)},
             "設定(&G)"));
  Add(r, kTemplateHandle,
      Dialog("ハンドル名変更", 240, 150,
             {List(kList, 6, 6, 234, 88, owl::CS_NOTIFY), Label("フォーラム", 6, 94, 60), Edit(kField, 64, 92, 140),
              Label("ハンドル名", 6, 110, 60), Edit(kField2, 64, 108, 234)},
             "予約(&G)"));
  // One caption covers three fields, each 60 units wide with gaps of 10.
  Add(r, kTemplateCheckShare,
      Dialog("入金チェック", 220, 100,
             {Label("シェアウェア番号", 6, 6, 120), Edit(kList, 6, 18, 66), Edit(kField, 76, 18, 136), Edit(kField2, 146, 18, 206),
              Check(kField3, "巡回のたびに確認する", 6, 38, 160)},
             "予約(&G)"));
  Add(r, kTemplateMerge,
      Dialog("ログ結合", 260, 170,
             {Label("結合するログのディレクトリ", 6, 6, 160), Edit(kList, 6, 18, 196), Button(kField2, "表示(&L)", 200, 17),
              List(kField, 6, 36, 254, 122, owl::CS_MULTIPLE), Check(kField3, "結合後に消去する", 6, 128, 160)},
             "結合(&M)"));
  Add(r, kTemplateDividedForum,
      Dialog("分割フォーラム登録", 240, 80,
             {Label("分割されたフォーラムのコード（空白で区切る）", 6, 6, 234), Edit(kList, 6, 18, 234)}, "登録(&G)"));
  Add(r, kTemplateBookmark,
      Dialog("Bookmarkリンク", 260, 150, {Label("", 6, 6, 254, kStatus), List(kList, 6, 18, 254, 120, owl::CS_MULTIPLE)},
             "リンクへ(&L)"));
  Add(r, kTemplateForumAnn,
      Dialog("お知らせ", 240, 150,
             {Label("お知らせを読むフォーラム", 6, 6, 234), List(kList, 6, 18, 234, 120, owl::CS_MULTIPLE)}, "予約(&G)"));
  // Here kList and kField are check boxes, so code that treats kList as a list must not be shared
  // with this dialog.
  Add(r, kTemplateCutMail,
      Dialog("メールログ分割", 240, 80,
             {Check(kList, "グループ外のメールも分ける", 6, 8, 200), Check(kField, "分けた後メールログを空にする", 6, 22, 200),
              Label("", 6, 38, 234, kStatus)},
             "分割(&S)", "閉じる(&Q)"));
  // The closing text is passed as okText and the cancel text is empty, so this dialog closes
  // through IDOK, the opposite of the ID search.
  Add(r, kTemplatePhoneLog,
      Dialog("アクセス時間合計", 240, 150, {List(kList, 6, 6, 234, 110), Label("", 6, 114, 234, kStatus)}, "閉じる(&Q)", ""));
  Add(r, kTemplateForumGroup,
      Dialog("フォーラムグループ", 300, 180,
             {Label("フォーラム", 6, 6, 100), List(kList, 6, 18, 150, 150, owl::CS_MULTIPLE),
              Label("グループ", 156, 6, 294), List(kField, 156, 18, 294, 100, owl::CS_NOTIFY),
              Edit(kField2, 156, 104, 294), Button(kField3, "名前変更(&R)", 156, 120), Button(kOption, "グループへ(&A)", 156, 136),
              Button(kOption2, "外す(&D)", 216, 136)},
             "設定(&G)"));
  Add(r, kTemplateMacroList,
      Dialog("マクロ実行予約", 220, 140, {Label("マクロファイル", 6, 6, 160), List(kList, 6, 18, 214, 100), Button(kField, "編集(&E)", 6, 104)},
             "選択(&S)"));

  owl::TDialogTemplate about =
      Dialog("MOKTURについて", 240, 90,
             {Label("", 6, 8, 234, kList), Label("", 6, 22, 234, kField), Label("", 6, 36, 234, kField2),
              Label("", 6, 50, 234, kField3)},
             "OK", "", false);
  // The first argument stays 6, without the 7000 offset that Add would give it, because the menu
  // opens this family by the name DIALOG_6. The resource number is still 7006.
  r.AddFamily(6, kLibraryBase + 6, std::move(about));
  owl::TDialogTemplate archive =
      Dialog("ログの圧縮", 260, 170,
             {Label("圧縮するフォーラム", 6, 6, 160), List(kList, 6, 18, 254, 112, owl::CS_MULTIPLE),
              Label("圧縮ファイル", 6, 118, 60), Edit(kField, 64, 116, 254), Check(kField2, "圧縮後に消去する", 6, 134, 160)},
             "圧縮(&A)");
  // Registered directly for the same reason: the name must be DIALOG_15, while the number is 7015.
  r.AddFamily(15, kLibraryBase + 15, std::move(archive));
}

}  // namespace res
