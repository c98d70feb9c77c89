#include "media/picture_texts.h"

#include "platform/cp932.h"

namespace golvin {

const std::string& FormatErrorText() {
  static const std::string text = Utf8ToCp932("画像フォーマットが不正です");
  return text;
}

const std::string& EmptyBitmapText() {
  static const std::string text = Utf8ToCp932("ビットマップが空です");
  return text;
}

const std::string& StreamReadErrorText() {
  static const std::string text = Utf8ToCp932("ストリームからの読み込みエラー");
  return text;
}

}  // namespace golvin
