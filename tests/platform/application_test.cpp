/*
 * Drives the application object through a headless platform: tests queue display events or set
 * handlers, pump messages or run the loop, then look at the terminated, closed and error flags.
 * Closing passes through the main form's query, while exceptions go to the application's handler
 * or, without one, to stderr.
 */
#include "platform/application.h"

#include <gtest/gtest.h>

#include "platform/exceptions.h"
#include "platform/headless/headless_platform.h"

namespace golvin {
namespace {

// Members are built in this order and destroyed in reverse: the application refers to the platform
// and the form is built on the application, so reordering them would break construction.
struct ApplicationFixture : ::testing::Test {
  std::unique_ptr<HeadlessPlatform> platform = CreateHeadlessPlatform();
  TApplication application{*platform};
  TForm form{application};
  void SetUp() override { application.MainForm = &form; }
};

TEST(ApplicationTest, CloseRequestsReachTheMainFormAndEndTheApplication) {
  enum Request { CloseBox, AltF4, Posted };
  for (Request request : {CloseBox, AltF4, Posted}) {
    auto platform = CreateHeadlessPlatform();
    TApplication application(*platform);
    TForm form(application);
    application.MainForm = &form;
    int queries = 0;
    // The first request is refused: the program keeps running.
    form.OnCloseQuery = [&](bool& canClose) { canClose = ++queries > 1; };
    auto send = [&] {
      if (request == CloseBox) platform->RecordingDisplay().QueueClose();
      if (request == AltF4) platform->RecordingDisplay().QueueKeyDown(vk::F4, true);
      if (request == Posted) application.PostClose();
    };
    send();
    application.ProcessMessages();
    EXPECT_FALSE(application.Terminated()) << request;
    EXPECT_FALSE(form.Closed()) << request;
    send();
    application.ProcessMessages();
    EXPECT_TRUE(application.Terminated()) << request;
    EXPECT_TRUE(form.Closed()) << request;
    // Two requests must give exactly two queries, so no route may ask the form twice for one
    // request.
    EXPECT_EQ(queries, 2) << request;
  }
}

TEST_F(ApplicationFixture, F4WithoutAltIsOnlyAKey) {
  std::vector<int> keys;
  form.OnKeyDown = [&](int key, bool) { keys.push_back(key); };
  platform->RecordingDisplay().QueueKeyDown(vk::F4, false);
  application.ProcessMessages();
  EXPECT_EQ(keys, std::vector<int>{vk::F4});
  EXPECT_FALSE(application.Terminated());
}

TEST_F(ApplicationFixture, RunCallsTheIdleHandlerUntilTerminatedAndHandsOnErrors) {
  int idle = 0;
  std::vector<std::string> handled;
  application.OnException = [&](std::exception_ptr e) {
    try {
      std::rethrow_exception(e);
    } catch (const std::exception& x) {
      handled.push_back(x.what());
    }
  };
  // The count rises before either throw, so a failing pass is not repeated. Passes 2 and 3 throw,
  // 4 shows that the loop survived both, and 5 ends it.
  application.OnIdle = [&](bool& done) {
    done = false;
    ++idle;
    if (idle == 2) throw EAbort();                     // silent
    if (idle == 3) throw Exception("broken");          // handed on
    if (idle == 5) application.Terminate();
  };
  application.Run();
  EXPECT_EQ(idle, 5);
  EXPECT_EQ(handled, std::vector<std::string>{"broken"});
  // The error counts as reported even though a handler took it and the loop went on.
  EXPECT_TRUE(application.ErrorReported());
}

TEST_F(ApplicationFixture, WithoutAHandlerAnErrorEndsTheApplicationWithItsMessageOnStderr) {
  ::testing::internal::CaptureStderr();
  // Game texts are CP932, and a carriage return breaks the line as in a message box.
  application.HandleException(std::make_exception_ptr(Exception("\x83\x65\x83\x58\x83\x67\r(2)")));
  // The six leading bytes become three characters, the carriage return becomes a newline, and one
  // more newline closes the message.
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "テスト\n(2)\n");
  EXPECT_TRUE(application.ErrorReported());
  EXPECT_TRUE(application.Terminated());
}

TEST_F(ApplicationFixture, AnAbortAloneReportsNoError) {
  // No handler is set here either, yet unlike an ordinary exception an abort leaves the
  // application running.
  application.HandleException(std::make_exception_ptr(EAbort()));
  EXPECT_FALSE(application.ErrorReported());
  EXPECT_FALSE(application.Terminated());
}

}  // namespace
}  // namespace golvin
