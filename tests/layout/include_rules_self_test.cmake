# The include check on small trees of its own: a tree that keeps the rule
# passes, and each tree with one breach fails naming the file, the line and
# the reason.
#   cmake -DCHECK=<include_rules.cmake> -DWORK=<scratch dir> -P include_rules_self_test.cmake
cmake_minimum_required(VERSION 3.20)
file(REMOVE_RECURSE "${WORK}")

# Writes the files of a tree: each entry "path|line 1|line 2...".
function(make_tree name)
  foreach(entry IN LISTS ARGN)
    string(REPLACE "|" ";" parts "${entry}")
    list(POP_FRONT parts path)
    string(REPLACE ";" "\n" text "${parts}")
    file(WRITE "${WORK}/${name}/src/${path}" "${text}\n")
  endforeach()
endfunction()

# Runs the check on a tree; `expect` is "pass" or a regular expression the
# failure's message must match.
function(check_tree name expect)
  execute_process(COMMAND ${CMAKE_COMMAND} -DSRC=${WORK}/${name}/src -P ${CHECK}
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(expect STREQUAL "pass")
    if(NOT rc EQUAL 0)
      message(FATAL_ERROR "tree ${name} keeps the rule but failed:\n${out}${err}")
    endif()
  elseif(rc EQUAL 0)
    message(FATAL_ERROR "tree ${name} breaks the rule but passed:\n${out}${err}")
  elseif(NOT "${out}${err}" MATCHES "${expect}")
    message(FATAL_ERROR "tree ${name} failed without the message /${expect}/:\n${out}${err}")
  endif()
endfunction()

# Every row's own includes and the library headers in the platform.
make_tree(good
  "main.cpp|#include \"shell/main.h\"|#include \"platform/system.h\""
  "platform/a.cpp|#include <SDL.h>|#include <png.h>|#include <zlib.h>|#include <vorbis/vorbisfile.h>|#include <ft2build.h>|#include FT_FREETYPE_H|#include \"internal.h\""
  "records/a.h|#include \"platform/list.h\"|#include \"records/b.h\"|#include <string>"
  "commands/a.cpp|#include \"records/a.h\"|#include \"platform/gfx.h\""
  "stage/a.cpp|#include \"commands/a.h\"|#include \"stage/stage.h\""
  "actors/a.cpp|#include \"stage/stage.h\"|#include \"actors/actors.h\""
  "player/a.cpp|#include \"actors/actors.h\"|#include \"player/replay.h\""
  "render/a.cpp|#include \"player/player.h\"|#include \"actors/actors.h\"|#include \"render/text.h\""
  "screens/a.cpp|#include \"render/text.h\"|#include \"stage/stage.h\"|#include \"screens/quit.h\""
  "shell/a.cpp|#include \"screens/quit.h\"|#include \"player/replay.h\"|#include \"shell/states/states.h\""
  "shell/states/b.cpp|#include \"../a.h\"")
# Lines with the characters CMake lists give a meaning, before includes.
file(WRITE "${WORK}/good/src/stage/b.cpp"
     "int a[2] = {1, 2}; const char* s = \"\\\\\";\n// [ unclosed\n#include \"stage/stage.h\"\n")
check_tree(good pass)
# The same lines before a breach: its line number is still right.
file(WRITE "${WORK}/brackets/src/stage/b.cpp"
     "int a[2] = {1, 2}; const char* s = \"\\\\\";\n// [ unclosed\n#include \"render/text.h\"\n")
check_tree(brackets "stage/b\\.cpp:3: stage/ may not include render/")

# One breach per tree: name|file|include line|message.
set(cases
  "upward|stage/a.cpp|#include \"shell/shell_globals.h\"|stage/a.cpp:2: stage/ may not include shell/"
  "render_screens|render/a.cpp|#include \"screens/quit.h\"|render/a.cpp:2: render/ may not include screens/"
  "screens_player|screens/a.cpp|#include \"player/player.h\"|screens/a.cpp:2: screens/ may not include player/"
  "actors_player|actors/a.cpp|#include \"player/player.h\"|actors/a.cpp:2: actors/ may not include player/"
  "records_commands|records/a.h|#include \"commands/commands.h\"|records/a.h:2: records/ may not include commands/"
  "platform_records|platform/a.cpp|#include \"records/records.h\"|platform/a.cpp:2: platform/ may not include records/"
  "main_stage|main.cpp|#include \"stage/stage.h\"|main.cpp:2: src/main.cpp may not include stage/"
  "relative|stage/x/a.cpp|  #  include \"../../render/text.h\"|stage/x/a.cpp:2: stage/ may not include render/"
  "sdl|render/a.cpp|#include <SDL2/SDL.h>|render/a.cpp:2: library header <SDL2/SDL.h>"
  "sdl_quoted|shell/a.cpp|#include \"SDL_mixer.h\"|shell/a.cpp:2: library header <SDL_mixer.h>"
  "png|screens/a.cpp|#include <png.h>|screens/a.cpp:2: library header <png.h>"
  "zlib|stage/a.cpp|#include <zlib.h>|stage/a.cpp:2: library header <zlib.h>"
  "vorbis|player/a.cpp|#include <vorbis/vorbisfile.h>|player/a.cpp:2: library header <vorbis/vorbisfile.h>"
  "ogg|commands/a.cpp|#include <ogg/ogg.h>|commands/a.cpp:2: library header <ogg/ogg.h>"
  "freetype|records/a.cpp|#include <ft2build.h>|records/a.cpp:2: library header <ft2build.h>"
  "freetype_macro|render/a.cpp|#include FT_FREETYPE_H|render/a.cpp:2: FreeType header FT_FREETYPE_H"
  "main_sdl|main.cpp|#include <SDL.h>|main.cpp:2: library header <SDL.h>"
  "new_folder|extra/a.cpp|#include <string>|extra/a.cpp: folder extra/ has no row")
foreach(c IN LISTS cases)
  string(REPLACE "|" ";" c "${c}")
  list(GET c 0 name)
  list(GET c 1 path)
  list(GET c 2 line)
  list(GET c 3 expect)
  make_tree(${name} "${path}|// one breach|${line}" "records/ok.h|#include \"platform/list.h\"")
  string(REPLACE "." "\\." expect "${expect}")
  string(REPLACE "<" "\\<" expect "${expect}")
  check_tree(${name} "${expect}")
endforeach()
list(LENGTH cases n)
message(STATUS "include check self-test: the good tree passed, ${n} + 1 breaches found")
