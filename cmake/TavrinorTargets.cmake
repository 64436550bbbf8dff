# Common settings for the project's own targets.

# Warnings are errors on our code only (generated protobuf code and third-party
# headers are excluded by the callers).
function(tavrinor_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Werror)
  # In a unity file the sources are included files, and g++ then takes an
  # anonymous-namespace type used in a coroutine frame or a template for one
  # declared in a header; the warning means nothing there.
  target_compile_options(${target} PRIVATE $<$<BOOL:$<TARGET_PROPERTY:UNITY_BUILD>>:-Wno-subobject-linkage>)
endfunction()

# tavrinor_library(<name> [QT] SOURCES ... [DEPS ...])
# A static library whose headers are included as "<folder>/<file>.h" from the
# project root.  QT turns on moc for QObject classes.
function(tavrinor_library name)
  cmake_parse_arguments(ARG "QT" "" "SOURCES;DEPS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR} ${PROJECT_BINARY_DIR}/generated)
  if(ARG_DEPS)
    target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  endif()
  if(ARG_QT)
    set_target_properties(${name} PROPERTIES AUTOMOC ON)
  endif()
  tavrinor_warnings(${name})
endfunction()

# Adds every immediate child folder of the current source folder that has a
# CMakeLists.txt (sorted by name). Folders inside one layer may link to each
# other's targets in any order; CMake resolves target names at generate time.
# A folder added later is seen by the next build without a manual re-configure.
function(tavrinor_add_subdirs)
  file(GLOB children CONFIGURE_DEPENDS LIST_DIRECTORIES true RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR}/*)
  list(SORT children)
  foreach(child ${children})
    if(IS_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}/${child} AND EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${child}/CMakeLists.txt)
      add_subdirectory(${child})
    endif()
  endforeach()
endfunction()
