# One static library per folder, in the order cmake/layers.txt gives. A
# library's public include root holds only a link to its own folder, so a
# source file can include its own folder's headers and those of the
# libraries it links (the folders below it); an include that points upward or
# sideways names a header the compiler cannot find.
file(STRINGS ${PROJECT_SOURCE_DIR}/cmake/layers.txt QUORVANT_LAYER_LINES REGEX "^[a-z]+:")
set(QUORVANT_LAYERS "")
foreach(line ${QUORVANT_LAYER_LINES})
  string(REGEX MATCH "^([a-z]+):(.*)$" _ "${line}")
  set(folder ${CMAKE_MATCH_1})
  string(STRIP "${CMAKE_MATCH_2}" below)
  separate_arguments(below)

  set(root ${CMAKE_BINARY_DIR}/layers/${folder})
  file(MAKE_DIRECTORY ${root})
  file(CREATE_LINK ${PROJECT_SOURCE_DIR}/${folder} ${root}/${folder} SYMBOLIC)

  file(GLOB sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${folder}/*.cpp)
  list(FILTER sources EXCLUDE REGEX ".*/main\\.cpp$")
  add_library(quorvant_${folder} STATIC ${sources})
  target_include_directories(quorvant_${folder} PUBLIC ${root})
  foreach(lower ${below})
    if(NOT lower IN_LIST QUORVANT_LAYERS)
      message(FATAL_ERROR "cmake/layers.txt: ${folder} uses ${lower}, which is not below it")
    endif()
    target_link_libraries(quorvant_${folder} PUBLIC quorvant_${lower})
  endforeach()
  list(APPEND QUORVANT_LAYERS ${folder})
endforeach()
