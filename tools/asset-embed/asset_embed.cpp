// Turns our own pictures, drawn as text in assets/, into XYZ data compiled into the programs.
//
//   golvin_asset_embed OUT.cpp NAME=FILE...
//
// A picture file holds, one per line ("#" starts a comment line):
//   size W H             the picture's size
//   scale N              every character of the map stands for N x N pixels (default 1)
//   base FILE            start from another picture file (its size, colours and pixels)
//   colour C I R G B     character C is palette index I with colour (R, G, B); "." is index 0
//   pixels               followed by H / N lines of W / N characters
//   cell W H COLUMNS     glyph cells of W x H, COLUMNS to a row
//   glyph L              followed by one cell of lines; letter L is cell 0-25 ("A"-"Z") or
//                        26-51 ("a"-"z")
// For each NAME the output defines kAssetNAME (the bytes) and kAssetNAMESize in namespace golvin.
#include <zlib.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct Picture {
  int width = 0, height = 0, scale = 1;
  int cellWidth = 0, cellHeight = 0, cellColumns = 0;
  std::map<char, int> index{{'.', 0}};
  uint8_t palette[768] = {};
  std::vector<uint8_t> pixels;
};

[[noreturn]] void Fail(const std::string& where, const std::string& what) {
  std::fprintf(stderr, "%s: %s\n", where.c_str(), what.c_str());
  std::exit(1);
}

void Paint(Picture& p, const std::string& where, int x0, int y0, const std::string& line, int scale) {
  for (size_t c = 0; c < line.size(); ++c) {
    auto found = p.index.find(line[c]);
    if (found == p.index.end()) Fail(where, std::string("unknown colour character '") + line[c] + "'");
    for (int dy = 0; dy < scale; ++dy) {
      for (int dx = 0; dx < scale; ++dx) {
        const int x = x0 + static_cast<int>(c) * scale + dx, y = y0 + dy;
        if (x < 0 || y < 0 || x >= p.width || y >= p.height) Fail(where, "outside the picture");
        p.pixels[static_cast<size_t>(y) * p.width + x] = static_cast<uint8_t>(found->second);
      }
    }
  }
}

void Parse(const std::filesystem::path& path, Picture& p) {
  std::ifstream in(path);
  if (!in) Fail(path.string(), "cannot be read");
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  for (size_t n = 0; n < lines.size(); ++n) {
    const std::string where = path.string() + ":" + std::to_string(n + 1);
    const std::string& line = lines[n];
    if (line.empty() || line[0] == '#') continue;
    std::istringstream words(line);
    std::string word;
    words >> word;
    auto rows = [&](int count, int width, int x0, int y0, int scale) {
      for (int r = 0; r < count; ++r) {
        if (++n >= lines.size()) Fail(where, "too few lines");
        if (static_cast<int>(lines[n].size()) != width) {
          Fail(path.string() + ":" + std::to_string(n + 1), "line of the wrong length");
        }
        Paint(p, path.string() + ":" + std::to_string(n + 1), x0, y0 + r * scale, lines[n], scale);
      }
    };
    if (word == "size") {
      words >> p.width >> p.height;
      if (p.width <= 0 || p.height <= 0 || p.width > 0xFFFF || p.height > 0xFFFF) Fail(where, "bad size");
      p.pixels.assign(static_cast<size_t>(p.width) * p.height, 0);
    } else if (word == "scale") {
      words >> p.scale;
      if (p.scale <= 0) Fail(where, "bad scale");
    } else if (word == "base") {
      std::string other;
      words >> other;
      Parse(path.parent_path() / other, p);
    } else if (word == "colour") {
      std::string c;
      int i, r, g, b;
      if (!(words >> c >> i >> r >> g >> b) || c.size() != 1 || i < 0 || i > 255) Fail(where, "bad colour");
      p.index[c[0]] = i;
      p.palette[3 * i] = static_cast<uint8_t>(r);
      p.palette[3 * i + 1] = static_cast<uint8_t>(g);
      p.palette[3 * i + 2] = static_cast<uint8_t>(b);
    } else if (word == "pixels") {
      if (p.width % p.scale || p.height % p.scale) Fail(where, "size not a multiple of the scale");
      rows(p.height / p.scale, p.width / p.scale, 0, 0, p.scale);
    } else if (word == "cell") {
      words >> p.cellWidth >> p.cellHeight >> p.cellColumns;
      if (p.cellWidth <= 0 || p.cellHeight <= 0 || p.cellColumns <= 0) Fail(where, "bad cell");
    } else if (word == "glyph") {
      std::string letter;
      words >> letter;
      if (letter.size() != 1 || p.cellColumns == 0) Fail(where, "bad glyph");
      const char l = letter[0];
      int cell;
      if (l >= 'A' && l <= 'Z') {
        cell = l - 'A';
      } else if (l >= 'a' && l <= 'z') {
        cell = 26 + l - 'a';
      } else {
        Fail(where, "a glyph is named by a letter");
      }
      rows(p.cellHeight, p.cellWidth, (cell % p.cellColumns) * p.cellWidth,
           (cell / p.cellColumns) * p.cellHeight, 1);
    } else {
      Fail(where, "unknown line");
    }
  }
}

std::vector<uint8_t> ToXyz(const Picture& p) {
  std::vector<uint8_t> content(p.palette, p.palette + 768);
  content.insert(content.end(), p.pixels.begin(), p.pixels.end());
  uLongf size = compressBound(content.size());
  std::vector<uint8_t> packed(size);
  if (compress2(packed.data(), &size, content.data(), content.size(), Z_BEST_COMPRESSION) != Z_OK) {
    Fail("zlib", "compression failed");
  }
  std::vector<uint8_t> out{'X', 'Y', 'Z', '1', static_cast<uint8_t>(p.width),
                           static_cast<uint8_t>(p.width >> 8), static_cast<uint8_t>(p.height),
                           static_cast<uint8_t>(p.height >> 8)};
  out.insert(out.end(), packed.begin(), packed.begin() + static_cast<ptrdiff_t>(size));
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: golvin_asset_embed OUT.cpp NAME=FILE...\n");
    return 2;
  }
  std::ostringstream out;
  out << "// Made by golvin_asset_embed from the drawings in assets/; do not edit.\n"
         "#include <cstddef>\n#include <cstdint>\n\nnamespace golvin {\n";
  for (int a = 2; a < argc; ++a) {
    const std::string arg = argv[a];
    const size_t eq = arg.find('=');
    if (eq == std::string::npos) Fail(arg, "expected NAME=FILE");
    Picture picture;
    Parse(arg.substr(eq + 1), picture);
    if (picture.pixels.empty()) Fail(arg, "no size");
    const std::vector<uint8_t> xyz = ToXyz(picture);
    const std::string name = arg.substr(0, eq);
    out << "\nextern const uint8_t kAsset" << name << "[];\nconst uint8_t kAsset" << name << "[] = {";
    for (size_t i = 0; i < xyz.size(); ++i) out << (i % 16 ? " " : "\n   ") << int{xyz[i]} << ",";
    out << "\n};\nextern const size_t kAsset" << name << "Size;\nconst size_t kAsset" << name
        << "Size = " << xyz.size() << ";\n";
  }
  out << "\n}  // namespace golvin\n";
  std::ofstream file(argv[1], std::ios::binary);
  file << out.str();
  if (!file) Fail(argv[1], "cannot be written");
  return 0;
}
