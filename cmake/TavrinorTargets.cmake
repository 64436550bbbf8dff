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

# tavrinor_data_library(<name> SHARED|MODULE SOURCES file... DEPS target...
#                       [ORDER file])
# A library the program loads from its data directory, bin/data/<name>.so.
# Only what its sources export is visible: the symbols of the static libraries
# it links stay inside. ORDER names a file of (mangled) function and data
# names that lld places first, in that order: what start-up uses then sits on
# a few pages together instead of one or two on every page of the library,
# which the kernel maps 64 KB at a time. Names no longer in the library are
# passed over.
function(tavrinor_data_library name kind)
  cmake_parse_arguments(ARG "" "ORDER" "SOURCES;DEPS" ${ARGN})
  add_library(${name} ${kind} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS})
  set_target_properties(${name} PROPERTIES
    PREFIX ""
    LIBRARY_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/bin/data
    CXX_VISIBILITY_PRESET hidden
    VISIBILITY_INLINES_HIDDEN ON)
  if(CMAKE_SYSTEM_NAME STREQUAL "Linux")
    target_link_options(${name} PRIVATE -Wl,--exclude-libs,ALL -Wl,--no-undefined)
  endif()
  if(ARG_ORDER AND TAVRINOR_LINKS_WITH_LLD)
    target_link_options(${name} PRIVATE -Wl,--symbol-ordering-file=${ARG_ORDER} -Wl,--no-warn-symbol-ordering)
    set_property(TARGET ${name} APPEND PROPERTY LINK_DEPENDS ${ARG_ORDER})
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

# In a unity build, moc's output for the headers of a target is still compiled
# on its own (<target>_autogen/mocs_compilation.cpp), which parses again every
# header the target's QObjects include: about a fifth of a test program's
# compile. tavrinor_fold_mocs() makes that file part of the target's last unity
# batch instead. Called once for every target after the tree is read.
function(tavrinor_fold_mocs target)
  get_target_property(automoc ${target} AUTOMOC)
  get_target_property(unity ${target} UNITY_BUILD)
  get_target_property(type ${target} TYPE)
  if(NOT automoc OR NOT unity OR type STREQUAL "INTERFACE_LIBRARY" OR type STREQUAL "UTILITY")
    return()
  endif()
  get_target_property(binary_dir ${target} BINARY_DIR)
  get_target_property(autogen_dir ${target} AUTOGEN_BUILD_DIR)
  if(NOT autogen_dir)
    set(autogen_dir ${binary_dir}/${target}_autogen)
  endif()
  set(mocs ${autogen_dir}/mocs_compilation.cpp)
  set_source_files_properties(${mocs} TARGET_DIRECTORY ${target} PROPERTIES HEADER_FILE_ONLY ON)
  set(folded ${binary_dir}/${target}_mocs_folded.cpp)
  file(CONFIGURE OUTPUT ${folded} CONTENT "#include \"${mocs}\"\n")
  target_sources(${target} PRIVATE ${folded})
endfunction()

# Every target defined in a folder and the folders below it.
function(tavrinor_targets_below dir out)
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  get_property(children DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(child ${children})
    tavrinor_targets_below(${child} below)
    list(APPEND targets ${below})
  endforeach()
  set(${out} ${targets} PARENT_SCOPE)
endfunction()
