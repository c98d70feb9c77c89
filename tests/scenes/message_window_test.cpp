// The message window frame by frame: the text codes, the unit rule and speeds, choices, number
// input, hero avoidance, and how it looks with a face, choices, digits and the arrow.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "game/vyrg_map.h"
#include "game/vyrg_party.h"
#include "game/vyrg_party_info.h"
#include "game/vyrg_script_data.h"
#include "media/multi_input.h"
#include "scenes/main_form.h"
#include "scenes/vyr_message_window.h"
#include "tests/scenes/window_fixture.h"
#include "tests/support/golden_image.h"
#include "tests/support/scoped_global.h"

namespace golvin {
namespace {

using test::WindowFixture;

// Notes every text the window types: "frame:x:text" (colour when not 0 as "/c").
class TypedWindow : public TVyrMessageWindow {
 public:
  void DrawText(int32_t x, int32_t y, const std::string& text, int32_t colour, bool immediate) override {
    std::string note = std::to_string(Frame) + ":" + std::to_string(x) + ":" + text;
    if (colour != 0) note += "/" + std::to_string(colour);
    if (y != 8) note += "@" + std::to_string(y);
    Typed.push_back(note);
    TVyrMessageWindow::DrawText(x, y, text, colour, immediate);
  }
  int32_t Frame = 0;
  std::vector<std::string> Typed;
};

class MessageWindowTest : public WindowFixture {
 protected:
  void SetUp() override {
    Start({});
    GameSystem->MessageAvoidsHero = false;
  }
  // A page opened without the animation, typed for the frames.
  void Type(TypedWindow& w, const std::vector<std::string>& lines, int32_t frames) {
    w.WasOpen = true;
    w.Open();
    for (const std::string& line : lines) w.AddLine(line);
    for (w.Frame = 0; w.Frame < frames; ++w.Frame) w.Update();
  }
};

TEST_F(MessageWindowTest, TypingFrameByFrame) {
  struct Case {
    const char* Name;
    std::string Text;
    std::vector<std::string> Typed;
  };
  // x = 8 + TextX; two single-byte characters a step at speed 1; at speed n > 1 one byte, then
  // n div 2 waiting frames (n - 1 after a code that ends the step).
  const std::vector<Case> cases = {
      {"abc at speed 1", "abc", {"0:8:ab", "1:20:c"}},
      {"abc at speed 4", "\\S[4]abc", {"0:8:a", "3:14:b", "6:20:c"}},
      {"speed 0 is 1", "\\S[0]abcd", {"0:8:ab", "1:20:cd"}},
      {"speed 99 is 20", "\\S[99]ab", {"0:8:a", "11:14:b"}},
      {"colour 25 keeps the colour", "\\C[2]x\\C[25]Hello", {"0:8:x/2", "1:14:He/2", "2:26:ll/2", "3:38:o/2"}},
      {"a symbol pair is one unit; $$ is 6 pixels", "a$$b", {"0:8:a", "1:14:$$", "2:20:b"}},
      // Two bytes at speed 2: 2 x 2 div 2 = 2 waiting frames.
      {"a letter symbol stays whole at any speed", "\\S[2]$ab", {"0:8:$a", "3:20:b"}},
      {"\\\\ types one backslash", "a\\\\b", {"0:8:a", "1:14:\\b"}},
      {"\\_ is a 3-pixel space", "a\\_bc", {"0:8:a\x01", "1:17:bc"}},
      {"a final lone backslash is typed", "ab\\", {"0:8:ab", "1:20:\\"}},
      {"an unknown code is dropped and ends the step", "\\qab", {"1:8:ab"}},
      {"\\. waits 15 frames", "\\.ab", {"16:8:ab"}},
      {"\\| waits 60 frames", "a\\|b", {"0:8:a", "62:14:b"}},
      {"\\> shows the line at once, \\< stops that", "\\>abcdef\\<gh", {"0:8:ab", "0:20:cd", "0:32:ef", "1:44:gh"}},
      {"\\V[3 without ] reads variable 3", "\\V[3", {"0:8:42"}},
      {"[12x] reads 12", "\\V[12x]", {"0:8:7"}},
      {"[] reads -1: speed 1", "\\S[4]\\S[]ab", {"0:8:ab"}},
      {"variables before names", "\\N[\\V[4]]", {"0:8:Al", "1:20:ma"}},
      // 0x95 0x5C is one double-byte character: its trail byte starts no name code.
      {"a trail byte 0x5C is no code", "\x95\\N[1]", {"0:8:\x95\\", "1:20:N[", "2:32:1]"}},
  };
  game->ReloadDataBase([](test::TDatabaseBuilder& db) {
    db.Players([](TVyrPlayer& p) { p.FindOrCreate(1).Name = "Alma"; });
    db.System([](TVyrSystem& s) { s.SystemName = "Skin"; });
  });
  GameSystem->SetVariable(3, 42);
  GameSystem->SetVariable(12, 7);
  GameSystem->SetVariable(4, 1);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    TypedWindow w;
    Type(w, {c.Text}, 80);
    EXPECT_EQ(w.Typed, c.Typed);
  }
}

TEST_F(MessageWindowTest, CharactersBeyondTheLimitAreConsumedUndrawn) {
  // Pairs at speed 1: the pair at TextX 288 (x 296) is the last drawn without a face (limit
  // 298); beside a face on the left the last is at TextX 216 (x 296), limit 226.
  for (bool face : {false, true}) {
    SCOPED_TRACE(face);
    GameSystem->FaceName = face ? "Face" : "";
    GameSystem->MessageFaceOn = true;
    TypedWindow w;
    Type(w, {std::string(54, 'a')}, 40);
    ASSERT_FALSE(w.Typed.empty());
    EXPECT_EQ(w.Typed.back(), face ? "18:296:aa" : "24:296:aa");
    EXPECT_TRUE(w.LineIndex >= w.LineCount());
  }
}

TEST_F(MessageWindowTest, ATestPlayShiftShowsThePageAtOnceButKeyWaitsStay) {
  test::ScopedGlobal play(TestPlayMode, true);
  input.Held = InputShift;
  TypedWindow w;
  Type(w, {"ab\\.cd", "ef\\!gh"}, 3);
  // Frame 0 types the whole page: the codes do not end its steps and "\." does not pause.
  EXPECT_EQ(w.Typed, (std::vector<std::string>{"0:8:ab", "0:20:cd", "0:8:ef@24", "0:20:gh@24"}));
  // "\!" still holds the window until a key.
  EXPECT_TRUE(w.WaitForKey);
  EXPECT_EQ(w.CloseStep, 0);
  input.Pressed = InputDecision;
  w.Update();
  EXPECT_EQ(w.CloseStep, 1);
}

TEST_F(MessageWindowTest, AutoCloseTwoFramesAfterTheLastCharacter) {
  // Frame 0: the code ends the step; frame 1: "ab", the last character, then Wait 1; frame 2:
  // the wait; frame 3: closed.
  TypedWindow w;
  Type(w, {"\\^ab"}, 3);
  EXPECT_TRUE(w.AutoClose);
  EXPECT_EQ(w.Typed, std::vector<std::string>{"1:8:ab"});
  EXPECT_EQ(w.CloseStep, 0);
  w.Update();
  EXPECT_EQ(w.CloseStep, 1);
}

TEST_F(MessageWindowTest, ChoicesCancelAndTheInnsPrice) {
  TVyrgScriptData frame;
  TypedWindow w;
  w.WasOpen = true;
  w.Open();
  w.AddLine("Stay?");
  w.AddChoice("Yes");
  w.AddChoice("No");
  EXPECT_EQ(w.TopMargin, 24);
  w.ChoiceResult = TFrameByte(frame, 0);
  w.CancelBranch = 2;
  w.PriceCheck = true;
  w.Price = 50;
  GamePartyInfo->Gold = 10;
  for (int i = 0; i < 30 && !w.Active; ++i) w.Update();
  ASSERT_TRUE(w.Active);
  input.Pressed = InputDecision;
  w.Update();  // the first choice costs more than the party has: the buzzer, the window stays
  EXPECT_EQ(w.CloseStep, 0);
  EXPECT_EQ(frame.BranchResult(0), 0);
  input.Pressed = InputCancel;
  w.Update();  // cancel answers the second choice
  EXPECT_EQ(frame.BranchResult(0), 1);
  EXPECT_EQ(w.CloseStep, 1);
}

TEST_F(MessageWindowTest, ChoiceCursorBesideAFace) {
  struct Case {
    int32_t Right;
    int32_t Left, End;
  };
  // Width - 100 = 220 wide from 86 (left face) or 14 (right face); the cursor rect reaches 4
  // further each way.
  for (const Case& c : {Case{0, 82, 310}, Case{1, 10, 238}}) {
    GameSystem->FaceName = "Face";
    GameSystem->FaceOnRight = c.Right;
    GameSystem->MessageFaceOn = true;
    TypedWindow w;
    w.WasOpen = true;
    w.Open();
    w.AddChoice("A");
    for (int i = 0; i < 4; ++i) w.Update();
    EXPECT_EQ(w.ItemRect(0).Left, c.Left);
    EXPECT_EQ(w.ItemRect(0).Right, c.End);
  }
}

TEST_F(MessageWindowTest, NumberInputStartsAtZerosAndDigitsTurnRound) {
  TypedWindow w;
  w.WasOpen = true;
  w.Open();
  w.AddLine("How many?");
  w.NumberDigits = 3;
  w.NumberVariable = 5;
  for (int i = 0; i < 30 && !w.Active; ++i) w.Update();
  ASSERT_TRUE(w.Active);
  EXPECT_EQ(w.Columns, 3);
  input.Repeat = InputDown;
  w.Update();
  EXPECT_EQ(w.NumberValue, 900);
  input.Repeat = InputUp;
  w.Update();
  w.Update();
  EXPECT_EQ(w.NumberValue, 100);
  input.Repeat = 0;
  input.Pressed = InputDecision;
  w.Update();
  EXPECT_EQ(GameSystem->GetVariable(5), 100);
  // Over 9 digits give 9.
  TypedWindow big;
  big.WasOpen = true;
  big.Open();
  big.NumberDigits = 12;
  input.Pressed = 0;
  big.Update();
  EXPECT_EQ(big.Columns, 9);
}

TEST_F(MessageWindowTest, HeroAvoidance) {
  struct Case {
    int32_t Option;
    int32_t HeroY;  // tile row: screen y 16 row + 16
    int32_t Position;
  };
  // Top or bottom: y <= 112 bottom, y >= 152 top, between unchanged. Middle: y < 120 bottom,
  // else top.
  const std::vector<Case> cases = {
      {2, 5, 2}, {0, 5, 2}, {2, 9, 0}, {0, 9, 0}, {2, 7, 2}, {0, 7, 0}, {1, 5, 2}, {1, 7, 0},
  };
  GameSystem->MessageAvoidsHero = true;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.Option) + " at row " + std::to_string(c.HeroY));
    GameSystem->MessagePosition = c.Option;
    GameParty->Y = c.HeroY;
    GameMap->ScrollY = 0;
    TypedWindow w;
    w.Open();
    EXPECT_EQ(w.Position, c.Position);
    EXPECT_EQ(w.Y, c.Position * 80);
  }
}

