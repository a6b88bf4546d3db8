# cmake -D FOLDER=<folder> -D OUTPUT=<source file> -P EmbedResources.cmake
#
# Writes a source file that makes the text files under <folder> built-in resources of any program that links it.
file(GLOB_RECURSE files RELATIVE ${FOLDER} ${FOLDER}/*)
set(source "#include \"engine/assets/builtin.h\"\n\n[[maybe_unused]] static const bool kEmbedded = [] {\n")
foreach(file IN LISTS files)
  file(READ ${FOLDER}/${file} text)
  string(APPEND source "  vostrel::Builtin::Embed(\"${file}\", R\"resource(${text})resource\");\n")
endforeach()
file(WRITE ${OUTPUT} "${source}  return true;\n}();\n")
