/*
 * Defines the message and label texts once, as a macro list that is expanded wherever a table of
 * them is needed. The TextId enum below and the UTF-8 array behind Text and TextUtf8 both come
 * from that list, so an id is also the index of its text. Callers pass a TextId and get a
 * reference to a stored string, and those with placeholders fill them in afterwards.
 */
#pragma once
// The program's own texts. Each is written here as UTF-8 and handed out as CP932 bytes, converted
// once on first use. Add a text by adding one line to GOLVIN_TEXTS.
#include <string>

namespace golvin {

// X receives the identifier and the UTF-8 literal of each entry. Every line but the last needs its
// closing backslash, and a // comment cannot stand in between, since the backslash would carry it
// on over the following entries. Placeholders belong to the code that fills them:
// FileOpenErrorText replaces the first "%s" of FileOpenError with the path, and leaves the text as
// it is when there is none. LevelUpLine takes a string, a number and a string in that order, with
// the number between two bytes of value 1.
#define GOLVIN_TEXTS(X)                                                  \
  X(StreamReadError, "ストリームからの読み込みエラー")                   \
  X(InvalidSignature, "無効なシグネチャです。")                          \
  X(FileOpenError, "ファイル %s は開けません")                           \
  X(InvalidSwitch, "無効なスイッチが指定されました。")                   \
  X(InvalidVariable, "無効な変数が指定されました。")                     \
  X(InvalidImageFormat, "画像フォーマットが不正です")                   \
  X(EmptyBitmap, "ビットマップが空です")                                 \
  X(InvalidPng, "Invalid PNG Image")                                     \
  X(UnsupportedPng, "Unsupported PNG Image")                             \
  X(InvalidXyz, "Invalid XYZ Image")                                     \
  X(ZlibError, "Zlib Error")                                             \
  X(NoTimer, "タイマーを取得できません")                                 \
  X(OutOfMemory, "メモリが足りません")                                   \
  X(PackageMissingNewer, "Mireldaのランタイムパッケージがセットアップされていません。") \
  X(PackageMissingOlder, "Sorelanのランタイムパッケージがセットアップされていません。") \
  X(InvalidEventPage, "無効なイベントページが指定されました。")           \
  X(InvalidEvent, "無効なイベントが指定されました。")                     \
  X(InvalidMonGroup, "無効な敵グループが指定されました。")                \
  X(InvalidGround, "無効な地形が指定されました。")                        \
  X(InvalidAttrib, "無効な属性が指定されました。")                        \
  X(InvalidStatus, "無効な状態が指定されました。")                        \
  X(InvalidAnimation, "無効な戦闘アニメが指定されました。")               \
  X(InvalidChipSet, "無効なチップセットが指定されました。")               \
  X(InvalidCommonEvent, "無効なコモンイベントが指定されました。")         \
  X(InvalidItem, "無効なアイテムが指定されました。")                      \
  X(InvalidBattleCommand, "無効な戦闘コマンドが指定されました。")         \
  X(InvalidCBAData, "無効な CBAData が指定されました。")                  \
  X(InvalidSkill, "無効な特殊技能が指定されました。")                     \
  X(InvalidJob, "無効な職業が指定されました。")                           \
  X(InvalidMonster, "無効な敵キャラが指定されました。")                   \
  X(InvalidBattleMyChar, "無効な battle my char. が指定されました。")     \
  X(InvalidCBAWeapon, "無効な CBAWeapon が指定されました。")              \
  X(InvalidPlayer, "無効な主人公が指定されました。")                      \
  X(InvalidMap, "無効なマップが指定されました。")                         \
  X(EventCallLimit, "イベントの呼び出しが上限を超えました。")            \
  X(PoseStanding, "基本動作(待機)")                                       \
  X(PoseRightAttack, "右手攻撃")                                          \
  X(PoseLeftAttack, "左手攻撃")                                           \
  X(PoseSkill, "特殊技能")                                                \
  X(PoseDead, "死亡")                                                     \
  X(PoseDamage, "ダメージ")                                               \
  X(PoseBadState, "状態異常")                                             \
  X(PoseDefend, "防御")                                                   \
  X(PoseWalkLeft, "歩き(左)")                                             \
  X(PoseWalkRight, "歩き(右)")                                            \
  X(PoseVictory, "勝利")                                                  \
  X(PoseItem, "アイテム")                                                \
  X(LevelUpLine, "%sは%s\001%d\001%s")

// Values count up from 0 in list order: StreamReadError is 0, InvalidSignature 1, FileOpenError 2.
// Inserting or moving an entry renumbers those after it, which the table follows because it
// expands the same list. Count has to stay last, where it equals the number of texts; it has no
// text itself.
enum class TextId {
#define GOLVIN_TEXT_ID(name, utf8) name,
  GOLVIN_TEXTS(GOLVIN_TEXT_ID)
#undef GOLVIN_TEXT_ID
      Count
};

// The text as CP932 bytes.
const std::string& Text(TextId id);
// The text as written in the source (UTF-8), for tool output.
const char* TextUtf8(TextId id);

}  // namespace golvin
