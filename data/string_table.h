#pragma once
// The program's own texts. Each is written here as UTF-8 and handed out as CP932 bytes, converted
// once on first use. Add a text by adding one line to GOLVIN_TEXTS.
#include <string>

namespace golvin {

#define GOLVIN_TEXTS(X)                                                  \
  X(StreamReadError, "ストリームからの読み込みエラー")                   \
  X(InvalidSignature, "無効なシグネチャです。")                          \
  X(FileOpenError, "ファイル %s は開けません")                           \
  X(InvalidSwitch, "無効なスイッチが指定されました。")                   \
  X(InvalidVariable, "無効な変数が指定されました。")                     \
  X(InvalidImageFormat, "画像フォーマットが不正です")                   \
  X(EmptyBitmap, "ビットマップが空です")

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
