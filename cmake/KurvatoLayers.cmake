# One static library per layer of src/. A layer sees its own headers and
# those of the layers it links, nothing above: every include is written
# "layer/File.h", but no target has src/ itself as an include folder.
# Instead each layer gets a folder of its own in the build tree,
# layers/<name>/, holding one link, <name>, to its source folder, and
# exports it PUBLIC. Each folder of src/ is one layer, so the folders are
# the layer diagram.
#
#   kurvato_layer(<name> [EXCLUDE <regex>] [PUBLIC <targets>...] [PRIVATE <targets>...])
# defines kurvato_<name> from src/<name>/*.cpp, leaving out the files that
# match EXCLUDE. PUBLIC takes what the layer's headers show; PRIVATE what
# only its .cpp files use.

set(KURVATO_SOURCE_ROOT ${CMAKE_CURRENT_LIST_DIR}/..)
cmake_path(NORMAL_PATH KURVATO_SOURCE_ROOT)

function(kurvato_layer name)
  cmake_parse_arguments(PARSE_ARGV 1 LAYER "" "EXCLUDE" "PUBLIC;PRIVATE")
  set(source_folder ${KURVATO_SOURCE_ROOT}src/${name})
  file(GLOB sources CONFIGURE_DEPENDS ${source_folder}/*.cpp)
  if(LAYER_EXCLUDE)
    list(FILTER sources EXCLUDE REGEX "${LAYER_EXCLUDE}")
  endif()

  set(view_root ${CMAKE_BINARY_DIR}/layers/${name})
  file(REMOVE_RECURSE ${view_root})
  file(MAKE_DIRECTORY ${view_root})
  file(CREATE_LINK ${source_folder} ${view_root}/${name} SYMBOLIC)

  add_library(kurvato_${name} STATIC ${sources})
  target_include_directories(kurvato_${name} PUBLIC ${view_root})
  target_link_libraries(kurvato_${name} PUBLIC ${LAYER_PUBLIC} PRIVATE ${LAYER_PRIVATE})
endfunction()

# The widget-free core: platform services, model, installation reading and
# the graph. The fuzz build defines the same layers with its own flags.
# platform's headers show QString and QPainter, so Qt reaches the layers
# above through it; JPEG and SVG writing stay inside platform.
function(kurvato_core_layers)
  kurvato_layer(platform PUBLIC Qt6::Core Qt6::Gui PRIVATE JPEG::JPEG Qt6::Svg)
  target_compile_definitions(kurvato_platform PUBLIC QT_NO_KEYWORDS)
  kurvato_layer(model PUBLIC kurvato_platform)
  kurvato_layer(installation PUBLIC kurvato_model)
  kurvato_layer(graph PUBLIC kurvato_installation)
endfunction()
