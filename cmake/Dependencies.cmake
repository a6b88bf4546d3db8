# The outside libraries, each as a target ext::<name>. packages.txt names the Debian packages that hold them.

find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)

function(vostrel_dependency name)
  pkg_check_modules(${name} REQUIRED QUIET IMPORTED_TARGET GLOBAL ${ARGN})
  add_library(ext::${name} ALIAS PkgConfig::${name})
endfunction()

vostrel_dependency(crypto libcrypto)
vostrel_dependency(curl libcurl)
vostrel_dependency(fmt fmt)
vostrel_dependency(gles glesv2)
vostrel_dependency(gltf tinygltf)
vostrel_dependency(luajit luajit)
vostrel_dependency(openal openal)
vostrel_dependency(protobuf protobuf)
vostrel_dependency(pugixml pugixml)
vostrel_dependency(sdl sdl2)
vostrel_dependency(sndfile sndfile)
vostrel_dependency(spdlog spdlog)
vostrel_dependency(stb stb)
vostrel_dependency(text freetype2 icu-uc raqm)
vostrel_dependency(zip libzip)
vostrel_dependency(zlib zlib)

# The Lua modules are linked statically and by name, because their .pc files ask for a second Lua interpreter.
add_library(lua_modules INTERFACE)
foreach(module cjson lpeg socket)
  find_library(LUA_${module}_LIBRARY liblua5.1-${module}.a REQUIRED)
  target_link_libraries(lua_modules INTERFACE ${LUA_${module}_LIBRARY})
endforeach()
target_link_libraries(lua_modules INTERFACE ext::luajit)
add_library(ext::lua_modules ALIAS lua_modules)

find_file(VOSTREL_FONT wqy-microhei.ttc PATHS /usr/share/fonts PATH_SUFFIXES truetype/wqy REQUIRED
  DOC "The font that is compiled into the program; it should have Latin and Chinese")
