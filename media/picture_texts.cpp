/*
 * Fetches the picture readers' messages from the string table by id and keeps no text of its own.
 */
#include "media/picture_texts.h"

#include "data/string_table.h"

namespace golvin {

const std::string& FormatErrorText() { return Text(TextId::InvalidImageFormat); }
const std::string& EmptyBitmapText() { return Text(TextId::EmptyBitmap); }
const std::string& StreamReadErrorText() { return Text(TextId::StreamReadError); }

}  // namespace golvin
