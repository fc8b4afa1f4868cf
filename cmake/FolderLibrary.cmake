# qz_folder_library(NAME SOURCES file... [LINKS target...])
#
# The library of one folder (its core, or its windows in ui/): its sources, listed, and the
# libraries it may call, which are those of the folders below it. Beside it stands a link
# check, an executable that holds every object of the library and links the named libraries
# alone: a call into a folder above, or into one not named, leaves a symbol undefined there,
# and the build fails.
function(qz_folder_library name)
  cmake_parse_arguments(PARSE_ARGV 1 ARG "" "" "SOURCES;LINKS")
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_LINKS})
  target_compile_options(${name} PRIVATE -Wall -Wextra)

  add_executable(${name}_linkcheck ${PROJECT_SOURCE_DIR}/cmake/LinkCheck.cpp)
  target_link_libraries(${name}_linkcheck PRIVATE "$<LINK_LIBRARY:WHOLE_ARCHIVE,${name}>")
  set_target_properties(${name}_linkcheck PROPERTIES
    AUTOMOC OFF
    RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/linkcheck)
endfunction()
