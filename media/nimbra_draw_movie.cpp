// The drawing object's movies: the graph, playing a file in a rectangle of the game picture, and
// the video window that follows the display's mode and zoom.
#include <algorithm>
#include <cstdint>

#include "media/movie_graph.h"
#include "media/nimbra_draw.h"

namespace golvin {

void TNimbraDraw::CreateMovieGraph() {
  if (FilterGraph) return;
  FilterGraph = std::make_unique<TMovieGraph>(*GetPlatform().clock, MovieMixer);
  FilterGraph->OnFrame = [this] { PresentMovie(); };
}

void TNimbraDraw::SetUseMovie(bool value) {
  if (value == useMovie_) return;
  useMovie_ = value;
  if (value) {
    CreateMovieGraph();
  } else {
    FilterGraph.reset();
  }
}

void TNimbraDraw::PlayMovie(const std::string& fileName, int32_t x, int32_t y, int32_t width,
                            int32_t height) {
  if (!FilterGraph) return;
  // Every movie gets a fresh graph.
  FilterGraph.reset();
  CreateMovieGraph();
  TMovieGraph& graph = *FilterGraph;
  // Width and height come from an event script: the sums stay inside 32 bits.
  MovieRect = {x, y, static_cast<int32_t>(std::clamp<int64_t>(int64_t{x} + width, INT32_MIN, INT32_MAX)),
               static_cast<int32_t>(std::clamp<int64_t>(int64_t{y} + height, INT32_MIN, INT32_MAX))};
  // The end steps run however the movie ends: completion, a reset by F12, the application closing,
  // a file that cannot be played. They may raise themselves (the display), so they run outside
  // any destructor; an error of theirs replaces the one that ended the movie.
  auto endSteps = [this] {
    MoviePlaying = false;
    if (FilterGraph) FilterGraph->Stop();
    MovieRect = {};
    // A new graph for the next movie; the old one lets go of the file and the mixer.
    FilterGraph.reset();
    if (useMovie_) CreateMovieGraph();
    UpdateMovieWindow();
    ResetTiming();
  };
  try {
    graph.RenderFile(fileName);
    UpdateMovieWindow();
    MoviePlaying = true;
    graph.Run();
    InputDevices& input = *GetPlatform().input;
    for (;;) {
      const int32_t event = graph.WaitForCompletion(100);
      if (event == TMovieGraph::EventComplete || event == TMovieGraph::EventUserAbort ||
          event == TMovieGraph::EventErrorAbort) {
        break;
      }
      PumpMessages();
      if (!input.ApplicationActive()) {
        graph.Pause();
        while (!input.ApplicationActive()) {
          application_.WaitMessage();
          GetPlatform().clock->SleepMs(10);
          PumpMessages();
          graph.Pause();  // a display switch meanwhile runs the graph again
        }
        graph.Run();
      }
    }
  } catch (...) {
    endSteps();
    throw;
  }
  endSteps();
}

void TNimbraDraw::UpdateMovieWindow() {
  const int32_t scale = DestRect.Width() == 640 ? 2 : 1;
  const int64_t left = DestRect.Left + int64_t{scale} * MovieRect.Left;
  const int64_t top = DestRect.Top + int64_t{scale} * MovieRect.Top;
  const int64_t width = MovieRect == Rect{} ? 0 : int64_t{scale} * MovieRect.Width();
  const int64_t height = MovieRect == Rect{} ? 0 : int64_t{scale} * MovieRect.Height();
  auto clamp32 = [](int64_t v) { return static_cast<int32_t>(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX)); };
  MovieWindowRect = {clamp32(left), clamp32(top), clamp32(left + width), clamp32(top + height)};
  // The picture shows the window where it now is, or the game's own picture once it is gone.
  if (MoviePlaying) {
    PresentMovie();
  } else if (MovieWindowRect.Width() == 0) {
    Present();
  }
}

void TNimbraDraw::PresentMovie() {
  // Until the first frame the game's picture shows as it is.
  if (!Board || Board->Width() <= 0 || Board->Height() <= 0 || !FilterGraph ||
      !FilterGraph->Player().HasFrame()) {
    return;
  }
  // The video window lies over the game picture: the board itself stays as the game left it.
  const int32_t w = Board->Width(), h = Board->Height();
  movieFrame_.assign(Board->Bits(), Board->Bits() + static_cast<size_t>(w) * h);
  if (MovieWindowRect.Width() > 0 && MovieWindowRect.Height() > 0) {
    FilterGraph->Player().DrawFrame(movieFrame_.data(), w, h, w, MovieRect);
  }
  GetPlatform().display->Present(movieFrame_.data(), w, h, w * 2, DestRect);
}

void TNimbraDraw::ParkMovieWindow() {
  if (!MoviePlaying || !FilterGraph) return;
  parkedMovieWidth_ = MovieWindowRect.Width();
  MovieWindowRect.Right = MovieWindowRect.Left;
  FilterGraph->Pause();
}

void TNimbraDraw::ReturnMovieWindow() {
  if (!MoviePlaying || !FilterGraph) return;
  MovieWindowRect.Right = MovieWindowRect.Left + parkedMovieWidth_;
  FilterGraph->Run();
}

}  // namespace golvin
