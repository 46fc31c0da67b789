# folvane_java_jar(<target> OUTPUT <jar> RELEASE <n> MANIFEST <file> SOURCES <java...>
#                  CLASSPATH <jar...> [JAVAC_OPTIONS <option...>])
# Compiles the sources afresh into the jar (a class of a removed source never lingers) and adds
# <target>, built by default. The jar gets its name only once it is whole, so nothing that copies or
# runs it meanwhile (an install, a test) meets half a jar. The libraries stay Debian's: the manifest
# names them by their absolute Class-Path, so CLASSPATH serves only the compiler.
function(folvane_java_jar target)
  cmake_parse_arguments(PARSE_ARGV 1 JAR "" "OUTPUT;RELEASE;MANIFEST" "SOURCES;CLASSPATH;JAVAC_OPTIONS")
  set(classes ${CMAKE_CURRENT_BINARY_DIR}/${target}-classes)
  string(REPLACE ";" ":" classpath "${JAR_CLASSPATH}")
  get_filename_component(jar_dir ${JAR_OUTPUT} DIRECTORY)
  get_filename_component(jar_name ${JAR_OUTPUT} NAME)
  add_custom_command(OUTPUT ${JAR_OUTPUT}
    COMMAND ${CMAKE_COMMAND} -E rm -rf ${classes}
    COMMAND ${Java_JAVAC_EXECUTABLE} --release ${JAR_RELEASE} -encoding UTF-8 ${JAR_JAVAC_OPTIONS}
            -classpath ${classpath} -d ${classes} ${JAR_SOURCES}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${jar_dir}
    COMMAND ${Java_JAR_EXECUTABLE} --create --file ${JAR_OUTPUT}.part --manifest ${JAR_MANIFEST} -C ${classes} .
    COMMAND ${CMAKE_COMMAND} -E rename ${JAR_OUTPUT}.part ${JAR_OUTPUT}
    DEPENDS ${JAR_SOURCES} ${JAR_MANIFEST}
    COMMENT "Building ${jar_name}"
    VERBATIM)
  add_custom_target(${target} ALL DEPENDS ${JAR_OUTPUT})
endfunction()
