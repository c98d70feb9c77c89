/*
 * Gives the movie code a table of pointers to library functions in place of direct calls. One
 * list, GOLVIN_MOVIE_FUNCTIONS, names each function with its library, and a macro handed to it
 * says what to make of an entry: here a struct member, in the loader a lookup by name. The caller
 * asks LoadMovieLibraries first, must not go on if it gets nullptr, and otherwise calls through
 * Av(). The library headers supply the types and declarations, within extern "C" because they are
 * C headers.
 */
#pragma once
// The movie decoding libraries, opened the first time a movie plays. Linked into the program they
// and what they pull in took half of its start-up, for games that mostly never show a movie.
extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/log.h>
#include <libavutil/mem.h>
#include <libswresample/swresample.h>
#include <libswscale/swscale.h>
}

namespace golvin {

// Every function the movie player calls, with the library it comes from.
#define GOLVIN_MOVIE_FUNCTIONS(X)                                                                     \
  X(avutil, av_channel_layout_compare)                                                              \
  X(avutil, av_channel_layout_copy)                                                                 \
  X(avutil, av_channel_layout_default)                                                              \
  X(avutil, av_channel_layout_uninit)                                                               \
  X(avutil, av_frame_alloc)                                                                         \
  X(avutil, av_frame_free)                                                                          \
  X(avutil, av_free)                                                                                \
  X(avutil, av_freep)                                                                               \
  X(avutil, av_log_set_level)                                                                       \
  X(avutil, av_malloc)                                                                              \
  X(avutil, av_rescale)                                                                             \
  X(avutil, av_rescale_q)                                                                           \
  X(avutil, av_strdup)                                                                              \
  X(avcodec, av_packet_alloc)                                                                       \
  X(avcodec, av_packet_free)                                                                        \
  X(avcodec, av_packet_unref)                                                                       \
  X(avcodec, avcodec_alloc_context3)                                                                \
  X(avcodec, avcodec_find_decoder)                                                                  \
  X(avcodec, avcodec_free_context)                                                                  \
  X(avcodec, avcodec_open2)                                                                         \
  X(avcodec, avcodec_parameters_to_context)                                                         \
  X(avcodec, avcodec_receive_frame)                                                                 \
  X(avcodec, avcodec_send_packet)                                                                   \
  X(avformat, av_find_best_stream)                                                                  \
  X(avformat, av_read_frame)                                                                        \
  X(avformat, avformat_alloc_context)                                                               \
  X(avformat, avformat_close_input)                                                                 \
  X(avformat, avformat_find_stream_info)                                                            \
  X(avformat, avformat_open_input)                                                                  \
  X(avformat, avio_alloc_context)                                                                   \
  X(avformat, avio_context_free)                                                                    \
  X(swresample, swr_alloc_set_opts2)                                                                \
  X(swresample, swr_convert)                                                                        \
  X(swresample, swr_free)                                                                           \
  X(swresample, swr_get_out_samples)                                                                \
  X(swresample, swr_init)                                                                           \
  X(swresample, swr_set_matrix)                                                                     \
  X(swscale, sws_freeContext)                                                                       \
  X(swscale, sws_getCachedContext)                                                                  \
  X(swscale, sws_scale)

// One pointer per entry of the list, null until the loader fills it in. The loader writes into its
// table as it goes, so after a failed load some pointers may be set and others null; that is why
// Av() may be used only when LoadMovieLibraries has returned a table. A new function from these
// headers needs just one line in the list, but it also becomes required: if the installed library
// lacks it, the whole load fails.
struct MovieLibraries {
// decltype reads the type from the library's header without using the function, so no link to the
// library arises. The leading :: names the global function and not the member of the same name.
// For av_log_set_level the member becomes a void (*)(int) set to nullptr. The library argument is
// not needed here; the loader uses it to pick the handle.
#define GOLVIN_MOVIE_POINTER(library, name) decltype(&::name) name = nullptr;
  // Must stand inside the braces and before the undef, as each entry expands to a member
  // declaration that ends in its own semicolon.
  GOLVIN_MOVIE_FUNCTIONS(GOLVIN_MOVIE_POINTER)
#undef GOLVIN_MOVIE_POINTER
};

// Opens the libraries on the first call (any thread); nullptr when one of them or one of its
// functions is missing, and on every later call then too.
const MovieLibraries* LoadMovieLibraries();

// The loaded libraries; only after LoadMovieLibraries returned them.
const MovieLibraries& Av();

}  // namespace golvin
