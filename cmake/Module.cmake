# vostrel_module(<folder> [USES <target>...] [PRIVATE <target>...] [EXCEPT <subfolder>...])
#
# Makes the sources under <folder> one target, named for it ("engine/scene" is engine_scene). A program that links the
# target gets every one of its objects, so component types that are only ever named in data stay in the program.
function(vostrel_module folder)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "USES;PRIVATE;EXCEPT")
  string(REPLACE "/" "_" name ${folder})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} ${folder}/*.cpp)
  foreach(subfolder IN LISTS arg_EXCEPT)
    list(FILTER sources EXCLUDE REGEX "^${folder}/${subfolder}/")
  endforeach()
  add_library(${name} OBJECT ${sources})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC ${arg_USES} PRIVATE ${arg_PRIVATE})
  set_property(TARGET ${name} PROPERTY INTERFACE_LINK_LIBRARIES_DIRECT ${name})
endfunction()

# vostrel_embed(<target> <folder>)
#
# Compiles the text files under <folder> into the target as built-in resources, so that they go with every package.
function(vostrel_embed target folder)
  file(GLOB_RECURSE files CONFIGURE_DEPENDS ${folder}/*)
  set(script ${PROJECT_SOURCE_DIR}/cmake/EmbedResources.cmake)
  set(source ${CMAKE_CURRENT_BINARY_DIR}/${target}_resources.cpp)
  add_custom_command(OUTPUT ${source} DEPENDS ${files} ${script}
    COMMAND ${CMAKE_COMMAND} -D FOLDER=${folder} -D OUTPUT=${source} -P ${script})
  target_sources(${target} PRIVATE ${source})
endfunction()

# vostrel_aggregate(<name> <target>...)
#
# Gathers the targets of a folder's subfolders under the folder's name, for the programs that link all of them.
function(vostrel_aggregate name)
  add_library(${name} INTERFACE)
  target_link_libraries(${name} INTERFACE ${ARGN})
endfunction()
