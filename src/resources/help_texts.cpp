// Short help for each window that has a help button or menu item.
#include "resources/help_texts.h"

namespace res {

// Fills the registry with one help text for each context number. The numbers are literals and have
// to equal those the windows ask with. Adjacent string literals join into a single text, so every
// line but the last needs its own \n, or two sentences run together on screen.
void AddHelpTexts(TTemplateRegistry& registry) {
  registry.AddHelp(1000,
                   "MOKTUR は巡回の計画と、取ったログの閲覧・返信を行います。\n"
                   "巡回モード: コースを選んで巡回します。\n"
                   "閲覧モード: 取ったログを一覧から読みます。\n"
                   "設定モード: コースと巡回先を設定します。");
  registry.AddHelp(3007,
                   "タイマー設定: 指定した時刻に自動で巡回します。\n"
                   "「MOK処理オフ」にすると、MOKファイルを分けずに巡回します。");
  registry.AddHelp(6000,
                   "メール編集: グループのＩＤを選び、メールや会員情報取得をMOKファイルに予約します。\n"
                   "ＩＤの登録・編集・移動・削除もここで行います。");
  registry.AddHelp(10001,
                   "会議室一覧: 会議室を選ぶとタイトル一覧を開きます。\n"
                   "「発言」を入れて選ぶと、その会議室への発言を予約します。");
  // The limit of 799 rows is plain text here; if the limit in the title list changes, this
  // sentence must be changed by hand.
  registry.AddHelp(10006,
                   "タイトル一覧: 行を選んで記事取得・取消予約・リンク登録ができます。\n"
                   "一度に処理できるのは799行までです。");
  registry.AddHelp(10013,
                   "ライブラリ一覧: ファイルを選んでダウンロードを予約します。\n"
                   "ＣＳＶファイル作成で一覧を保存できます。");
  registry.AddHelp(10018,
                   "ログ一覧: 行を選んで発言を読みます。ツリー・検索・記憶もここから使えます。");
  registry.AddHelp(10025,
                   "発言の表示: 後へ・前へで発言を移ります。\n"
                   "返信・発言・メールはMOKファイルに書き、エディタで開きます。");
  registry.AddHelp(10027,
                   "新着タイトル: タイトルエージェントが見つけた新しいタイトルです。\n"
                   "選んで記事取得を予約できます。");
  // Describes the work of the keyword editor, whose layout is template 90.
  registry.AddHelp(15007,
                   "キーワード設定: フォーラムまたは会議室ごとにキーワードを登録します。\n"
                   "タイトルエージェントは、キーワードを含むタイトルを新着タイトルに集めます。");
}

}  // namespace res
