# The target kvlayers: runs CheckLayers.cmake on the source folders whenever
# one of their files changed, before the logic compiles, so that the build
# refuses an include against the layer order. The sources that must build
# without Qt are those of the logic and of kvplus-cli.
include(${CMAKE_CURRENT_LIST_DIR}/LayerOrder.cmake)
set(KV_LAYER_GLOBS)
foreach(entry IN LISTS KV_LAYER_ORDER)
  string(REPLACE " " ";" folders "${entry}")
  foreach(folder IN LISTS folders)
    foreach(ext h hpp cpp cc)
      list(APPEND KV_LAYER_GLOBS ${CMAKE_SOURCE_DIR}/${folder}/*.${ext})
    endforeach()
  endforeach()
endforeach()
file(GLOB_RECURSE KV_LAYERED_FILES CONFIGURE_DEPENDS ${KV_LAYER_GLOBS})
set(KV_QT_FREE_LIST ${CMAKE_BINARY_DIR}/layers/qt-free-sources.txt)
set(KV_LAYERS_STAMP ${CMAKE_BINARY_DIR}/layers/checked.stamp)
# Each target's sources, after the folder its relative ones start from.
set(kv_qt_free "")
foreach(target kvcore kvplus-cli)
  string(APPEND kv_qt_free "base=$<TARGET_PROPERTY:${target},SOURCE_DIR>\n$<JOIN:$<TARGET_PROPERTY:${target},SOURCES>,\n>\n")
endforeach()
file(GENERATE OUTPUT ${KV_QT_FREE_LIST} CONTENT "${kv_qt_free}")
add_custom_command(
  OUTPUT ${KV_LAYERS_STAMP}
  COMMAND ${CMAKE_COMMAND} -DKV_SOURCE_DIR=${CMAKE_SOURCE_DIR} -DKV_QT_FREE_SOURCES=${KV_QT_FREE_LIST}
          -P ${CMAKE_SOURCE_DIR}/cmake/CheckLayers.cmake
  COMMAND ${CMAKE_COMMAND} -E touch ${KV_LAYERS_STAMP}
  DEPENDS ${KV_LAYERED_FILES} ${KV_QT_FREE_LIST} ${CMAKE_SOURCE_DIR}/cmake/CheckLayers.cmake
          ${CMAKE_SOURCE_DIR}/cmake/LayerOrder.cmake
  COMMENT "Checking the includes against the layer order"
  VERBATIM)
add_custom_target(kvlayers ALL DEPENDS ${KV_LAYERS_STAMP})
add_dependencies(kvcore kvlayers)
