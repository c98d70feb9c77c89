# Our own pictures, drawn as text in assets/, become XYZ data inside the media library.
set(golvin_assets
  ExFont=${CMAKE_SOURCE_DIR}/assets/exfont/exfont.txt
  Logo1=${CMAKE_SOURCE_DIR}/assets/logo/logo1.txt
  Logo=${CMAKE_SOURCE_DIR}/assets/logo/logo.txt)
set(golvin_asset_files
  ${CMAKE_SOURCE_DIR}/assets/exfont/exfont.txt
  ${CMAKE_SOURCE_DIR}/assets/logo/logo1.txt
  ${CMAKE_SOURCE_DIR}/assets/logo/logo.txt)
set(golvin_asset_source ${CMAKE_BINARY_DIR}/generated/embedded_asset_data.cpp)

add_executable(golvin_asset_embed ${CMAKE_SOURCE_DIR}/tools/asset-embed/asset_embed.cpp)
target_link_libraries(golvin_asset_embed PRIVATE ZLIB::ZLIB)
add_custom_command(
  OUTPUT ${golvin_asset_source}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/generated
  COMMAND golvin_asset_embed ${golvin_asset_source} ${golvin_assets}
  DEPENDS golvin_asset_embed ${golvin_asset_files}
  COMMENT "Embedding the pictures of assets/"
  VERBATIM)
target_sources(golvin_media PRIVATE ${golvin_asset_source})