// A 4 x 4 face set: face n a disc in its own colour on index 0 (transparent), with an eye mark
// to the left of centre so that a flipped face shows.
IndexedBitmap FaceSet() {
  IndexedBitmap b;
  b.Width = b.Height = 192;
  b.Pixels.assign(192 * 192, 0);
  for (int n = 0; n < 16; ++n) {
    const int ox = n % 4 * 48, oy = n / 4 * 48;
    for (int y = 0; y < 48; ++y) {
      for (int x = 0; x < 48; ++x) {
        const int dx = x - 24, dy = y - 24;
        uint8_t v = dx * dx + dy * dy < 20 * 20 ? static_cast<uint8_t>(1 + n) : 0;
        if (x >= 12 && x < 20 && y >= 14 && y < 20) v = 30;
        b.Pixels[static_cast<size_t>((oy + y) * 192 + ox + x)] = v;
      }
    }
    b.Palette[static_cast<size_t>(1 + n)] = {static_cast<uint8_t>(60 + 12 * n), 180, static_cast<uint8_t>(240 - 12 * n), 0};
  }
  b.Palette[30] = {20, 20, 20, 0};
  return b;
}

TEST_F(MessageWindowTest, GoldenFacesChoicesDigitsAndArrow) {
  const auto folder = test::BinaryDir() / "test-tmp" / ("window-skin-" + std::to_string(getpid()));
  std::filesystem::create_directories(folder / "FaceSet");
  const std::vector<uint8_t> png = WritePngImage(FaceSet());
  test::WriteFileBytes(folder / "FaceSet" / "Faces.png", std::string(png.begin(), png.end()));
  struct Case {
    const char* Face;  // empty: none
    int32_t Right, Flipped;
    int Choices;
    int32_t Digits;
  };
  const std::vector<Case> cases = {
      {"Faces", 0, 0, 0, 0},  // face left, typed, the arrow
      {"Faces", 1, 0, 0, 0},  // face right
      {"Faces", 0, 1, 0, 0},  // face left, flipped
      {"Faces", 0, 0, 2, 0},  // choices beside the face
      {"", 0, 0, 0, 3},       // number input after one up on the first digit
  };
  std::vector<TNimbraBoard> shots;
  for (const Case& c : cases) {
    GameSystem->FaceName = c.Face;
    GameSystem->FaceIndex = 5;
    GameSystem->FaceOnRight = c.Right;
    GameSystem->FaceFlipped = c.Flipped != 0;
    GameSystem->MessageFaceOn = true;
    GameSystem->LoadFaceSheet();
    GameSystem->MessagePosition = 2;
    TypedWindow w;
    w.WasOpen = true;
    w.Open();
    w.AddLine("\\C[1]Sela:\\C[0] The lantern");
    if (c.Choices == 0) w.AddLine("must burn again.");
    for (int i = 0; i < c.Choices; ++i) w.AddChoice(i == 0 ? "Light it" : "Not yet");
    w.NumberDigits = c.Digits;
    for (int i = 0; i < 40; ++i) w.Update();
    if (c.Digits > 0) {
      input.Repeat = InputUp;
      w.Update();
      input.Repeat = 0;
    }
    // An even number of 20-frame periods after the last typing: the arrow shows.
    w.FrameCounter = 40;
    DrawBackdrop();
    w.Draw();
    shots.push_back(Crop({0, 160, 320, 240}));
  }
  EXPECT_TRUE(test::MatchesGolden(test::Tiled(shots, 1), "scenes/message_window"));
}

TEST_F(MessageWindowTest, GoldenGoldBoxTopAndBottom) {
  // A message at the top puts the box at the bottom right (232, 208); any other at the top right.
  GamePartyInfo->Gold = 1234;
  std::vector<TNimbraBoard> shots;
  for (int32_t position : {0, 2}) {
    GameSystem->MessagePosition = position;
    TypedWindow w;
    w.WasOpen = true;
    w.Open();
    w.AddLine("\\$Your purse.");
    ASSERT_TRUE(w.GoldWindow->IsVisible());
    EXPECT_EQ(w.GoldWindow->X, 232);
    EXPECT_EQ(w.GoldWindow->Y, position == 0 ? 208 : 0);
    for (int i = 0; i < 20; ++i) w.Update();
    DrawBackdrop();
    w.Draw();
    shots.push_back(Crop({0, 0, 320, 240}));
  }
  EXPECT_TRUE(test::MatchesGolden(test::Tiled(shots, 2), "scenes/message_window_gold"));
}

}  // namespace
}  // namespace golvin
